// Dress-up: eleven things to drag onto the owls, anywhere, with no check.
#include <array>
#include <memory>
#include <string>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace tooneame {
namespace {

using stage::Clip;
using stage::DisplayObject;

// The items, each under its own press handler's name in the layout.
constexpr std::array<const char*, 11> kItems = {"pelo",     "collar",  "vestido",   "parpados",
                                                "cresta",   "boca",    "bigote",    "campera",
                                                "anteojos", "zapatos", "zapatillas"};

class Board {
 public:
  explicit Board(Clip& root) : root_(&root) {}

  void start() {
    root_->stop();
    for (const char* name : kItems) {
      auto* item = root_->childByName(name);
      if (!item) {
        stage::trace(std::string("tooneame: no ") + name);
        continue;
      }
      if (auto* c = item->asContainer()) shell::makePseudoMC(*c);
      // Each item keeps the depth the layout gives it: no bring-to-front.
      item->on(stage::ev::press, [item](stage::Event&) { stage::rt().startDrag(item); });
    }
    // The root hears the release of everything inside the activity; the
    // stage also hears one off the stage, which must end the drag as well.
    root_->on(stage::ev::release, [this](stage::Event&) { soltar(); });
    release_ =
        stage::rt().stage().subscribe(stage::ev::release, [this](stage::Event&) { soltar(); });
  }

 private:
  void soltar() {
    if (auto* d = stage::rt().dragged(); d && root_->contains(d)) stage::rt().stopDrag();
  }

  Clip* root_;
  stage::Subscription release_;  // ends with the logic, so with the module
};

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create("Tooneame");
  if (!root) return nullptr;
  root->setName("tooneame");
  auto board = std::make_shared<Board>(*root);
  root->keepAlive(board);
  board->start();
  shell::wireFrame(*root, {.gesture = "drag"});
  return root;
}

const stage::RegisterModule reg{{"tooneame", "tooneame", nullptr, &create}};

}  // namespace
}  // namespace tooneame
