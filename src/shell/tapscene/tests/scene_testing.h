#pragma once
// Test helpers for tap-to-advance scenes opened from their real packages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tapscene/tapscene.h"
#include "stage/runtime.h"

namespace tapscene::testing {

// Where the scene stands once a tap has played out.
struct Step {
  int host;  // host frame
  int clip;  // frame of the played clip on it
};

// Long enough for the longest clip and its tweens to come to rest.
inline constexpr int kSettleTicks = 420;

class SceneRun {
 public:
  explicit SceneRun(const std::string& id) : id_(id) {
    root_ = app_.open(id);
    if (!root_) return;
    app_.tapOn("instrucciones");  // dismisses the overlay only
    app_.tick();
  }
  headless::TestApp& app() { return app_; }
  stage::Clip* root() { return root_; }
  const Scene* scene() { return findScene(id_); }
  stage::Clip* host() { return root_ ? root_->childAs<stage::Clip>(scene()->host) : nullptr; }
  stage::Clip* clip(const std::string& name) {
    auto* h = host();
    return h ? h->childAs<stage::Clip>(name) : nullptr;
  }
  // A tap on the touch layer, away from the back control.
  void tapLayer() { app_.tap(600, 330); }
  void settle(int ticks = kSettleTicks) { app_.tick(ticks); }
  // `taps` taps on the layer, each played out before the next.
  void advance(int taps) {
    for (int i = 0; i < taps; ++i) {
      tapLayer();
      settle();
    }
  }

 private:
  std::string id_;
  headless::TestApp app_;
  stage::Clip* root_ = nullptr;
};

// The package and the table agree (symbols, frames, no state that sticks).
inline void expectTableMatchesArt(const std::string& id) {
  headless::TestApp app;
  std::string error;
  auto lib = app.rt().loadPackageNow(id, &error);
  ASSERT_TRUE(lib) << error;
  const Scene* scene = findScene(id);
  ASSERT_TRUE(scene);
  EXPECT_EQ(check(*scene, *lib), std::vector<std::string>{});
}

// Taps through one whole cycle: after each tap the host frame and the frame
// of the clip named `played`; at the end a fresh first clip on frame 1, at
// the place it started from.
inline void expectCycle(const std::string& id, const std::string& played,
                        const std::vector<Step>& steps) {
  SceneRun run(id);
  ASSERT_TRUE(run.root());
  auto* first = run.clip(played);
  ASSERT_TRUE(first);
  run.settle(30);
  EXPECT_EQ(first->currentFrame(), 1) << "the overlay tap reached the touch layer";
  double x0 = first->x(), y0 = first->y();
  first->var("seen") = true;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("tap " + std::to_string(i + 1));
    run.tapLayer();
    run.settle();
    ASSERT_TRUE(run.host());
    EXPECT_EQ(run.host()->currentFrame(), steps[i].host);
    auto* c = run.clip(played);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->currentFrame(), steps[i].clip);
    EXPECT_FALSE(c->playing());
  }
  auto* again = run.clip(played);
  ASSERT_TRUE(again);
  EXPECT_EQ(run.host()->currentFrame(), 1);
  EXPECT_EQ(again->currentFrame(), 1);
  EXPECT_FALSE(again->findVar("seen")) << "state 1 should hold a fresh clip";
  EXPECT_DOUBLE_EQ(again->x(), x0);
  EXPECT_DOUBLE_EQ(again->y(), y0);
}

}  // namespace tapscene::testing
