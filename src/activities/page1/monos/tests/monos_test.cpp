/*
 * Checks the nine states in order, then the two with special timing: the swing, which starts late,
 * and the troop, where a child of the state's clip moves the host on. Ticks are counted from the
 * tap, with the clip on frame 1, so n ticks reach frame n + 1 while it plays.
 */
#include "shell/tapscene/tests/scene_testing.h"

namespace {
using namespace tapscene::testing;

TEST(Monos, TableMatchesArt) {
  expectTableMatchesArt("monos");
}

TEST(Monos, NineStatesWithTheTroopOfThree) {
  expectCycle("monos", "mono",
              {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {1, 1}});
}

TEST(Monos, TheSwingWaitsHalfASecondThenMovesForThree) {
  SceneRun run("monos");
  ASSERT_TRUE(run.root());
  run.advance(2);
  auto* monkey = run.clip("mono");
  ASSERT_TRUE(monkey);
  // Read before the tap, so that the delay can be checked against the exact resting values.
  double x0 = monkey->x(), y0 = monkey->y(), r0 = monkey->rotation();
  run.tapLayer();
  run.app().tick(1 + 14);  // frame 2 starts it; 14 ticks is under half a second
  EXPECT_DOUBLE_EQ(monkey->x(), x0);
  EXPECT_DOUBLE_EQ(monkey->rotation(), r0);
  run.app().tick(45);  // about a second into the move
  EXPECT_LT(monkey->x(), x0);
  EXPECT_GT(monkey->x(), -630);
  EXPECT_GT(monkey->rotation(), r0);
  EXPECT_LT(monkey->rotation(), 35);
  run.app().tick(46);  // 3.5 s after frame 2, still before its host step on 108
  EXPECT_EQ(run.host()->currentFrame(), 3);
  EXPECT_NEAR(monkey->x(), -630, 0.5);
  EXPECT_NEAR(monkey->y(), -45, 0.5);
  EXPECT_NEAR(monkey->rotation(), 35, 0.5);
  (void)y0;
}

TEST(Monos, TheThirdOfTheTroopStepsTheScene) {
  SceneRun run("monos");
  ASSERT_TRUE(run.root());
  run.advance(7);
  auto* group = run.clip("mono");
  ASSERT_TRUE(group);
  auto* third = group->childAs<stage::Clip>("mono3");
  ASSERT_TRUE(third);
  run.tapLayer();
  run.app().tick(2);
  EXPECT_EQ(group->currentFrame(), 2);
  EXPECT_FALSE(group->playing());
  EXPECT_TRUE(third->playing());
  // One tick brings the group to 2 and 95 more take the third monkey from 1 to 96, which makes the
  // 2 above and these 94.
  run.app().tick(94);  // the third one's frame 96
  EXPECT_EQ(run.host()->currentFrame(), 9);
}
}  // namespace
