/*
 * Plays the animal game in a headless app by dragging from the centre of an animal to a house
 * area, then waiting out the glides and fades on the app's clock. Positions, scales and frames are
 * compared with the tables in the header, and the progress is read through the counters of the
 * root. The cases go from the table lookup and single drops to a finished scene, a full round of
 * seven scenes, and closing and opening again.
 */
#include "activities/page3/casitas/casitas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using casitas::kAnimals;
using casitas::kScenes;
using stage::Clip;
using stage::DisplayObject;

TEST(CasitasDonde, EveryCountPicksTheRowOfItsScene) {
  // 1..3 is scene 1, 4..6 scene 2 ... 19..21 scene 7, and nothing beyond it.
  for (int n = 1; n <= 24; ++n) {
    int scene = std::min((n - 1) / 3, kScenes - 1);
    // Both sides are addresses, so this checks that the very row is picked, not equal numbers. A
    // count of 4 gives (4 - 1) / 3 = 1, the second row; 22 would give 7 and is held at 6.
    EXPECT_EQ(casitas::donde(n), casitas::kDonde[scene]) << "numTotal " << n;
  }
  EXPECT_DOUBLE_EQ(casitas::donde(6)[2].x, 815);
  EXPECT_DOUBLE_EQ(casitas::donde(4)[2].scale, 0.29);
  EXPECT_DOUBLE_EQ(casitas::donde(19)[0].x, 436);
  EXPECT_DOUBLE_EQ(casitas::donde(21)[2].scale, 0.53);
}

class Casitas : public ::testing::Test {
 protected:
  void SetUp() override {
    root = app.open("casitas");
    ASSERT_TRUE(root);
    ASSERT_TRUE(app.tapOn("instrucciones"));
    app.tick();
  }

  // Looked up anew on every call, since a later scene brings fresh animals and a kept pointer
  // would go stale.
  Clip* animal(int k) {
    auto* box = root->childAs<stage::Container>("contenedor");
    return box ? box->childAs<Clip>("animal" + std::to_string(k)) : nullptr;
  }
  DisplayObject* area(int k) { return root->childByName("clip" + std::to_string(k)); }
  Clip* mal() { return root->childAs<Clip>("mal"); }
  casitas::Counters counts() { return casitas::counters(*root); }

  // Pressing at the centre of the bounds makes the centre of the animal end up on the target,
  // wherever its origin lies.
  void dragTo(Clip* a, stage::Point to) {
    auto from = a->stageBounds().centre();
    app.drag(from.x, from.y, to.x, to.y, 6);
  }
  void home(int k) {
    Clip* a = animal(k);
    ASSERT_TRUE(a);
    dragTo(a, area(k)->stageBounds().centre());
  }
  // Right drops of the three animals in the given order, then the pause and fade.
  void playScene(std::vector<int> order = {1, 2, 3}) {
    for (int k : order) home(k);
    // Long enough for the 3 second delay of the fades and the fade after it, whose end moves the
    // root to the next scene.
    app.waitMs(4200);
  }
  bool malPlayed() { return mal()->playing() && mal()->currentFrame() > 1; }
  int malSounds() {
    int n = 0;
    for (const auto& c : app.rt().channels()) n += c->sound() == "Mal";
    return n;
  }
  // Scale and frame matter as much as the place: an animal that went home is shrunk and stands on
  // frame 2.
  void expectAtStart(int k) {
    Clip* a = animal(k);
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->x(), casitas::kStart[k - 1].x, 0.01) << "animal" << k;
    EXPECT_NEAR(a->y(), casitas::kStart[k - 1].y, 0.01) << "animal" << k;
    EXPECT_NEAR(a->scaleX(), 1, 0.01) << "animal" << k;
    EXPECT_EQ(a->currentFrame(), 1);
    EXPECT_TRUE(a->reallyVisible());
  }

  headless::TestApp app;
  Clip* root = nullptr;
};

