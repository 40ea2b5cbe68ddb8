/*
 * Checks the four states in order and the kangaroo's change of pose.
 */
#include "shell/tapscene/tests/scene_testing.h"

namespace {
using namespace tapscene::testing;

TEST(Saltitos, TableMatchesArt) {
  expectTableMatchesArt("saltitos");
}

TEST(Saltitos, KangarooAndThreeFrogs) {
  expectCycle("saltitos", "animal", {{2, 1}, {3, 1}, {4, 1}, {1, 1}});
}

TEST(Saltitos, TheKangarooTakesOffOnFrame12) {
  SceneRun run("saltitos");
  ASSERT_TRUE(run.root());
  auto* inner = run.clip("animal")->childAs<stage::Clip>("canguro");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->currentFrame(), 1);
  run.tapLayer();
  // Reaches frame 13, just past the step on 12; the pose is then held on 2, not played.
  run.app().tick(12);
  EXPECT_EQ(inner->currentFrame(), 2);
  EXPECT_FALSE(inner->playing());
}
}  // namespace
