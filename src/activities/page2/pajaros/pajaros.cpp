#include "pajaros.h"

#include <array>
#include <memory>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace pajaros {
namespace {

using stage::Clip;
using stage::Event;
using stage::Subscription;

// A bird turns round only when it really moves the other way, so one
// hovering over the finger does not flicker.
constexpr double kTurnSpeed = 1.0;

class Birds {
 public:
  Birds(Clip& root, stage::Library& lib) : root_(&root), lib_(&lib) {}

  // The set-up of frame 1: the whole screen, bottom to top.
  void start() {
    add("Cielo", "cielo", 0, 0);
    if (auto* fon = add(kBirds[kDove].landscape, "paisaje", kBirds[kDove].x, kBirds[kDove].y))
      fon->stop();  // stands still until the overlay is tapped
    add(kBirds[kDove].symbol, "pajaro", kFirstDoveX, kFirstDoveY);
    add("BarraNegra", "barra", 866, 0);
    for (int i = 0; i < kBirdCount; ++i) {
      buttons_[i] = add(kButtons[i].symbol, kButtons[i].name, kButtons[i].x, kButtons[i].y);
      if (buttons_[i]) shell::makePseudoMC(*buttons_[i]);
    }
    add("Marco", "marco", 480, 270)->setMouseEnabled(false);  // never takes a tap
    shell::addBack(*root_, kBackIndex, 17, 44);
    shell::addInstructions(*root_, kOverlayIndex, 0, 0);
    encender();
  }

  void activarPaloma() {
    seguir(kBirds[kDove].divisor);  // palo
    channel_ = stage::rt().playSound(root_->self(), kBirds[kDove].sound, 0, kLoops);
    if (auto* fon = root_->childAt(kLandscapeIndex); fon && fon->asClip()) fon->asClip()->play();
  }

  // Back: the done signal has gone; nothing sounds or moves after it.
  void frenar() {
    parar();
    if (channel_) channel_->stop();
    channel_.reset();
  }

 private:
  Clip* add(const char* symbol, const char* name, double x, double y) {
    auto c = lib_->create(symbol);
    if (!c) {
      stage::trace(std::string("pajaros: no symbol ") + symbol);
      c = std::make_shared<Clip>();
    }
    c->setName(name);
    c->setPosition(x, y);
    root_->addChild(c);
    return c.get();
  }

  // Every button works again; one that still has its handler keeps just the one.
  void encender() {
    for (int i = 0; i < kBirdCount; ++i) {
      Clip* b = button(i);
      if (!b) continue;
      b->gotoAndStop(1);
      if (!taps_[i]) taps_[i] = b->subscribe(stage::ev::tap, [this, i](Event&) { elegir(i); });
    }
  }

  // The bird's own button, found by name (the table's order is not the bar's).
  Clip* button(int bird) {
    for (auto* b : buttons_)
      if (b && b->name() == kBirds[bird].button) return b;
    return nullptr;
  }

  void elegir(int i) {
    const Bird& bird = kBirds[i];
    encender();
    if (cual_ != otro && bird.cual == cual_) {
      remover1();
    } else {
      remover2();
      place(bird.landscape, "paisaje", kLandscapeIndex, bird.x, bird.y);
      channel_ = stage::rt().playSound(root_->self(), bird.sound, 0, kLoops);
    }
    place(bird.symbol, "pajaro", kBirdIndex, 0, 0);
    cual_ = bird.cual;
    seguir(bird.divisor);
    if (Clip* b = button(i)) {
      taps_[i].reset();
      b->gotoAndStop(2);  // shows which bird is up
    }
  }

  void place(const char* symbol, const char* name, int index, double x, double y) {
    auto c = lib_->create(symbol);
    if (!c) {
      stage::trace(std::string("pajaros: no symbol ") + symbol);
      c = std::make_shared<Clip>();
    }
    c->setName(name);
    c->setPosition(x, y);
    root_->addChildAt(c, std::min(index, root_->numChildren()));
  }

  void remover1() {
    parar();
    root_->removeChildAt(kBirdIndex);
  }

  void remover2() {
    parar();
    root_->removeChildAt(kBirdIndex);
    if (channel_) channel_->stop();
    channel_.reset();
    root_->removeChildAt(kLandscapeIndex);
  }

  // The bird at index 2 follows the finger at its own pace.
  void seguir(double divisor) {
    parar();
    auto bird = root_->childPtrAt(kBirdIndex);
    if (!bird) return;
    std::weak_ptr<stage::DisplayObject> weak = bird;
    following_ = stage::rt().subscribeTick(bird, [this, weak, divisor] {
      auto b = weak.lock();
      if (!b) return;
      const stage::Point p = root_->stageToLocal(stage::rt().pointer());
      const double dx = (p.x - b->x()) / divisor;
      b->setX(b->x() + dx);
      b->setY(b->y() + (p.y - b->y()) / divisor);
      if (dx < -kTurnSpeed && b->scaleX() > 0) b->setScaleX(-1);
      if (dx > kTurnSpeed && b->scaleX() < 0) b->setScaleX(1);
    });
  }

  void parar() { following_.reset(); }

  Clip* root_;
  stage::Library* lib_;
  std::array<Clip*, kBirdCount> buttons_{};    // in the bar's order
  std::array<Subscription, kBirdCount> taps_;  // in the birds' table order
  std::shared_ptr<stage::Channel> channel_;
  Subscription following_;  // the bird on show follows the finger
  Cual cual_ = otro;
};

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create("Pajaros");
  if (!root) return nullptr;
  root->setName("pajaros");
  root->stop();
  auto birds = std::make_shared<Birds>(*root, lib);
  root->keepAlive(birds);
  birds->start();
  Birds* b = birds.get();
  shell::wireFrame(*root, {.dismiss = shell::Dismiss::instru,
                           .onDismiss = [b] { b->activarPaloma(); },
                           .afterDone = [b] { b->frenar(); },
                           .gesture = "tap"});
  return root;
}

const stage::RegisterModule reg{{"pajaros", "pajaros", nullptr, &create}};

}  // namespace
}  // namespace pajaros
