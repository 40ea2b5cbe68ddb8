/*
 * Checks the order of the walkers and samples positions in the middle and at the end of their
 * moves.
 */
#include "shell/tapscene/tests/scene_testing.h"

namespace {
using namespace tapscene::testing;

TEST(Jungla, TableMatchesArt) {
  expectTableMatchesArt("jungla");
}

TEST(Jungla, SevenWalkersThenBackToTheTiger) {
  expectCycle("jungla", "animal", {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {1, 1}});
}

TEST(Jungla, TheTigerWalksInAndOut) {
  SceneRun run("jungla");
  ASSERT_TRUE(run.root());
  auto* tiger = run.clip("animal");
  ASSERT_TRUE(tiger);
  run.tapLayer();
  // The walk in is over by about frame 23 and the walk out waits for 78, so the tiger stands still
  // here.
  run.app().tick(40);
  EXPECT_NEAR(tiger->x(), 116, 0.01);
  run.app().tick(60);  // frame 101: the walk out is over
  EXPECT_NEAR(tiger->x(), 710, 0.01);
}

TEST(Jungla, TheSnakeCrawlsForFiveSeconds) {
  SceneRun run("jungla");
  ASSERT_TRUE(run.root());
  run.advance(6);
  ASSERT_EQ(run.host()->currentFrame(), 7);
  auto* snake = run.clip("animal");
  // Both clips are called animal: the outer one is the state's clip, and the tween moves the one
  // inside it.
  auto* body = snake->childByName("animal");
  ASSERT_TRUE(body);
  double start = body->x();
  run.tapLayer();
  // About half of the five seconds, so the body has to be strictly between its start and its goal.
  run.app().tick(75);
  EXPECT_LT(body->x(), start);
  EXPECT_GT(body->x(), -1550);
  run.app().tick(70);  // frame 146, just before the host step: nearly all the way
  EXPECT_LT(body->x(), -1500);
  EXPECT_GT(body->x(), -1550);
}
}  // namespace
