/*
 * Checks the dog strip's wrap in both directions and the one dog that plays in three steps. SetUp
 * also taps the overlay away, so the tests can tap the dogs directly.
 */
#include <gtest/gtest.h>

#include "headless/testing.h"
#include "shell/tapscene/gallery.h"

namespace {

TEST(PerritosArt, StripMatchesTheTable) {
  headless::TestApp app;
  std::string error;
  auto lib = app.rt().loadPackageNow("perritos", &error);
  ASSERT_TRUE(lib) << error;
  EXPECT_EQ(gallery::check(*gallery::findGallery("perritos"), *lib), std::vector<std::string>{});
}

class Perritos : public ::testing::Test {
 protected:
  void SetUp() override {
    root = app.open("perritos");
    ASSERT_TRUE(root);
    strip = root->childAs<stage::Clip>("gallery_items");
    ASSERT_TRUE(strip);
    app.tick();
    app.tapOn("instrucciones");
  }
  void swipeAndRest(int dx) {
    // One tick more than the ten of a slide, so that a jump at either end is over as well.
    app.rt().swipe(dx, 0, 480, 300);
    app.tick(11);
  }
  headless::TestApp app;
  stage::Clip* root = nullptr;
  stage::Clip* strip = nullptr;
};

TEST_F(Perritos, WrapsOntoItems11And2) {
  EXPECT_DOUBLE_EQ(strip->x(), -9120);
  EXPECT_EQ(gallery::currentItem(*root), 11);
  // The slide ends on -10080, past the limit of -10078, and jumps to -480. The way back ends on
  // 480, past 477, and jumps to -9120.
  swipeAndRest(-1);
  EXPECT_DOUBLE_EQ(strip->x(), -480);
  EXPECT_EQ(gallery::currentItem(*root), 2);
  swipeAndRest(+1);
  EXPECT_DOUBLE_EQ(strip->x(), -9120);
  EXPECT_EQ(gallery::currentItem(*root), 11);
}

// Three taps, three steps; the face changes on 104 and changes back on 114.
TEST_F(Perritos, TheDogWithAFacePlaysInThreeSteps) {
  swipeAndRest(-1);
  swipeAndRest(-1);  // item 3
  ASSERT_DOUBLE_EQ(strip->x(), -1440);
  auto* dog = strip->childAs<stage::Clip>("perro3")->childAs<stage::Clip>("animal");
  ASSERT_TRUE(dog);
  auto* face = dog->childAs<stage::Clip>("cara");
  ASSERT_TRUE(face);
  app.tap(480, 330);
  // More than the 71 ticks needed, which shows that the dog holds on 72.
  app.tick(100);
  EXPECT_EQ(dog->currentFrame(), 72);
  app.tap(480, 330);
  app.tick(32);  // frame 104
  EXPECT_EQ(face->currentFrame(), 2);
  app.tick(10);  // frame 114
  EXPECT_EQ(face->currentFrame(), 1);
  app.tick(60);
  EXPECT_EQ(dog->currentFrame(), 144);
  app.tap(480, 330);
  // The table has no step after 114, so the dog runs from 144 to its end and round to frame 1,
  // where it stops.
  app.tick(200);
  EXPECT_EQ(dog->currentFrame(), 1);
  EXPECT_FALSE(dog->playing());
}
}  // namespace
