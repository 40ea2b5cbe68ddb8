#include "shell/tapscene/tests/scene_testing.h"

namespace {
using namespace tapscene::testing;

TEST(Huevo, TableMatchesArt) {
  expectTableMatchesArt("huevo");
}

// Every egg takes three taps: two cracks, then it hatches; the duck's egg
// cracks on 8 and 17.
TEST(Huevo, EightEggsThreeTapsEach) {
  expectCycle("huevo", "huevo",
              {{1, 9},  {1, 18}, {2, 1},  {2, 8},  {2, 17}, {3, 1},  {3, 9},  {3, 18},
               {4, 1},  {4, 9},  {4, 18}, {5, 1},  {5, 9},  {5, 18}, {6, 1},  {6, 9},
               {6, 18}, {7, 1},  {7, 9},  {7, 18}, {8, 1},  {8, 9},  {8, 18}, {1, 1}});
}

TEST(Huevo, ATapDuringACrackChangesNothing) {
  SceneRun run("huevo");
  ASSERT_TRUE(run.root());
  run.tapLayer();
  run.app().tick(4);
  run.tapLayer();
  run.settle();
  EXPECT_EQ(run.clip("huevo")->currentFrame(), 9);
}
}  // namespace
