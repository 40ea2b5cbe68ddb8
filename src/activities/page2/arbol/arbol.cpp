// The tall tree, from the earth under its roots to the sky over its crown.
#include "activities/page2/arbol/arbol.h"

#include "shell/frame.h"
#include "stage/runtime.h"

namespace arbol {
namespace {

using stage::Clip;

class Tree {
 public:
  explicit Tree(Clip& root) : root_(&root) {}

  void start() {
    root_->stop();
    todo_ = root_->childByName("todo");
    if (!todo_) {
      stage::trace("arbol: no todo");
      return;
    }
    todo_->on(stage::ev::press, [this](stage::Event&) { empezarDrag(); });
    root_->on(stage::ev::release, [this](stage::Event&) { terminarDrag(); });
    root_->on(stage::ev::move, [this](stage::Event&) { verPosicion(); });
  }

 private:
  void empezarDrag() { stage::rt().startDrag(todo_, stage::Rect::xywh(kX, kTop, 0, kHeight)); }

  void terminarDrag() {
    if (stage::rt().dragged() == todo_) stage::rt().stopDrag();
  }

  // Runs on every move, pressed or not, against where the picture stands now.
  void verPosicion() {
    auto* tree = todo_->asContainer();
    if (!tree) return;
    double y = todo_->y();
    for (const auto& w : kWindows) {
      if (!holds(w, y)) continue;
      if (auto* animal = tree->childAs<Clip>(w.animal)) animal->play();
    }
  }

  Clip* root_;
  stage::DisplayObject* todo_ = nullptr;
};

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create("Arbol");
  if (!root) return nullptr;
  root->setName("arbol");
  auto logic = std::make_shared<Tree>(*root);
  root->keepAlive(logic);
  logic->start();
  shell::wireFrame(*root, {.gesture = "drag"});
  // The overlay's hand drags up and down, as the tree goes.
  if (auto* overlay = root->childAs<stage::Clip>("instrucciones")) {
    if (auto hand = lib.create("ArbolMano")) {
      if (auto* mano = overlay->childByName("mano")) {
        hand->setPosition(mano->x(), mano->y());
        mano->setVisible(false);
      }
      hand->setName("manoArbol");
      overlay->addChild(hand);
    }
  }
  return root;
}

const stage::RegisterModule reg{{"arbol", "arbol", nullptr, &create}};

}  // namespace
}  // namespace arbol
