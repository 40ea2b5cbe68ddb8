#include "flores.h"

#include <array>
#include <memory>
#include <vector>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace flores {
namespace {

using stage::Clip;
using stage::Event;
using stage::Subscription;
using stage::Timer;

enum Facing { left = 1, right = 2 };

struct Guest {
  std::shared_ptr<Clip> clip;  // held here while off the display
  int direccion = left;
  Subscription flying;           // per-tick following, while in the air
  std::shared_ptr<Timer> leave;  // settled -> flies out
  std::shared_ptr<Timer> next;   // settled -> the next visitor comes
  Subscription onLeave, onNext;
};

class Garden {
 public:
  Garden(Clip& root, stage::Library& lib) : root_(&root), lib_(&lib) {}

  // The set-up of frame 1.
  void start() {
    for (int i = 0; i < kTurns; ++i) {
      Guest& g = guests_[i];
      g.clip = lib_->create(kVisitors[i].symbol);
      if (!g.clip) g.clip = std::make_shared<Clip>();
      g.clip->setName(kVisitors[i].symbol);
      g.clip->setPosition(0, 0);
      g.leave = Timer::create(kLeaveMs, 1);
      g.next = Timer::create(kNextMs, 1);
    }
    if (auto marco = lib_->create("Marco")) {
      marco->setName("marco");
      marco->setPosition(480, 270);
      marco->setMouseEnabled(false);  // a picture round the scene, never a target
      root_->addChild(marco);
    }
    shell::addInstructions(*root_, -1, 480, 270);
  }

  // The tap on the overlay: the first bee comes, with nothing to cut short.
  void primeraAbe() { llegada(0, true); }

  // Back: nothing of the garden flies, sounds or fires after this.
  void frenar() {
    left_ = true;
    if (channel_) channel_->stop();
    channel_.reset();
    for (auto& g : guests_) {
      g.flying.reset();
      stage::rt().killTweens(g.clip.get());
      g.leave->stop();
      g.next->stop();
      g.onLeave.reset();
      g.onNext.reset();
    }
  }

  // After the done signal the scene is emptied, bottom first. The back
  // control is still delivering its tap, so the removed children stay alive
  // with the root until it goes.
  void vaciar() {
    auto gone = std::make_shared<std::vector<stage::ObjectPtr>>();
    while (root_->numChildren() > 0) gone->push_back(root_->removeChildAt(0));
    root_->keepAlive(gone);
  }

 private:
  void llegada(int turn, bool first) {
    if (left_) return;
    Guest& g = guests_[turn];
    root_->addChildAt(g.clip, std::min(kVisitorIndex, root_->numChildren()));
    if (!g.flying) g.flying = stage::rt().subscribeTick(g.clip, [this, turn] { mover(turn); });
    if (!first && channel_) channel_->stop();
    channel_ = stage::rt().playSound(root_->self(), kVisitors[turn].sound, 0, 1);
  }

  void mover(int turn) {
    Guest& g = guests_[turn];
    Clip& v = *g.clip;
    const stage::Point p = root_->stageToLocal(stage::rt().pointer());
    v.setX(v.x() + (p.x - v.x()) / kFollowDivisor);
    v.setY(v.y() + (p.y - v.y()) / kFollowDivisor);
    if (v.x() > p.x) {
      v.gotoAndStop(left);
      g.direccion = left;
    } else {
      v.gotoAndStop(right);
      g.direccion = right;
    }
    for (const auto& spot : kLandings) {
      auto* flower = root_->childAs<stage::Container>(spot.flower);
      auto* bloom = flower ? flower->childByName("flor") : nullptr;
      if (!bloom || !v.hitTestObject(*bloom)) continue;
      // A later bloom's tween replaces this one: the last in table order wins.
      stage::rt().tween(g.clip, kLandSeconds, {{stage::Prop::x, spot.x}, {stage::Prop::y, spot.y}});
      fin(turn);
    }
  }

  void fin(int turn) {
    Guest& g = guests_[turn];
    if (auto* dentro = g.clip->childAs<Clip>("dentro"))
      dentro->gotoAndStop(kVisitors[turn].settledFrame);
    g.flying.reset();
    salidaInit(turn);
    entradaInit(turn);
  }

  // A handler is given once however often it is given (two blooms on one tick).
  void salidaInit(int turn) {
    Guest& g = guests_[turn];
    if (!g.onLeave)
      g.onLeave = g.leave->subscribe(stage::ev::timer, [this, turn](Event&) { sale(turn); });
    g.leave->start();
  }

  void entradaInit(int turn) {
    Guest& g = guests_[turn];
    const int following = (turn + 1) % kTurns;
    if (!g.onNext)
      g.onNext = g.next->subscribe(stage::ev::timer,
                                   [this, following](Event&) { llegada(following, false); });
    g.next->start();
  }

  void sale(int turn) {
    if (left_) return;
    Guest& g = guests_[turn];
    if (auto* dentro = g.clip->childAs<Clip>("dentro")) dentro->gotoAndPlay(1);
    const double x = g.direccion == left ? kOutLeftX : kOutRightX;
    stage::TweenOptions o;
    o.onComplete = [this, turn] { remo(turn); };
    stage::rt().tween(g.clip, kFlyOutSeconds, {{stage::Prop::x, x}, {stage::Prop::y, kOutY}}, o);
  }

  void remo(int turn) {
    Guest& g = guests_[turn];
    root_->removeChild(g.clip.get());
    g.onLeave.reset();
    g.onNext.reset();
  }

  Clip* root_;
  stage::Library* lib_;
  std::array<Guest, kTurns> guests_;
  std::shared_ptr<stage::Channel> channel_;
  bool left_ = false;
};

void define(stage::Library& lib) {
  // Each visitor's flight loops on the frames before its settled pose.
  for (const auto& v : kVisitors) {
    const std::string inner = std::string(v.symbol) + "Dentro";
    lib.addFrameScript(inner, v.settledFrame - 1, [](Clip& c) { c.gotoAndPlay(1); });
  }
}

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create("Flores");
  if (!root) return nullptr;
  root->setName("flores");
  root->stop();
  auto garden = std::make_shared<Garden>(*root, lib);
  root->keepAlive(garden);
  garden->start();
  Garden* g = garden.get();
  shell::wireFrame(*root, {.dismiss = shell::Dismiss::instru,
                           .onDismiss = [g] { g->primeraAbe(); },
                           .beforeDone = [g] { g->frenar(); },
                           .afterDone = [g] { g->vaciar(); },
                           .gesture = "drag"});
  return root;
}

const stage::RegisterModule reg{{"flores", "flores", &define, &create}};

}  // namespace
}  // namespace flores
