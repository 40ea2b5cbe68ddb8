/*
 * Plays the bananas room headless, from the waiting overlay to the back control, and checks the
 * thrower, the falling banana and the catcher. Most tests call start first, because the following
 * and the catch test begin with the overlay tap. Positions are set by hand where a catch is
 * needed, so that the outcome does not hang on the timing of the fall. The last test goes through
 * the hub and looks for leftovers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::DisplayObject;

constexpr int kLoop = 120;  // frames of the thrower's loop

// The accessors look the clips up afresh on each call and do not check for null, so they need the
// room to be open with its full tree.
class Bananas : public shell::testing::RoomTest {
 protected:
  Bananas() : RoomTest("bananas") {}
  Clip* mono1() { return root->childAs<Clip>("mono1"); }
  Clip* mono2() { return root->childAs<Clip>("mono2"); }
  Clip* banana() { return mono1()->childAs<Clip>("banana"); }
  Clip* fall() { return banana()->childAs<Clip>("banana2"); }
  DisplayObject* cesta() { return mono2()->childByName("cesta"); }
  int sounds(const std::string& name) {
    int n = 0;
    // The match must start the line, and the space after the name keeps a longer name with the
    // same beginning from being counted.
    for (const auto& line : app.sounds()) n += line.find("sound " + name + " ") == 0;
    return n;
  }

  // Freezes the fall and lays the banana's box against the basket's: its
  // bottom right corner (ox, oy) inside the basket's top left corner.
  void bananaAtBasketCorner(double ox, double oy) {
    // The thrower is stopped so that its loop neither moves the banana nor reaches frame 1, which
    // would make the banana visible again. The fall is frozen before the boxes are read, since its
    // frame affects them.
    mono1()->stop();
    fall()->gotoAndStop(40);
    app.move(mono2()->x(), 300);  // the catcher stays where it is
    auto b = banana()->stageBounds();
    auto c = cesta()->stageBounds();
    // Shifts by the distance between the two edges plus the wanted overlap. With the banana's
    // right edge at 300, the basket's left at 500 and ox 4, the shift is 204 and the edge lands on
    // 504.
    banana()->setX(banana()->x() + c.x0 + ox - b.x1);
    banana()->setY(banana()->y() + c.y0 + oy - b.y1);
  }
};

TEST_F(Bananas, NothingMovesBeforeTheOverlayIsTapped) {
  double x = mono2()->x();
  app.move(850, 300);
  // The pointer is already far from the catcher, so 45 idle ticks would show any following that
  // ran too early.
  app.tick(45);
  EXPECT_EQ(mono1()->currentFrame(), 1);
  EXPECT_FALSE(mono1()->playing());
  EXPECT_FALSE(banana()->visible());
  EXPECT_FALSE(fall()->playing());
  EXPECT_EQ(mono2()->x(), x);
  EXPECT_FALSE(mono2()->playing());
}

TEST_F(Bananas, TheOverlayTapStartsTheGame) {
  auto* overlay = root->childByName("instrucciones");
  start();
  EXPECT_EQ(overlay->x(), 5000);
  EXPECT_EQ(overlay->parent(), root) << "moved away, not removed";
  EXPECT_TRUE(mono1()->playing());
  EXPECT_TRUE(banana()->visible());
  EXPECT_EQ(fall()->currentFrame(), 1);
  EXPECT_TRUE(fall()->playing());
  app.tick(10);
  // Both clips start from frame 1 on the same tap, so equal frames after ten ticks show that
  // neither lags.
  EXPECT_EQ(mono1()->currentFrame(), fall()->currentFrame()) << "the fall keeps time with the loop";
}

TEST_F(Bananas, TheCatcherClosesHalfTheGapSidewaysOnly) {
  start();
  struct Case {
    double pointer, from;
  } cases[] = {{700, 300}, {100, 500}, {480, 480}};
  for (const auto& c : cases) {
    app.move(c.pointer, 120);
    mono2()->setX(c.from);
    double y = mono2()->y();
    double gap = c.pointer - c.from;
    app.tick();
    // From 300 with the pointer at 700 the gap is 400: the first tick moves the catcher to 500,
    // the second to 600, leaving 200 and then 100. The third case starts with no gap and must stay
    // put.
    EXPECT_DOUBLE_EQ(c.pointer - mono2()->x(), gap / 2);
    app.tick();
    EXPECT_DOUBLE_EQ(c.pointer - mono2()->x(), gap / 4);
    EXPECT_EQ(mono2()->y(), y);
  }
}

TEST_F(Bananas, EveryTurnDrawsOneOfTwelveVariants) {
  // A fixed seed makes the draws the same on each run, so the final count of twelve cannot fail by
  // chance.
  app.rt().seed(7);
  start();
  std::set<int> seen;
  for (int turn = 0; turn < 120; ++turn) {
    // Run to the loop's last frame, and leave the banana on frame 1 every
    // other turn: a new turn must still draw a variant and rest on it.
    while (mono1()->currentFrame() != kLoop) app.tick();
    // A goto to the current frame runs no script, so a banana already on frame 1 is the case where
    // the draw could be skipped.
    if (turn % 2) banana()->gotoAndStop(1);
    // Stands in for a catch in the turn before, which leaves the banana at alpha 0.
    banana()->setAlpha(0);
    app.tick();
    ASSERT_EQ(mono1()->currentFrame(), 1);
    EXPECT_EQ(banana()->alpha(), 1) << "a new turn shows the banana again";
    EXPECT_FALSE(banana()->playing());
    int variant = banana()->currentFrame();
    ASSERT_GE(variant, 1);
    ASSERT_LE(variant, 12);
    seen.insert(variant);
    app.tick(5);
    EXPECT_EQ(banana()->currentFrame(), variant) << "one variant for the whole turn";
  }
  EXPECT_EQ(seen.size(), 12u);
}

// Boxes that just touch, at (0, 0), count as a catch; one unit apart on either axis does not.
TEST_F(Bananas, ACatchIsAnOverlapOfBoxes) {
  start();
  app.tick();
  struct Case {
    double ox, oy;
    bool caught;
  } cases[] = {{4, 4, true}, {0, 0, true}, {-1, 4, false}, {4, -1, false}, {30, 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ox) + "," + std::to_string(c.oy));
    // A caught case leaves the catcher playing and the banana at alpha 0, so both are put back
    // before the next case.
    mono2()->gotoAndStop(1);
    banana()->setAlpha(1);
    bananaAtBasketCorner(c.ox, c.oy);
    app.tick();
    EXPECT_EQ(mono2()->playing(), c.caught);
    EXPECT_EQ(banana()->alpha(), c.caught ? 0 : 1);
  }
}

TEST_F(Bananas, AHiddenBananaInTheBasketKeepsTheCatcherPlaying) {
  start();
  app.tick();
  bananaAtBasketCorner(10, 10);
  for (int i = 0; i < 60; ++i) {
    app.tick();
    ASSERT_TRUE(mono2()->playing()) << "tick " << i;
    ASSERT_EQ(banana()->alpha(), 0);
    // The sound depends on alpha being above 0. The first tick plays it and sets alpha to 0, so
    // the ten ticks after it repeat the catch silently.
    if (i == 10) EXPECT_EQ(sounds("Bien"), 1) << "one catch, one sound";
  }
  // Out of the basket: the catcher finishes its hop and rests.
  banana()->setY(banana()->y() - 400);
  app.tick(30);
  EXPECT_FALSE(mono2()->playing());
  EXPECT_EQ(mono2()->currentFrame(), 1);
  EXPECT_EQ(banana()->alpha(), 0) << "hidden until the next turn";
  // The helper stopped the thrower, so it is set on the last frame of its loop and played; one
  // tick wraps it to frame 1, whose script restores alpha.
  mono1()->gotoAndStop(kLoop);
  mono1()->play();
  app.tick();
  EXPECT_EQ(banana()->alpha(), 1);
}

TEST_F(Bananas, BackStopsTheGameBeforeTheDoneSignal) {
  start();
  app.move(700, 300);
  app.tick(50);
  bool mono1Stopped = false, fallAtOne = false;
  // The listener records the state at the moment of the signal. Checking after the tap would not
  // tell whether the game stopped before or after it.
  root->on(stage::ev::complete, [&](stage::Event&) {
    mono1Stopped = !mono1()->playing();
    fallAtOne = fall()->currentFrame() == 1 && !fall()->playing();
  });
  ASSERT_TRUE(app.tapOn("volver"));
  EXPECT_TRUE(mono1Stopped);
  EXPECT_TRUE(fallAtOne);
  // Left on the screen, it does nothing more: no following, no catch test.
  double x = mono2()->x();
  app.move(100, 300);
  // Pointer and banana are both placed where a live game would react, so stillness over the next
  // ticks shows that both subscriptions are gone.
  bananaAtBasketCorner(10, 10);
  app.tick(20);
  EXPECT_EQ(mono2()->x(), x);
  EXPECT_FALSE(mono2()->playing());
  EXPECT_EQ(banana()->alpha(), 1);
}

// Through the hub, as a child plays it: open, play, back, and again.
TEST(BananasInTheHub, LeavesNothingBehind) {
  shell::testing::expectHubVisitsLeaveNothing(
      {.page = "nivel2", .room = "bananas", .shown = "mono1", .play = [](headless::TestApp& app) {
         // Sixty steps of three ticks make 180 ticks, one and a half turns of the thrower, while
         // the pointer sweeps from x 100 to 808.
         for (int i = 0; i < 60; ++i) {
           app.move(100 + 12 * i, 300);
           app.tick(3);
         }
       }});
}

}  // namespace
