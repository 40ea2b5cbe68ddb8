// The farm: the house, the bushes, the window, the trees and the barrel play
// when the finger passes over them; behind four doors animals come out, one
// door at a time, the others locked for 4 seconds.
#include <array>
#include <memory>
#include <string>

#include "shell/tapscene/touch.h"
#include "stage/runtime.h"

namespace {
using namespace tapscene;
using stage::Clip;

constexpr int kDoors = 4;
constexpr double kLockMs = 4000;

struct Puertas {
  Clip* root = nullptr;
  std::array<Clip*, kDoors> puerta{};
  std::array<stage::ListenerId, kDoors> handler{};  // 0: the door ignores the finger
  std::shared_ptr<stage::Timer> timer = stage::Timer::create(kLockMs, 1);

  void arm(int n) {
    if (!puerta[n] || handler[n]) return;
    handler[n] = puerta[n]->on(stage::ev::enter, [this, n](stage::Event&) { pta(n); });
  }
  void disarm(int n) {
    if (!puerta[n] || !handler[n]) return;
    puerta[n]->off(handler[n]);
    handler[n] = 0;
  }
  // pta1..pta4: the door opens (or, stopped again, opens again); the others wait.
  void pta(int n) {
    if (!puerta[n]->playing()) stage::rt().playSound(root->weak_from_this(), "Clac");  // the latch
    puerta[n]->play();
    for (int k = 0; k < kDoors; ++k)
      if (k != n) disarm(k);
    timer->start();  // a start while it runs changes nothing
  }
  void timerListener() {
    for (int k = 0; k < kDoors; ++k) arm(k);
  }
};

void setUp(Clip& root, shell::FrameOptions&) {
  auto doors = std::make_shared<Puertas>();
  root.keepAlive(doors);
  Puertas* d = doors.get();
  d->root = &root;
  for (int k = 0; k < kDoors; ++k) {
    d->puerta[k] = root.childAs<Clip>("puerta" + std::to_string(k + 1));
    if (!d->puerta[k]) stage::trace("granja: no puerta" + std::to_string(k + 1));
    d->arm(k);
  }
  d->timer->on(stage::ev::timer, [d](stage::Event&) { d->timerListener(); });
}

// A door's end script closes the other doors, stopped.
ClipScript doorEnd(int door, int frame) {
  std::vector<Action> close;
  for (int k = 1; k <= kDoors; ++k)
    if (k != door) close.push_back(toFrame("parent.puerta" + std::to_string(k), 1));
  return {"Puerta" + std::to_string(door), {1}, {{frame, close}}};
}

Touch hover(const char* handler, const char* clip, const char* sound = "") {
  return {handler, clip, "", On::enter, {play("")}, sound};
}

const TouchScene kScene{
    "granja",
    "Granja",
    "swipe",  // the finger passes over the picture
    {
        {"Puerta1", {1}, {}},
        doorEnd(2, 101),
        doorEnd(3, 60),
        doorEnd(4, 85),
        {"Casita", {1}, {}},
        {"Arbustos", {1}, {}},
        {"Ventana", {1}, {}},
        {"Arboles", {1}, {}},
        {"Barril", {1}, {}},
    },
    {
        hover("casa", "casita"),
        hover("arbu", "arbustos", "Pop"),
        hover("venta", "ventana"),
        hover("arbo", "arboles", "Chirp"),
        hover("barr", "barril"),
    },
    setUp,
};

RegisterTouch reg{kScene};
}  // namespace
