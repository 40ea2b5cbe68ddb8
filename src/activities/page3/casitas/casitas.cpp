#include "casitas.h"

#include <any>
#include <memory>
#include <string>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace casitas {
namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;
using stage::Prop;

constexpr const char* kRootSymbol = "Casitas";
constexpr const char* kGameVar = "casitas.game";
constexpr const char* kWiredVar = "casitas.wired";

class Game {
 public:
  explicit Game(Clip& root) : root_(root) {}

  // Kept by the root, made on the first run of its frame-1 script.
  static Game& of(Clip& root) {
    std::any& v = root.var(kGameVar);
    if (auto* g = std::any_cast<std::shared_ptr<Game>>(&v)) return **g;
    auto g = std::make_shared<Game>(root);
    v = g;
    return *g;
  }

  // The script of frame 1: on the first show and at the end of every round.
  void start() {
    root_.stop();
    siguiente_ = 0;
    numTotal_ = 0;
    listenAnimals();
    if (framed_) return;
    // The overlay and the back control live through every scene: wired once,
    // or a second round would raise the done signal twice.
    framed_ = true;
    if (auto* mal = root_.childAs<Clip>("mal")) {
      mal->setMouseEnabled(false);  // a playing cross never swallows a drop
      mal->setMouseChildren(false);
    }
    // A drop that lands on something drawn over the animal still ends its drag.
    root_.on(stage::ev::release, [this](stage::Event&) {
      auto* dragged = stage::rt().dragged();
      for (int k = 1; k <= kAnimals; ++k)
        if (auto* a = animal(k); a && a == dragged) soltar(k, a);
    });
    shell::wireFrame(root_, {.gesture = "drag"});
  }

  Counters counters() const { return {siguiente_, numTotal_}; }

 private:
  Clip* animal(int k) const {
    auto* box = root_.childAs<Container>("contenedor");
    return box ? box->childAs<Clip>("animal" + std::to_string(k)) : nullptr;
  }

  // The animals of the scene shown take presses and releases; each fresh
  // animal is wired once.
  void listenAnimals() {
    for (int k = 1; k <= kAnimals; ++k) {
      Clip* a = animal(k);
      if (!a || a->findVar(kWiredVar)) continue;
      a->var(kWiredVar) = true;
      a->on(stage::ev::press, [this, k, a](stage::Event&) { arrastrar(k, a); });
      a->on(stage::ev::release, [this, k, a](stage::Event&) { soltar(k, a); });
    }
  }

  void arrastrar(int, Clip* a) {
    if (!a->mouseEnabled()) return;  // already home
    // Caught while it glides back: the finger wins over the glide.
    stage::rt().killTweens(a);
    stage::rt().startDrag(a);
    shell::bringToFront(*a);
  }

  void soltar(int k, Clip* a) {
    // Only the end of this animal's own drag is a drop.
    if (stage::rt().dragged() != a) return;
    stage::rt().stopDrag();
    auto* area = root_.childByName("clip" + std::to_string(k));
    if (area && a->hitTestObject(*area))
      bien(k, a);
    else
      fuera(k, a);
  }

  void bien(int k, Clip* a) {
    ++siguiente_;
    ++numTotal_;
    const Snap& s = donde(numTotal_)[k - 1];
    stage::rt().tween(
        a->self(), 0.5,
        {{Prop::x, s.x}, {Prop::y, s.y}, {Prop::scaleX, s.scale}, {Prop::scaleY, s.scale}});
    a->setMouseEnabled(false);
    a->gotoAndStop(2);
    stage::rt().playSound(root_.self(), "Bien");
    if (siguiente_ == kAnimals) {
      for (int j = 1; j <= kAnimals; ++j) fadeOut(animal(j), nullptr);
      fadeOut(root_.childByName("nido01"), nullptr);
      fadeOut(root_.childByName("nido2"), nullptr);
      fadeOut(root_.childByName("nido3"), [this] { sig(); });
      siguiente_ = 0;
    }
  }

  void fuera(int k, Clip* a) {
    const Snap& home = kStart[k - 1];
    stage::rt().tween(a->self(), 0.5, {{Prop::x, home.x}, {Prop::y, home.y}});
    if (auto* mal = root_.childAs<Clip>("mal")) mal->gotoAndPlay(2);
    stage::rt().playSound(root_.self(), "Mal");
  }

  static void fadeOut(DisplayObject* obj, std::function<void()> done) {
    if (!obj) {
      if (done) done();
      return;
    }
    stage::TweenOptions o;
    o.delay = 3;
    o.autoHide = true;
    o.onComplete = std::move(done);
    stage::rt().fade(obj->self(), 1, 0, o);
  }

  void sig() {
    if (numTotal_ < kCycle) {
      root_.nextFrame();
    } else {
      root_.gotoAndStop(1);  // its script starts the round again
      numTotal_ = 0;
    }
    listenAnimals();
  }

  Clip& root_;
  int siguiente_ = 0;
  int numTotal_ = 0;
  bool framed_ = false;
};

void define(stage::Library& lib) {
  lib.addFrameScript(kRootSymbol, 1, [](Clip& root) { Game::of(root).start(); });
}

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create(kRootSymbol);
  if (!root) return nullptr;
  root->setName("casitas");
  return root;
}

const stage::RegisterModule reg{{"casitas", "casitas", &define, &create}};

}  // namespace

Counters counters(stage::Clip& root) {
  if (auto* g = root.findVar(kGameVar))
    if (auto* game = std::any_cast<std::shared_ptr<Game>>(g)) return (*game)->counters();
  return {};
}

}  // namespace casitas
