#include "liberados.h"

#include <memory>
#include <string>

#include "shell/azar.h"
#include "shell/frame.h"
#include "stage/runtime.h"

namespace liberados {
namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;
using stage::Prop;

constexpr const char* kRootSymbol = "Liberados";

class Game {
 public:
  explicit Game(Clip& root) : root_(root) {}

  // The set-up of frame 1; the activity never comes back to that frame.
  void start() {
    root_.stop();
    auto* box = root_.childAs<Container>("contenedor");
    auto* lib = root_.library();
    if (!box || !lib) return;
    for (int i = 0; i < kShapes; ++i) {
      const ShapeInfo& info = kShapeTable[i];
      auto shape = lib->create(info.symbol);
      if (!shape) continue;
      shape->setName(info.name);
      shape->setPosition(info.x, info.y);
      box->addChild(shape);
      Clip* s = shape.get();
      s->on(stage::ev::press, [this, s](stage::Event&) { mouseDown(s); });
      s->on(stage::ev::release, [this, i, s](stage::Event&) { mouseUp(i, s); });
    }
    if (auto* mal = root_.childAs<Clip>("mal")) {
      mal->setMouseEnabled(false);  // a playing cross never swallows a drop
      mal->setMouseChildren(false);
    }
    // A drop that lands on something drawn over the shape still ends its drag.
    root_.on(stage::ev::release, [this, box](stage::Event&) {
      auto* dragged = stage::rt().dragged();
      for (int i = 0; i < kShapes; ++i)
        if (auto* s = box->childAs<Clip>(kShapeTable[i].name); s && s == dragged) mouseUp(i, s);
    });
    shell::addInstructions(root_, -1, 0, 0);
    shell::wireFrame(root_, {.gesture = "drag"});
  }

 private:
  void mouseDown(Clip* s) {
    stage::rt().killTweens(s);  // caught while it glides home
    stage::rt().startDrag(s);
    shell::bringToFront(*s);
  }

  void mouseUp(int i, Clip* s) {
    if (stage::rt().dragged() != s) return;  // only the end of its own drag
    stage::rt().stopDrag();
    const ShapeInfo& info = kShapeTable[i];
    Clip* lock = lockOf(info);
    if (lock && s->hitTestObject(*lock)) {
      s->setPosition(info.x, info.y);
      lock->gotoAndStop(2);
      stage::rt().playSound(root_.self(), "Bien");
      if (auto* todo = root_.childAs<Clip>("todo")) todo->play();
      return;
    }
    stage::rt().tween(s->self(), 0.5, {{Prop::x, info.x}, {Prop::y, info.y}});
    if (auto* mal = root_.childAs<Clip>("mal")) mal->gotoAndPlay(2);
    stage::rt().playSound(root_.self(), "Mal");
  }

  // The shape's lock in the panel of the scene shown; null when the panel's
  // look holds none.
  Clip* lockOf(const ShapeInfo& info) const {
    auto* todo = root_.childAs<Container>("todo");
    auto* jaula = todo ? todo->childAs<Container>("jaula") : nullptr;
    return jaula ? jaula->childAs<Clip>(info.lock) : nullptr;
  }

  Clip& root_;
};

void define(stage::Library& lib) {
  lib.addFrameScript(kRootSymbol, 1, [](Clip& root) {
    // Frame 1 is shown once: this script runs once per root.
    auto game = std::make_shared<Game>(root);
    root.keepAlive(game);
    game->start();
  });
  // The panel picks its look when first shown: 1 and 9 come half as often.
  lib.addFrameScript("Jaula", 1, [](Clip& panel) { panel.gotoAndStop(shell::azar(1, kLooks)); });
  // Where each kind of scene leads when its animals are free.
  auto leadsTo = [&lib](const char* symbol, std::function<void(Clip&)> go) {
    lib.addFrameScript(symbol, kSceneFrames, [go](Clip& todo) {
      if (auto* root = todo.parent() ? todo.parent()->asClip() : nullptr) go(*root);
    });
  };
  leadsTo("Todo1", [](Clip& root) { root.nextFrame(); });
  leadsTo("Todo2", [](Clip& root) { root.gotoAndStop(3); });
  leadsTo("Todo3", [](Clip& root) { root.gotoAndStop(2); });
}

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create(kRootSymbol);
  if (!root) return nullptr;
  root->setName("liberados");
  return root;
}

const stage::RegisterModule reg{{"liberados", "liberados", &define, &create}};

}  // namespace
}  // namespace liberados
