/*
 * Drives the animalitos strip headless and checks where it stands, which item is counted and which
 * clip plays. The fixture opens the activity and ticks once, so its tests start at -12000 on item
 * 14 with the overlay still up. A swipe at rest changes the counter at once, but the strip moves
 * only as ticks pass, so a test has to tick before it reads x.
 */
#include <gtest/gtest.h>

#include "headless/testing.h"
#include "shell/tapscene/gallery.h"

namespace {

class Animalitos : public ::testing::Test {
 protected:
  void SetUp() override {
    root = app.open("animalitos");
    ASSERT_TRUE(root);
    strip = root->childAs<stage::Clip>("gallery_items");
    ASSERT_TRUE(strip);
    app.tick();
  }
  void swipe(int dx, int dy = 0) { app.rt().swipe(dx, dy, 480, 300); }
  // Null when the strip has no such item or the item has no animal clip.
  stage::Clip* animal(const std::string& item) {
    auto* i = strip->childAs<stage::Clip>(item);
    return i ? i->childAs<stage::Clip>("animal") : nullptr;
  }
  int counter() { return gallery::currentItem(*root); }
  headless::TestApp app;
  stage::Clip* root = nullptr;
  stage::Clip* strip = nullptr;
};

TEST_F(Animalitos, StartsOnTheRepeatOfTheFirstItem) {
  EXPECT_DOUBLE_EQ(strip->x(), -12000);
  EXPECT_EQ(counter(), 14);
  EXPECT_EQ(gallery::totalItems(*root), 15);
}

// Has its own suite name because GoogleTest does not let TEST and TEST_F share one. Comparing with
// an empty list makes a failure print the mismatches.
TEST(AnimalitosArt, StripMatchesTheTable) {
  headless::TestApp app;
  std::string error;
  auto lib = app.rt().loadPackageNow("animalitos", &error);
  ASSERT_TRUE(lib) << error;
  EXPECT_EQ(gallery::check(*gallery::findGallery("animalitos"), *lib), std::vector<std::string>{});
}

// Each row: swipes from the start, then where the strip stands after they end.
struct Road {
  std::vector<int> swipes;
  double x;
  int counter;
};

TEST_F(Animalitos, SwipesSlideOneItemAndWrap) {
  const std::vector<Road> roads = {
      {{-1}, -480, 2},                               // to item 15, then the jump to item 2
      {{-1, -1}, -1440, 3}, {{-1, +1}, -12000, 14},  // back to item 1, then the jump to item 14
      {{+1}, -11040, 13},   {{+1, +1, -1}, -11040, 13},
  };
  for (const auto& road : roads) {
    // A new app for each row, so that no row starts where the last one ended.
    headless::TestApp fresh;
    auto* r = fresh.open("animalitos");
    ASSERT_TRUE(r);
    auto* s = r->childAs<stage::Clip>("gallery_items");
    fresh.tick();
    for (int d : road.swipes) {
      fresh.rt().swipe(d, 0, 480, 300);
      // Ten ticks finish the slide and the eleventh makes the jump, if there is one.
      fresh.tick(11);
    }
    EXPECT_DOUBLE_EQ(s->x(), road.x);
    EXPECT_EQ(gallery::currentItem(*r), road.counter);
    EXPECT_EQ(gallery::slideCounter(*r), 0);
  }
}

TEST_F(Animalitos, ASlideTakesTenTicksOf96) {
  swipe(-1);
  // The counter moves on with the swipe, before the strip has moved at all.
  EXPECT_EQ(counter(), 15);
  app.tick(3);
  EXPECT_DOUBLE_EQ(strip->x(), -12000 - 3 * 96);
  app.tick(7);
  EXPECT_DOUBLE_EQ(strip->x(), -12960);  // item 15 in view for one tick
  app.tick();
  EXPECT_DOUBLE_EQ(strip->x(), -480);
  EXPECT_EQ(counter(), 2);
}

TEST_F(Animalitos, ASwipeDuringASlideWaitsForItsTurn) {
  swipe(-1);
  app.tick(4);
  swipe(-1);
  EXPECT_EQ(counter(), 15);
  app.tick(6);
  EXPECT_DOUBLE_EQ(strip->x(), -12960);
  // The first of these ten ticks both jumps to -480 and starts the waiting slide: ten steps of 96
  // from there end on -1440.
  app.tick(10);
  EXPECT_DOUBLE_EQ(strip->x(), -1440);
  EXPECT_EQ(counter(), 3);
  app.tick(5);
  EXPECT_DOUBLE_EQ(strip->x(), -1440);
}

TEST_F(Animalitos, VerticalSwipesDoNothing) {
  swipe(0, -1);
  swipe(0, 1);
  app.tick(12);
  EXPECT_DOUBLE_EQ(strip->x(), -12000);
  EXPECT_EQ(counter(), 14);
}

TEST_F(Animalitos, SwipesWorkUnderTheOverlay) {
  // Nothing has tapped the overlay away yet, and the swipe still has to reach the strip.
  ASSERT_TRUE(root->childByName("instrucciones"));
  EXPECT_LT(root->childByName("instrucciones")->x(), 100);
  swipe(+1);
  app.tick(10);
  EXPECT_DOUBLE_EQ(strip->x(), -11040);
}

TEST_F(Animalitos, ATapPlaysTheAnimalInViewOnly) {
  app.tapOn("instrucciones");
  swipe(-1);
  // Ten ticks slide to -12960, the eleventh jumps to -480 and the last leaves the strip at rest,
  // which the tap needs in order to play the animal.
  app.tick(12);  // item 2, the cow
  ASSERT_DOUBLE_EQ(strip->x(), -480);
  app.tap(480, 330);
  app.tick();
  EXPECT_TRUE(animal("vaca")->playing());
}

TEST_F(Animalitos, ATapDuringASlideSetsTheAnimalBack) {
  app.tapOn("instrucciones");
  swipe(-1);
  app.tick(12);
  auto* cow = animal("vaca");
  app.tap(480, 330);
  app.tick(5);
  ASSERT_TRUE(cow->playing());
  swipe(-1);  // on to the sheep; the cow keeps playing
  app.tick(2);
  EXPECT_TRUE(cow->playing());
  app.tap(480, 330);  // the strip moves: whatever is under the finger resets
  // The target is the tap layer inside an item, so its parent is the item and the animal is found
  // from there.
  auto* i = app.rt().hitTarget({480, 330});
  ASSERT_TRUE(i);
  auto* item = i->parent() ? i->parent()->asClip() : nullptr;
  ASSERT_TRUE(item);
  auto* a = item->childAs<stage::Clip>("animal");
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->playing());
  EXPECT_EQ(a->currentFrame(), 1);
}
}  // namespace

namespace {
// The dismissed overlay's animated hand must never catch a tap meant for the
// gallery or its back control, whatever frame the hand was on.
TEST_F(Animalitos, NothingOfTheDismissedOverlayCatchesTaps) {
  app.tapOn("instrucciones");
  for (int i = 0; i < 90; ++i) {
    app.tick();
    auto* back = app.rt().hitTarget({58, 56});
    auto* layer = app.rt().hitTarget({480, 330});
    ASSERT_TRUE(back && layer);
    EXPECT_EQ(back->name(), "volver") << "tick " << i;
    EXPECT_EQ(layer->name(), "transp") << "tick " << i;
  }
}
}  // namespace
