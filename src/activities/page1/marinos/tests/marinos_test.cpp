/*
 * Checks the order of the ten animals, then the inner clips of the lobster and the crab against
 * the frames that start and stop them.
 */
#include "shell/tapscene/tests/scene_testing.h"

namespace {
using namespace tapscene::testing;

TEST(Marinos, TableMatchesArt) {
  expectTableMatchesArt("marinos");
}

TEST(Marinos, TenSeaAnimalsThenTheFishAgain) {
  expectCycle("marinos", "animal",
              {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {1, 1}});
}

TEST(Marinos, TheLobsterClawsWaveStopAndWaveInOneTap) {
  SceneRun run("marinos");
  ASSERT_TRUE(run.root());
  // Seven taps pass seven states, which leaves the lobster waiting on frame 1 of state 8.
  run.advance(7);
  ASSERT_EQ(run.host()->currentFrame(), 8);
  auto* lobster = run.clip("animal");
  auto* lan = lobster->childAs<stage::Clip>("lan");
  ASSERT_TRUE(lan);
  run.tapLayer();
  run.app().tick(20);  // frame 21
  EXPECT_TRUE(lan->playing());
  // The step on 35 has run by now: it does not just rewind lan but stops it too.
  run.app().tick(20);  // frame 41
  EXPECT_FALSE(lan->playing());
  EXPECT_EQ(lan->currentFrame(), 1);
  run.app().tick(30);  // frame 71
  EXPECT_TRUE(lan->playing());
  EXPECT_EQ(lobster->currentFrame(), 71);
}

TEST(Marinos, TheCrabSnapsOnItsFrame91) {
  SceneRun run("marinos");
  ASSERT_TRUE(run.root());
  run.advance(3);
  auto* crab = run.clip("animal");
  auto* left = crab->childAs<stage::Clip>("pinza_izq");
  auto* right = crab->childAs<stage::Clip>("pinza_der");
  ASSERT_TRUE(left && right);
  run.tapLayer();
  // Frame 90, the last one before the pincers' step; two more ticks pass 91.
  run.app().tick(89);
  EXPECT_FALSE(left->playing());
  run.app().tick(2);
  EXPECT_TRUE(left->playing());
  EXPECT_TRUE(right->playing());
}
}  // namespace
