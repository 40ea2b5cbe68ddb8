/*
 * Tests one bubble opened alone, then the room that sends up a stream of them, then the room as
 * visited from the hub. A lone bubble is reopened until chance gives the wanted kind, tapped on
 * its button and stepped tick by tick through its pop. The room tests tap the overlay before they
 * expect a bubble, then read the container, whose child order is the order of age. Removals are
 * counted by the "chau" lines the room traces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;
using stage::Loader;

// Frame of the bubble's root -> the frame its bubble's pop stops on.
const std::map<int, int> kLast = {{1, 41}, {2, 50}, {3, 54}, {4, 55}, {5, 50}, {6, 54}};

// Opens the bubble's module without the room round it, so the random frame, the pop and the key
// handling are seen apart from the rise.
class Bubble : public ::testing::Test {
 protected:
  headless::TestApp app;

  // A bubble of its own (as the game loads it), showing frame `frame` (0: any).
  Clip* bubble(int frame = 0) {
    // The root picks its frame at random, so a wanted one is got by opening again and again. A
    // frame with a chance of 1 in 7 is missed 200 times running about 4 times in 10^14, so null
    // here means in practice that the frame does not come up. Each try closes the bubble before
    // it: keep no pointer from an earlier call.
    for (int i = 0; i < 200; ++i) {
      app.close();
      Clip* b = app.open("archivos/burbuja");
      if (!b) return nullptr;
      if (!frame || b->currentFrame() == frame) return b;
    }
    return nullptr;
  }
  Clip* buho(Clip* b) { return b->childAs<Clip>("buho"); }
  // True says only that the button was there, not that the tap hit it, so callers check the effect
  // themselves. The bubble must have its `buho`.
  bool tapButton(Clip* b) {
    auto* botone = buho(b)->childByName("botone");
    if (!botone) return false;
    auto c = botone->stageBounds().centre();
    app.tap(c.x, c.y);
    return true;
  }
  int pops() {
    int n = 0;
    for (const auto& line : app.sounds()) n += line.find("sound Pop ") == 0;
    return n;
  }
};

TEST_F(Bubble, FrameOneComesUpTwiceAsOften) {
  app.rt().seed(99);
  const int n = 7000;
  std::map<int, int> roots, clips;
  Clip* b = bubble();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->name(), "burbuja");
  for (int i = 0; i < n; ++i) {
    b = bubble();
    ++roots[b->currentFrame()];
    EXPECT_FALSE(b->playing());
    // The clip class with the same rule, made from the bubble's library.
    auto c = b->library()->create("burbujas1");
    ASSERT_NE(c, nullptr);
    ++clips[c->currentFrame()];
    EXPECT_FALSE(c->playing());
  }
  for (const auto* counts : {&roots, &clips}) {
    // The maps hold only frames that were drawn, so six entries show that each frame came up and
    // no seventh did.
    ASSERT_EQ(counts->size(), 6u);
    // Of 7000 draws about 2000 should give frame 1 and 1000 each other frame; 0.02 lets a count be
    // 140 off.
    for (const auto& [frame, k] : *counts)
      EXPECT_NEAR(double(k) / n, frame == 1 ? 2.0 / 7 : 1.0 / 7, 0.02) << frame;
  }
}

TEST_F(Bubble, ATapPopsItAndItStopsOnItsKindsLastFrame) {
  std::set<int> lasts;
  for (const auto& [frame, last] : kLast) {
    SCOPED_TRACE(frame);
    Clip* b = bubble(frame);
    ASSERT_NE(b, nullptr);
    Clip* clip = buho(b);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), last);
    app.tick(20);
    EXPECT_EQ(clip->currentFrame(), 1) << "a bubble rests whole until tapped";
    ASSERT_TRUE(tapButton(b));
    EXPECT_TRUE(clip->playing());
    app.tick();
    EXPECT_EQ(pops(), 1);
    // For the 41-frame kind this is 61 ticks, more than the whole clip, so a pop that looped would
    // still be playing.
    app.tick(last + 20);
    EXPECT_EQ(clip->currentFrame(), last);
    EXPECT_FALSE(clip->playing());
    EXPECT_FALSE(tapButton(b)) << "a popped bubble has no button left";
    lasts.insert(last);
  }
  // 50 and 54 each serve two kinds, so six kinds leave four values.
  EXPECT_EQ(lasts, (std::set<int>{41, 50, 54, 55}));
}

TEST_F(Bubble, SwallowsBackAndSearchWhileItIsOnTheStage) {
  ASSERT_NE(bubble(), nullptr);
  app.key("search");
  app.key("back");
  EXPECT_FALSE(app.rt().quitRequested().has_value());
  app.close();
  app.tick();
  EXPECT_FALSE(app.stage().hasListener(stage::ev::keyDown)) << "a gone bubble leaves no listener";
  app.key("back");
  EXPECT_EQ(app.rt().quitRequested(), 0);
}

class Burbujas : public shell::testing::RoomTest {
 protected:
  Burbujas() : RoomTest("burbujas") {}
  Container* contenedor() { return root->childAs<Container>("contenedor"); }
  Loader* loader(int i) { return dynamic_cast<Loader*>(contenedor()->childAt(i)); }
  int chaus() { return shell::testing::traceCount(app, "chau"); }
};

TEST_F(Burbujas, NoBubbleBeforeTheOverlayIsTapped) {
  EXPECT_EQ(root->childByName("volver"), nullptr);
  EXPECT_NE(root->childAs<Container>("fondo")->childByName("volver"), nullptr);
  app.tick(60);
  EXPECT_EQ(contenedor()->numChildren(), 0);
  auto* overlay = root->childByName("instrucciones");
  start();
  EXPECT_EQ(overlay->x(), 5000);
  ASSERT_EQ(contenedor()->numChildren(), 1);
  Loader* l = loader(0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->y(), 750);
  EXPECT_GE(l->x(), 10);
  EXPECT_LE(l->x(), 750);
  // The loader is in the container at once, but its content is looked for only after a tick.
  app.tick();
  ASSERT_NE(l->content(), nullptr);
  EXPECT_EQ(l->content()->name(), "burbuja");
}

// A bubble starts when the newest has risen past its threshold (200..600);
// bubbles leave oldest first with a "chau" and keep rising after a pop.
TEST_F(Burbujas, BubblesComeRiseAndGoInOrder) {
  app.rt().seed(3);
  start();
  ASSERT_EQ(contenedor()->numChildren(), 1);
  shell::testing::StreamWatch watch(app, *contenedor(), "chau",
                                    [](const DisplayObject& b) { return b.y(); });
  int popped = 0;
  std::pair<std::weak_ptr<DisplayObject>, double> pop;  // the last popped bubble and its height
  for (int t = 0; t < 30 * 60; ++t) {
    ASSERT_NO_FATAL_FAILURE(watch.tick());
    const int n = contenedor()->numChildren();
    if (auto* made = watch.made()) EXPECT_EQ(made->y(), 750);
    // The check waits until the popped bubble has moved, then runs once. If the bubble has left
    // meanwhile, the weak pointer is empty and the check is skipped.
    if (auto l = pop.first.lock(); l && l->y() != pop.second) {
      EXPECT_LT(l->y(), pop.second) << "a popped bubble rises on";
      pop = {};
    }
    // Now and then pop the second newest bubble; it rises on all the same.
    if (t % 45 == 0 && n >= 2) {
      // Children run from oldest to newest: with three bubbles this is index 1. One popped earlier
      // has no button left and is passed over.
      Loader* l = loader(n - 2);
      auto* b = l->content();
      auto* botone = b ? b->childAs<Container>("buho")->childByName("botone") : nullptr;
      if (botone && botone->stageBounds().centre().y > 100) {
        auto c = botone->stageBounds().centre();
        app.tap(c.x, c.y);
        ASSERT_TRUE(b->childAs<Clip>("buho")->playing());
        pop = {l->weak_from_this(), l->y()};
        ++popped;
      }
    }
  }
  EXPECT_GT(watch.gone(), 15);
  // The loop offers 40 chances to pop (1800 ticks / 45); this makes sure that enough of them were
  // taken.
  EXPECT_GT(popped, 5);
  shell::testing::expectThresholdsFrom200To600(watch.cameAt());
}

TEST_F(Burbujas, BackStopsEverythingBeforeTheDoneSignal) {
  start();
  app.waitMs(4000);
  int chausBefore = -1, bubbles = -1;
  // Both counts are taken inside the signal itself, so later changes show up against them. They
  // start at -1, which tells a signal that did not come from a count of zero.
  root->on(stage::ev::complete, [&](stage::Event&) {
    chausBefore = chaus();
    bubbles = contenedor()->numChildren();
  });
  // Bubbles may pass over the back control; wait until none does.
  auto* volver = root->childAs<Container>("fondo")->childByName("volver");
  auto c = volver->stageBounds().centre();
  for (int i = 0; i < 300 && app.rt().hitTarget(c) != volver; ++i) app.tick();
  app.tap(c.x, c.y);
  ASSERT_GE(chausBefore, 0);
  // Longer than the ten seconds of a rise, so a tween left running would end in this time and
  // trace its "chau".
  app.waitMs(12000);
  EXPECT_EQ(chaus(), chausBefore) << "no removal after the done signal";
  EXPECT_EQ(contenedor()->numChildren(), bubbles) << "and no new bubble";
}

TEST(BurbujasInTheHub, LeavesNothingBehind) {
  shell::testing::expectHubVisitsLeaveNothing(
      {.page = "nivel2",
       .room = "burbujas",
       .shown = "fondo/volver",
       .play =
           [](headless::TestApp& app) {
             // 40 rounds of 9 ticks make 360, or 12 seconds at 30 ticks a second: long enough for
             // the first bubbles to leave as well.
             for (int i = 0; i < 40; ++i) {
               app.tapOn("botone");
               app.tick(9);
             }
           },
       // Bubbles may pass over the back control; it is tapped once none does.
       .back =
           [](headless::TestApp& app) {
             auto* volver = app.find("/hub/burbujas/fondo/volver");
             auto c = volver->stageBounds().centre();
             for (int i = 0; i < 300 && app.rt().hitTarget(c) != volver; ++i) app.tick();
             app.tap(c.x, c.y);
           },
       .quietLine = "chau"});
}

}  // namespace
