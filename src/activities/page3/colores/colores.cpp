/*
 * Runs one stage of a quiz in which each of four kinds of figure gets a colour, and the right
 * button for a kind is the one with that colour and the number of its figures. The set-up draws
 * the colours, paints the figures and gives each button its role; taps then go through that role
 * to a right or wrong reply. Four right answers start a timer that leads to a stage drawn at the
 * start.
 */
#include "colores.h"

#include <cmath>
#include <map>

#include "launchers/chain.h"
#include "launchers/launchers.h"
#include "stage/runtime.h"

namespace colores {
namespace {

using stage::Clip;
using stage::DisplayObject;
using stage::Prop;

class Stage {
 public:
  Stage(Clip& root, int number) : root_(&root), number_(number) {}

  // The set-up of frame 1.
  void start() {
    root_->stop();
    // From 0 to 4; pasaPant adds one, so 3 leads to colores4. It may also be the stage already
    // shown.
    random1_ = int(std::floor(stage::rt().random() * 5));
    random2_ = int(std::floor(stage::rt().random() * 4));
    correcto_ = 0;
    temp_ = stage::Timer::create(2500, 1);

    for (int k = 0; k < kKinds; ++k) {
      auto* group = root_->childAs<Clip>(kKind[k]);
      if (!group) continue;
      for (const auto& fig : group->children()) {
        auto* figure = fig->asContainer();
        if (!figure) continue;
        if (auto* inner = figure->childAs<Clip>(kInner[k]))
          inner->gotoAndStop(kAssign[random2_][k]);
      }
    }

    // Every button starts as wrong and the four right ones are overwritten below, so the order of
    // the two loops matters.
    for (const char* prefix : {"ro", "am", "ve", "az"}) {
      for (int n = 1; n <= 5; ++n) {
        auto* button = root_->childByName(prefix + std::to_string(n));
        if (!button) continue;
        role_[button] = -1;
        button->on(stage::ev::tap, [this, button](stage::Event&) { answer(button); });
      }
    }
    // In stage 1 with random2 0 the right buttons are ro2, az4, ve4 and am1. Each row of kAssign
    // holds four different colours, so no two kinds can claim the same button.
    for (int k = 0; k < kKinds; ++k)
      if (auto* button = root_->childByName(rightButton(number_, random2_, k))) role_[button] = k;

    temp_->on(stage::ev::timer, [this](stage::Event&) { pasaPant(); });
  }

  int random1() const { return random1_; }
  int random2() const { return random2_; }

 private:
  // A right button is used up by its first tap, so reaching four takes four different buttons, and
  // tapping one again gets the wrong reply. Wrong taps leave the count as it is.
  void answer(DisplayObject* button) {
    int kind = role_[button];
    if (kind < 0) {
      malo(button);
    } else {
      bien(kind);
      pop(button);
      role_[button] = -1;  // from now on this button counts as wrong
    }
  }

  // bienCar, bienTri, bienLargo, bienPuntas.
  void bien(int kind) {
    if (auto* b = root_->childAs<Clip>("bien")) b->gotoAndPlay(2);
    if (auto* group = root_->childAs<Clip>(kKind[kind])) group->play();
    stage::rt().playSound(root_->self(), "Bien");
    if (++correcto_ >= 4) {
      pasaPantInit();
      correcto_ = 0;
    }
  }

  void malo(DisplayObject* button) {
    if (auto* m = root_->childAs<Clip>("mal")) m->gotoAndPlay(2);
    stage::rt().playSound(root_->self(), "Mal");
    shake(button);
  }

  void pasaPantInit() { temp_->start(); }

  void pasaPant() {
    launchers::chainTo(*root_, "colores" + std::to_string(random1_ + 1), launchers::Chain::overlay);
  }

  // The tapped tile answers at once: a bounce when right, a shake when wrong.
  static void pop(DisplayObject* button) {
    auto obj = button->self();
    // A weak pointer, so a pending callback neither keeps the button alive nor touches it once it
    // is gone.
    std::weak_ptr<DisplayObject> weak = obj;
    stage::TweenOptions o;
    o.onComplete = [weak] {
      if (auto b = weak.lock()) stage::rt().tween(b, 0.15, {{Prop::scaleX, 1}, {Prop::scaleY, 1}});
    };
    stage::rt().tween(obj, 0.12, {{Prop::scaleX, 1.2}, {Prop::scaleY, 1.2}}, o);
  }

  static void shake(DisplayObject* button) {
    auto obj = button->self();
    std::weak_ptr<DisplayObject> weak = obj;
    // Built from the last step to the first, since each callback copies the options of the step
    // after it. The swing from 9 to -9 is twice as far and gets twice the time.
    stage::TweenOptions back;
    back.onComplete = [weak] {
      if (auto b = weak.lock()) stage::rt().tween(b, 0.1, {{Prop::rotation, 0}});
    };
    stage::TweenOptions there;
    there.onComplete = [weak, back] {
      if (auto b = weak.lock()) stage::rt().tween(b, 0.14, {{Prop::rotation, -9}}, back);
    };
    stage::rt().tween(obj, 0.07, {{Prop::rotation, 9}}, there);
  }

  Clip* root_;
  int number_;
  int random1_ = 0, random2_ = 0, correcto_ = 0;
  std::shared_ptr<stage::Timer> temp_;
  std::map<DisplayObject*, int> role_;  // kind answered by the button, -1: wrong
};

const launchers::RegisterStages<Stage> stages{"colores", "Colores", "colorquiz", kStages};
const launchers::RegisterShell shell{"colores", "ShellColores", "colores1"};

}  // namespace
}  // namespace colores
