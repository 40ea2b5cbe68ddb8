#pragma once
// Test helpers for touch scenes opened from their real packages: touch a
// creature's button (a tap, or the finger coming over it) and follow where
// its clips come to rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tapscene/touch.h"
#include "stage/runtime.h"

namespace tapscene::testing {

class TouchRun {
 public:
  // away: a point over nothing that answers, where the finger rests between touches.
  TouchRun(const std::string& id, stage::Point away) : away_(away) {
    root_ = app_.open(id);
    if (!root_) return;
    app_.tapOn("instrucciones");  // dismisses the overlay only
    app_.tick();
    app_.move(away_.x, away_.y);
  }
  headless::TestApp& app() { return app_; }
  stage::Clip* root() { return root_; }
  stage::Clip* clip(const std::string& path) {
    auto* o = root_ ? resolve(*root_, path) : nullptr;
    return o ? o->asClip() : nullptr;
  }
  stage::Point centre(const std::string& path) {
    auto* o = root_ ? resolve(*root_, path) : nullptr;
    EXPECT_TRUE(o) << "no " << path;
    return o ? o->stageBounds().centre() : away_;
  }
  void tap(const std::string& button) {
    auto c = centre(button);
    app_.tap(c.x, c.y);
  }
  // The finger slides from where it rests onto the button, and back.
  void enter(const std::string& button) { enterAt(centre(button)); }
  void enterAt(stage::Point p) {
    app_.move(p.x, p.y);
    app_.tick();
    app_.move(away_.x, away_.y);
  }
  void touch(const std::string& button, On on) { on == On::tap ? tap(button) : enter(button); }
  // Touches the button again and again; after each touch the clip's frame
  // once it has come to rest (at most `limit` ticks later).
  std::vector<int> stops(const std::string& clipPath, const std::string& button, On on, int n,
                         int limit = 400) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      touch(button, on);
      auto* c = clip(clipPath);
      for (int t = 0; c && c->playing() && t < limit; ++t) app_.tick();
      out.push_back(c ? c->currentFrame() : -1);
      if (c && c->playing()) out.back() = -2;  // never came to rest
    }
    return out;
  }

 private:
  headless::TestApp app_;
  stage::Clip* root_ = nullptr;
  stage::Point away_;
};

// The package and the table agree: creatures, buttons, targets and scripts.
inline void expectTableMatchesArt(const std::string& id) {
  headless::TestApp app;
  std::string error;
  auto lib = app.rt().loadPackageNow(id, &error);
  ASSERT_TRUE(lib) << error;
  const TouchScene* scene = findTouchScene(id);
  ASSERT_TRUE(scene);
  EXPECT_EQ(check(*scene, *lib), std::vector<std::string>{});
}

}  // namespace tapscene::testing
