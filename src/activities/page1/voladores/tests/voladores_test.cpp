/*
 * Drives the voladores scene by taps and checks the frames on which its host and clips come to
 * rest. The table and cycle checks are left to shared helpers. The other tests build a SceneRun,
 * bring the host to a known state with advance, then tap the layer and either settle or tick by
 * hand.
 */
#include "shell/tapscene/tests/scene_testing.h"

namespace {
using namespace tapscene::testing;

TEST(Voladores, TableMatchesArt) {
  expectTableMatchesArt("voladores");
}

TEST(Voladores, FromMorningToDuskAndBack) {
  // Each pair is a host frame and the frame of volador there. Host frame 15 pairs with 90 because
  // the butterfly of frame 14 is still there, resting on its second stop.
  expectCycle("voladores", "volador",
              {{2, 1},
               {3, 1},
               {4, 1},
               {5, 1},
               {6, 1},
               {7, 1},
               {8, 1},
               {9, 1},
               {10, 1},
               {11, 1},
               {12, 1},
               {13, 1},
               {14, 1},
               {15, 90},
               {1, 1}});
}

TEST(Voladores, ThePassThroughStateGoesOnAtOnce) {
  SceneRun run("voladores");
  ASSERT_TRUE(run.root());
  run.advance(7);
  ASSERT_EQ(run.host()->currentFrame(), 8);
  run.tapLayer();
  // One tick is enough because this state's clip sends the host on from its frame 2, so no
  // settling is needed.
  run.app().tick(1);
  EXPECT_EQ(run.host()->currentFrame(), 9);
}

TEST(Voladores, TheButterflyStaysAcrossTwoStates) {
  SceneRun run("voladores");
  ASSERT_TRUE(run.root());
  run.advance(13);
  ASSERT_EQ(run.host()->currentFrame(), 14);
  auto* butterfly = run.clip("volador");
  // The variable marks this very instance, so a clip rebuilt for state 15 would come without it.
  butterfly->var("seen") = true;
  run.tapLayer();
  run.settle();
  EXPECT_EQ(run.host()->currentFrame(), 15);
  ASSERT_EQ(run.clip("volador"), butterfly);
  EXPECT_TRUE(butterfly->findVar("seen"));
  EXPECT_EQ(butterfly->currentFrame(), 90);
  EXPECT_FALSE(butterfly->playing());
}

TEST(Voladores, TheSkyChangesOnHostFrames11And15) {
  SceneRun run("voladores");
  ASSERT_TRUE(run.root());
  auto* sky = run.host()->childAs<stage::Clip>("cielo");
  ASSERT_TRUE(sky);
  for (int i = 0; i < 10; ++i) {
    run.tapLayer();
    run.settle();
    // The tenth tap (i = 9) brings the host to frame 11, where the sky runs from its stop on 1 to
    // its stop on 30.
    EXPECT_EQ(sky->currentFrame(), i < 9 ? 1 : 30);
  }
  run.advance(4);
  ASSERT_EQ(run.host()->currentFrame(), 15);
  EXPECT_EQ(sky->currentFrame(), 1);  // dusk gave way to day again
}
}  // namespace
