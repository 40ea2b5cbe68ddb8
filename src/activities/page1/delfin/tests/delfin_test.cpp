/*
 * Plays the dolphin scene one tap per state, then studies state 2, where the clip waits for its
 * child.
 */
#include "shell/tapscene/tests/scene_testing.h"

namespace {
using namespace tapscene::testing;

TEST(Delfin, TableMatchesArt) {
  expectTableMatchesArt("delfin");
}

TEST(Delfin, EachTapPlaysOneWholeState) {
  expectCycle("delfin", "delfin1", {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {1, 1}});
}

// State 2 waits on its frame 25 while its child spins.
class DelfinSpin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.root());
    run.tapLayer();
    run.settle();
    ASSERT_EQ(run.host()->currentFrame(), 2);
    run.tapLayer();
    run.app().tick(30);
    // Looked up only now, because the clip with the del child belongs to state 2.
    clip = run.clip("delfin1");
    ASSERT_TRUE(clip);
    spin = clip->childAs<stage::Clip>("del");
    ASSERT_TRUE(spin);
  }
  SceneRun run{"delfin"};
  stage::Clip* clip = nullptr;
  stage::Clip* spin = nullptr;
};

TEST_F(DelfinSpin, ChildResumesTheParentAfterItsStep) {
  EXPECT_EQ(clip->currentFrame(), 25);
  EXPECT_FALSE(clip->playing());
  EXPECT_TRUE(spin->playing());
  // By frame count the way is 24 ticks to frame 25, 41 for the child to reach 42 and 25 more to
  // 50: 90 in all, the 30 of SetUp and these 60.
  run.app().tick(60);
  EXPECT_EQ(run.host()->currentFrame(), 3);
}

TEST_F(DelfinSpin, ATapResumesWithoutWaitingForTheChild) {
  run.tapLayer();
  run.app().tick(1);
  EXPECT_EQ(clip->currentFrame(), 26);
  EXPECT_LT(spin->currentFrame(), 42);
  // Frame 50 is 24 ticks on from 26.
  run.app().tick(25);
  EXPECT_EQ(run.host()->currentFrame(), 3);
}
}  // namespace
