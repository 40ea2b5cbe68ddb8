// Completion: the picker of the four animals with parts to put back, and the
// four pictures it opens.
#include "activities/page3/completar/completar.h"

#include <memory>
#include <string>

#include "launchers/launchers.h"
#include "shell/frame.h"
#include "stage/runtime.h"

namespace completar {
namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;

void defineButtons(stage::Library& lib) {
  for (const char* s : {"BotonCebra", "BotonMariquita", "BotonPanda", "BotonRino"})
    shell::usePseudoMC(lib, s);
}
const launchers::RegisterPicker picker{"completar",
                                       "Completar",
                                       {{"cebra", "completar1"},
                                        {"mariquita", "completar2"},
                                        {"panda", "completar3"},
                                        {"rino", "completar4"}},
                                       defineButtons};

// The direct child of box that holds obj, or null.
DisplayObject* partOf(Container& box, DisplayObject* obj) {
  while (obj && obj->parent() != &box) obj = obj->parent();
  return obj;
}

class Picture {
 public:
  explicit Picture(Clip& root) : root_(&root) {}

  void start() {
    root_->stop();
    cosas_ = root_->childAs<Container>("cosas");
    if (!cosas_) {
      stage::trace(root_->name() + ": no cosas");
      return;
    }
    for (const auto& part : cosas_->children())
      if (auto* c = part->asContainer()) shell::makePseudoMC(*c);
    cosas_->on(stage::ev::press, [this](stage::Event& e) { arrastrarMc(e); });
    release_ =
        stage::rt().stage().subscribe(stage::ev::release, [this](stage::Event&) { soltar(); });
  }

 private:
  // Not brought to the front: a part keeps its depth among the others.
  void arrastrarMc(stage::Event& e) {
    if (auto* part = partOf(*cosas_, e.targetObject())) stage::rt().startDrag(part, kBounds);
  }

  void soltar() {
    auto* d = stage::rt().dragged();
    if (d && d->parent() == cosas_) stage::rt().stopDrag();
  }

  Clip* root_;
  Container* cosas_ = nullptr;
  stage::Subscription release_;  // ends with the logic, so with the module
};

std::shared_ptr<Clip> create(const std::string& id, const std::string& symbol,
                             stage::Library& lib) {
  auto root = lib.create(symbol);
  if (!root) return nullptr;
  root->setName(id);
  auto picture = std::make_shared<Picture>(*root);
  root->keepAlive(picture);
  picture->start();
  shell::wireFrame(*root);  // no overlay: the back control raises the done signal
  return root;
}

struct Registration {
  Registration() {
    for (int n = 1; n <= 4; ++n) {
      std::string id = "completar" + std::to_string(n), symbol = "Completar" + std::to_string(n);
      stage::RegisterModule{{id, kPackage, nullptr, [id, symbol](stage::Library& lib) {
                               return create(id, symbol, lib);
                             }}};
    }
  }
};
const Registration registration;

}  // namespace
}  // namespace completar
