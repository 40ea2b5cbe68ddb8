/*
 * Runs one stage of the number quiz: draws a question frame, waits for the button with the right
 * number, then hands over to the next stage of the ring. A wrong tap only gets a reply and a
 * shake. A right tap fades the buttons out, then the big numeral in, then starts the timer whose
 * end brings the next stage. Completion callbacks link these steps, so one must finish before the
 * next begins.
 */
#include "numeros.h"

#include <cmath>
#include <string>

#include "launchers/chain.h"
#include "launchers/launchers.h"
#include "stage/runtime.h"

namespace numeros {
namespace {

using stage::Clip;
using stage::DisplayObject;

// The listeners and tween callbacks hold a bare `this`, so the object has to live as long as they
// can run.
class Stage {
 public:
  Stage(Clip& root, int number) : root_(&root), number_(number) {}

  // The set-up of frame 1.
  void start() {
    root_->stop();
    temp_ = stage::Timer::create(3000, 1);
    const int low = 0, high = kTable[number_ - 1].frames - 1;
    // With random() below 1 this gives 0 to frames - 1, and frames count from 1. In stage 3 a draw
    // of 2 shows frame 3, whose answer is 3 + 4 = 7.
    randomNum_ = int(std::floor(stage::rt().random() * (high - low + 1))) + low;
    root_->gotoAndStop(randomNum_ + 1);
    const int right = answer(number_, randomNum_ + 1);
    for (int k = 1; k <= 10; ++k) {
      auto* button = root_->childByName("bot" + std::to_string(k));
      if (!button) continue;
      if (k == right)
        button->on(stage::ev::tap, [this, button](stage::Event&) {
          bien();
          pop(button);
        });
      else
        button->on(stage::ev::tap, [this, button](stage::Event&) {
          mal();
          shake(button);
        });
    }
    temp_->on(stage::ev::timer, [this](stage::Event&) { pasaPant(); });
  }

 private:
  void mal() {
    if (auto* m = root_->childAs<Clip>("malo")) m->gotoAndPlay(2);
    stage::rt().playSound(root_->self(), "Mal");
  }

  void bien() {
    if (auto* b = root_->childAs<Clip>("bieno")) b->gotoAndPlay(2);
    stage::rt().playSound(root_->self(), "Bien");
    // A further right tap starts these fades again; each replaces the last.
    auto fadeOut = [](DisplayObject* obj, std::function<void()> done) {
      if (!obj) return;
      stage::TweenOptions o;
      o.delay = 1;
      o.autoHide = true;
      o.onComplete = std::move(done);
      stage::rt().fade(obj->self(), 0.5, 0, o);
    };
    fadeOut(root_->childByName("fondito"), nullptr);
    // All these fades have the same delay and length, so the last one can speak for the rest.
    // numGde hangs on bot10 alone, which therefore has to exist.
    for (int k = 1; k <= 10; ++k)
      fadeOut(root_->childByName("bot" + std::to_string(k)),
              k == 10 ? std::function<void()>([this] { numGde(); }) : nullptr);
  }

  void numGde() {
    auto* big = root_->childByName("numerogrande");
    if (!big) {
      pasaPantInit();
      return;
    }
    // Alpha alone would not show a hidden object.
    big->setVisible(true);
    stage::TweenOptions o;
    o.delay = 0.3;
    o.onComplete = [this] { pasaPantInit(); };
    stage::rt().fade(big->self(), 0.5, 1, o);
  }

  // The change comes 5.3 s after the right tap: 1.5 s for the fade-out, 0.8 s for the numeral and
  // 3 s here.
  void pasaPantInit() { temp_->start(); }

  // The tapped button answers at once: a bounce when right, a shake when wrong.
  static void pop(DisplayObject* button) {
    auto obj = button->self();
    // Weak, so a waiting callback neither keeps the button alive nor touches one that has gone.
    std::weak_ptr<DisplayObject> weak = obj;
    stage::TweenOptions o;
    o.onComplete = [weak] {
      if (auto b = weak.lock())
        stage::rt().tween(b, 0.15, {{stage::Prop::scaleX, 1}, {stage::Prop::scaleY, 1}});
    };
    stage::rt().tween(obj, 0.12, {{stage::Prop::scaleX, 1.2}, {stage::Prop::scaleY, 1.2}}, o);
  }

  static void shake(DisplayObject* button) {
    auto obj = button->self();
    std::weak_ptr<DisplayObject> weak = obj;
    // Built from the last step back, as each set of options carries the step after it: to 9, over
    // to -9, then to 0.
    stage::TweenOptions back;
    back.onComplete = [weak] {
      if (auto b = weak.lock()) stage::rt().tween(b, 0.1, {{stage::Prop::rotation, 0}});
    };
    stage::TweenOptions there;
    there.onComplete = [weak, back] {
      if (auto b = weak.lock()) stage::rt().tween(b, 0.14, {{stage::Prop::rotation, -9}}, back);
    };
    stage::rt().tween(obj, 0.07, {{stage::Prop::rotation, 9}}, there);
  }

  void pasaPant() {
    if (moved_) return;  // one successor, however many right taps there were
    moved_ = true;
    launchers::chainTo(*root_, "numeros" + std::to_string(nextStage(number_)),
                       launchers::Chain::replace);
  }

  Clip* root_;
  int number_;
  int randomNum_ = 0;
  bool moved_ = false;
  std::shared_ptr<stage::Timer> temp_;
};

const launchers::RegisterStages<Stage> stages{"numeros", "Numeros", "numberquiz", kStages};
const launchers::RegisterShell shell{"numeros", "ShellNumeros", "numeros1"};

}  // namespace
}  // namespace numeros