TEST_F(Casitas, WrongDropsGoBackWithMalAndCountNothing) {
  struct Case {
    const char* what;
    int animal;
    int onto;  // house area to drop on; 0: the middle of the empty meadow
  };
  const Case cases[] = {
      {"animal1 on house 2", 1, 2},    {"animal1 on house 3", 1, 3},
      {"animal2 on house 1", 2, 1},    {"animal2 on house 3", 2, 3},
      {"animal3 on house 1", 3, 1},    {"animal3 on house 2", 3, 2},
      {"animal1 on the meadow", 1, 0}, {"animal3 on the meadow", 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the cross back at rest, or the playing left from the case before could pass for this
    // one.
    mal()->gotoAndStop(1);
    Clip* a = animal(c.animal);
    stage::Point to = c.onto ? area(c.onto)->stageBounds().centre() : stage::Point{480, 330};
    // Dropped on another house, its bounding box must miss its own house area.
    dragTo(a, to);
    EXPECT_TRUE(malPlayed());
    EXPECT_EQ(malSounds(), 1);
    EXPECT_EQ(counts().numTotal, 0);
    EXPECT_EQ(counts().siguiente, 0);
    // Halfway through the 0.5 second glide; the next wait brings the total to 550 ms, just past
    // its end.
    app.waitMs(250);
    EXPECT_GT(std::abs(a->y() - casitas::kStart[c.animal - 1].y), 1) << "glides, not jumps";
    app.waitMs(300);
    expectAtStart(c.animal);
    app.waitMs(1000);  // the sound plays out before the next case
  }
}

// The press starts a drag and the release ends it on the spot, where the animal does not touch its
// own house area, so it counts as a miss.
TEST_F(Casitas, ATapWithoutMovingIsAWrongDrop) {
  auto c = animal(2)->stageBounds().centre();
  app.tap(c.x, c.y);
  EXPECT_TRUE(malPlayed());
  EXPECT_EQ(counts().numTotal, 0);
  app.waitMs(600);
  expectAtStart(2);
  // It can be tried again at once: the next drop is right.
  home(2);
  EXPECT_EQ(counts().numTotal, 1);
}

// The release lands on the control drawn there instead of the animal, so the listener on the root
// has to end the drag.
TEST_F(Casitas, ADropOnTheBackControlEndsTheDragAndDoesNotClose) {
  bool done = false;
  root->on(stage::ev::complete, [&](stage::Event&) { done = true; });
  auto back = root->childByName("volver")->stageBounds().centre();
  dragTo(animal(1), back);
  EXPECT_FALSE(done);
  EXPECT_EQ(app.rt().dragged(), nullptr);
  EXPECT_TRUE(malPlayed());
  app.waitMs(600);
  expectAtStart(1);
}

TEST_F(Casitas, AnAnimalCaughtWhileItGlidesBackFollowsTheFinger) {
  dragTo(animal(1), {480, 300});
  app.waitMs(200);
  auto c = animal(1)->stageBounds().centre();
  app.press(c.x, c.y);
  const double grabbedAt = animal(1)->y();
  app.move(c.x + 10, c.y - 100);
  // By now the glide would have been over and the animal back at y 430; it follows the finger only
  // because the press killed that tween.
  app.waitMs(400);
  EXPECT_NEAR(animal(1)->y(), grabbedAt - 100, 0.01);
  app.release(c.x + 10, c.y - 100);
}

TEST_F(Casitas, ARightDropSettlesTheAnimalShrunkAndUntouchable) {
  mal()->gotoAndStop(1);
  home(1);
  EXPECT_FALSE(malPlayed());
  EXPECT_EQ(counts().siguiente, 1);
  EXPECT_EQ(counts().numTotal, 1);
  app.waitMs(600);
  Clip* a = animal(1);
  EXPECT_NEAR(a->x(), 772, 0.01);
  EXPECT_NEAR(a->y(), 132, 0.01);
  EXPECT_NEAR(a->scaleX(), 0.55, 0.01);
  EXPECT_NEAR(a->scaleY(), 0.55, 0.01);
  EXPECT_EQ(a->currentFrame(), 2);
  // Home for good: a drag from it moves nothing.
  dragTo(a, {180, 430});
  EXPECT_NEAR(a->x(), 772, 0.01);
  EXPECT_EQ(counts().numTotal, 1);
}

TEST_F(Casitas, InSceneTwoAnimalThreeSettlesAtItsPlaceWhateverTheOrder) {
  for (auto order : std::vector<std::vector<int>>{{3, 1, 2}, {1, 2, 3}}) {
    app.close();
    root = app.open("casitas");
    ASSERT_TRUE(app.tapOn("instrucciones"));
    playScene();
    ASSERT_EQ(root->currentFrame(), 2);
    for (int k : order) home(k);
    app.waitMs(600);
    // Dropped first, animal 3 is counted as 4, dropped last as 6; (4 - 1) / 3 and (6 - 1) / 3 are
    // both 1, so the second row applies either way.
    EXPECT_NEAR(animal(3)->x(), 815, 0.01);
    EXPECT_NEAR(animal(3)->y(), 180, 0.01);
    EXPECT_NEAR(animal(3)->scaleX(), 0.29, 0.01);
  }
}

TEST_F(Casitas, ACompleteSceneRestsFourSecondsThenTheNextComes) {
  home(1);
  home(2);
  home(3);
  // The scene count is cleared at the third drop, before the fades, while the round count goes on
  // to pick later rows.
  EXPECT_EQ(counts().siguiente, 0);
  EXPECT_EQ(counts().numTotal, 3);
  app.waitMs(2000);
  // Nothing can be moved meanwhile.
  for (int k = 1; k <= kAnimals; ++k) {
    auto before = animal(k)->x();
    dragTo(animal(k), {480, 430});
    EXPECT_NEAR(animal(k)->x(), before, 0.01);
  }
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_NEAR(root->childByName("nido2")->alpha(), 1, 0.01);
  // The two waits make 2900 ms, and the time taken by the drags above carries the clock past the 3
  // second delay.
  app.waitMs(900);  // inside the fade
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_LT(animal(2)->alpha(), 0.9);
  EXPECT_NEAR(area(2)->alpha(), 1, 0.01) << "house areas are not faded";
  app.waitMs(900);
  EXPECT_EQ(root->currentFrame(), 2);
  for (int k = 1; k <= kAnimals; ++k) expectAtStart(k);
}

TEST_F(Casitas, TwentyOneDropsLeadBackToSceneOneAndTheRoundStartsAgain) {
  // A mark on this one clip, looked for after the round to tell a new animal from the old one put
  // back.
  animal(1)->var("first round") = true;
  int done = 0;
  root->on(stage::ev::complete, [&](stage::Event&) { ++done; });
  for (int scene = 1; scene <= kScenes; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    ASSERT_EQ(root->currentFrame(), scene);
    EXPECT_FALSE(root->playing());
    for (int k = 1; k <= kAnimals; ++k) expectAtStart(k);
    for (int k = 1; k <= kAnimals; ++k) home(k);
    EXPECT_EQ(counts().numTotal, scene * 3);
    app.waitMs(600);
    for (int k = 1; k <= kAnimals; ++k) {
      const auto& s = casitas::kDonde[scene - 1][k - 1];
      EXPECT_NEAR(animal(k)->x(), s.x, 0.01);
      EXPECT_NEAR(animal(k)->scaleX(), s.scale, 0.01);
    }
    // With the 600 ms above this makes the same 4200 ms as playScene. After scene 7 the count is
    // 21, equal to kCycle, so the root goes to frame 1 instead of on.
    app.waitMs(3600);
  }
  // Round two: frame 1 again, its script ran again, fresh animals that play.
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_FALSE(root->playing());
  EXPECT_EQ(counts().numTotal, 0);
  EXPECT_EQ(counts().siguiente, 0);
  EXPECT_EQ(animal(1)->findVar("first round"), nullptr) << "a fresh animal";
  for (int k = 1; k <= kAnimals; ++k) expectAtStart(k);
  EXPECT_NEAR(root->childByName("nido01")->alpha(), 1, 0.01);
  home(2);
  EXPECT_EQ(counts().numTotal, 1);
  app.waitMs(600);
  EXPECT_NEAR(animal(2)->x(), 147, 0.01);
  playScene({1, 3});
  EXPECT_EQ(root->currentFrame(), 2);
  // The back control still raises the done signal exactly once.
  ASSERT_TRUE(app.tapOn("volver"));
  // The frame 1 script has run twice by now; wiring the control on both runs would give 2 here.
  EXPECT_EQ(done, 1);
}

TEST_F(Casitas, ADraggedAnimalIsDrawnOverItsNeighbours) {
  auto* box = root->childAs<stage::Container>("contenedor");
  auto c = animal(1)->stageBounds().centre();
  app.press(c.x, c.y);
  app.move(c.x + 200, c.y - 40);
  EXPECT_EQ(box->childIndex(animal(1)), box->numChildren() - 1);
  // It waits at x 180 and the finger went 200 to the right, so it must be at 380.
  EXPECT_NEAR(animal(1)->x(), 380, 0.01);
  app.release(c.x + 200, c.y - 40);
}

TEST_F(Casitas, BackClosesAndNothingIsLeft) {
  // Leaves the settling tween and the sound just started, so the close has something under way to
  // clear.
  home(1);
  shell::testing::expectBackClosesAndLeavesNothing(app, *root);
  // Opened again it starts at scene 1 with its overlay.
  root = app.open("casitas");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->currentFrame(), 1);
  // The game is kept in a variable of its root, so a new root starts counting from zero.
  EXPECT_EQ(casitas::counters(*root).numTotal, 0);
  EXPECT_NEAR(root->childByName("instrucciones")->x(), 0, 0.01);
}

}  // namespace
