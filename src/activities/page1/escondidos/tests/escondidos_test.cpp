/*
 * Checks the order of the hiding animals and the moment the bear's inner clip starts.
 */
#include "shell/tapscene/tests/scene_testing.h"

namespace {
using namespace tapscene::testing;

TEST(Escondidos, TableMatchesArt) {
  expectTableMatchesArt("escondidos");
}

TEST(Escondidos, SevenHidersThenBackToTheBear) {
  expectCycle("escondidos", "animal", {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {1, 1}});
}

TEST(Escondidos, TheBearPeeksOutOnItsFrame39) {
  SceneRun run("escondidos");
  ASSERT_TRUE(run.root());
  auto* bear = run.clip("animal");
  ASSERT_TRUE(bear);
  auto* inner = bear->childAs<stage::Clip>("oso");
  ASSERT_TRUE(inner);
  run.tapLayer();
  // From frame 1 this reaches 38, one short of the step on 39; three more ticks pass it.
  run.app().tick(37);
  EXPECT_FALSE(inner->playing());
  run.app().tick(3);
  EXPECT_TRUE(inner->playing());
}
}  // namespace
