/*
 * Plays the shape-and-lock activity in a headless app: tests drag shapes with simulated pointer
 * input, then read frames and positions from the live clips. The fixture stores the root and the
 * shape container, but looks up the scene clip, its panel and the locks at each use, because a
 * scene change replaces them. Most drop tests first let the scene come to rest at kWaitFrame, then
 * set the panel to a look with the lock they need, and only then drag. Homes and lock names are
 * taken from kShapeTable.
 */
#include "activities/page3/liberados/liberados.h"

#include <gtest/gtest.h>

#include <string>

#include "headless/testing.h"
#include "shell/azar.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using liberados::kShapes;
using liberados::kShapeTable;
using stage::Clip;
using stage::DisplayObject;

class Liberados : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(openAgain()); }

  // Closes first, so a test can call it in a loop and get a fresh activity each time. The tap
  // takes the instructions overlay off the stage, as it lies on top of the shapes. The result is
  // false if the activity, its container or the tap fails.
  bool openAgain() {
    app.close();
    root = app.open("liberados");
    if (!root) return false;
    box = root->childAs<stage::Container>("contenedor");
    return box && app.tapOn("instrucciones");
  }

  Clip* todo() { return root->childAs<Clip>("todo"); }
  Clip* panel() { return todo() ? todo()->childAs<Clip>("jaula") : nullptr; }
  Clip* shape(int i) { return box->childAs<Clip>(kShapeTable[i].name); }
  // Null when the panel's present look does not hold this lock; showLookWith searches by that.
  Clip* lock(int i) { return panel() ? panel()->childAs<Clip>(kShapeTable[i].lock) : nullptr; }
  Clip* mal() { return root->childAs<Clip>("mal"); }
  // Frame 1 is the resting frame. Tests put the clip back there before a drop, or a run left over
  // from an earlier drop would count.
  bool malPlayed() { return mal()->playing() && mal()->currentFrame() > 1; }

  // A look of the panel that holds the lock of shape i (and shows it). Not
  // look 1: going back to frame 1 runs the panel's pick again.
  int showLookWith(int i) {
    for (int f = 2; f <= liberados::kLooks; ++f) {
      panel()->gotoAndStop(f);
      if (lock(i)) return f;
    }
    // No clip has a frame 0, so callers check for a result above 0.
    return 0;
  }
  int shapeIndex(const std::string& name) {
    for (int i = 0; i < kShapes; ++i)
      if (name == kShapeTable[i].name) return i;
    // Must not be used as an index; the names passed in this file are all in the table.
    return -1;
  }
  void dropAt(int i, stage::Point to, int moves = 4) {
    // Grabs the shape at the centre of its present bounds, so it need not be at home. Each of the
    // `moves` steps also lets the scene advance a frame, which some tests count on.
    auto from = shape(i)->stageBounds().centre();
    app.drag(from.x, from.y, to.x, to.y, moves);
  }
  void dropOn(int i, DisplayObject* target, int moves = 4) {
    dropAt(i, target->stageBounds().centre(), moves);
  }
  void expectHome(int i) {
    EXPECT_NEAR(shape(i)->x(), kShapeTable[i].x, 0.01) << kShapeTable[i].name;
    EXPECT_NEAR(shape(i)->y(), kShapeTable[i].y, 0.01) << kShapeTable[i].name;
  }
  void waitTillResting() {
    // The limit of 40 ticks keeps a scene that does not stop from hanging the test.
    for (int n = 0; n < 40 && todo()->playing(); ++n) app.tick();
  }

  headless::TestApp app;
  Clip* root = nullptr;
  stage::Container* box = nullptr;
};

TEST_F(Liberados, StartBuildsTheColumnAndLaysTheOverlayOnTop) {
  app.close();
  root = app.open("liberados");
  ASSERT_TRUE(root);
  box = root->childAs<stage::Container>("contenedor");
  auto* overlay = root->childByName("instrucciones");
  ASSERT_TRUE(overlay);
  EXPECT_EQ(root->childIndex(overlay), root->numChildren() - 1);
  EXPECT_NEAR(overlay->x(), 0, 0.01);
  EXPECT_NEAR(overlay->y(), 0, 0.01);
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_FALSE(root->playing());
  // The eight shapes in table order, last on top, each at home.
  int seen = 0;
  for (const auto& c : box->children()) {
    // `seen` advances only at the next name expected, so it reaches 8 only if the shapes come in
    // table order. Other children in between are passed over.
    if (seen < kShapes && c->name() == kShapeTable[seen].name) ++seen;
  }
  EXPECT_EQ(seen, kShapes);
  for (int i = 0; i < kShapes; ++i) expectHome(i);
  // Its first tap moves it off the stage, and only that.
  ASSERT_TRUE(app.tapOn("instrucciones"));
  EXPECT_NEAR(overlay->x(), 5000, 0.01);
  EXPECT_NEAR(overlay->y(), 0, 0.01);
}

TEST_F(Liberados, EveryRightDropOpensItsLockAndSetsTheAnimalsFree) {
  for (int i = 0; i < kShapes; ++i) {
    SCOPED_TRACE(kShapeTable[i].name);
    // A fresh scene for each shape, since the right drop before has set the last one going.
    ASSERT_TRUE(openAgain());
    waitTillResting();
    ASSERT_EQ(todo()->currentFrame(), liberados::kWaitFrame);
    ASSERT_GT(showLookWith(i), 0);
    // With the clip back on frame 1, malPlayed below can only report a run started by this drop.
    mal()->gotoAndStop(1);
    dropOn(i, lock(i));
    expectHome(i);  // at once, no glide
    EXPECT_EQ(lock(i)->currentFrame(), 2);
    EXPECT_FALSE(malPlayed());
    app.tick();
    EXPECT_TRUE(todo()->playing());
    EXPECT_EQ(todo()->currentFrame(), liberados::kWaitFrame + 1);
    app.tick(40);
    EXPECT_EQ(lock(i)->currentFrame(), 2) << "stays open";
  }
}

TEST_F(Liberados, AWrongShapeGlidesHomeWithMal) {
  waitTillResting();
  int look = showLookWith(shapeIndex("circulo"));
  ASSERT_GT(look, 0);
  const int square = shapeIndex("cuadrado");
  const int star = shapeIndex("estrella");
  struct Case {
    const char* what;
    int shape;
    stage::Point to;
  };
  // The pointer stays good for the whole test: without a right drop the scene does not move on,
  // and the look is not changed again.
  Clip* circleLock = lock(shapeIndex("circulo"));
  const auto onCircle = circleLock->stageBounds().centre();
  const Case cases[] = {
      {"a square on the circle's lock", square, onCircle},
      {"a star on the circle's lock", star, onCircle},
      {"a square on the grass", square, {420, 525}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mal()->gotoAndStop(1);
    dropAt(c.shape, c.to);
    EXPECT_TRUE(malPlayed());
    EXPECT_EQ(circleLock->currentFrame(), 1);
    // The two waits enclose the end of the glide: the shape is still more than 1 unit from home
    // after 250 ms and has arrived by 550 ms.
    app.waitMs(250);
    EXPECT_GT(std::abs(shape(c.shape)->x() - kShapeTable[c.shape].x), 1) << "glides, not jumps";
    app.waitMs(300);
    expectHome(c.shape);
    EXPECT_FALSE(todo()->playing());
    EXPECT_EQ(todo()->currentFrame(), liberados::kWaitFrame);
  }
  // A shape whose lock the panel's look does not hold never matches.
  for (int i = 0; i < kShapes; ++i) {
    // Leaves out the shapes this look can match, among them the circle, which would open the very
    // lock used as the target.
    if (lock(i)) continue;
    mal()->gotoAndStop(1);
    dropOn(i, circleLock);
    EXPECT_TRUE(malPlayed()) << kShapeTable[i].name;
    app.waitMs(600);
    expectHome(i);
  }
  EXPECT_EQ(todo()->currentFrame(), liberados::kWaitFrame);
}

TEST_F(Liberados, ATapOnAShapeAtHomeIsAWrongDrop) {
  waitTillResting();
  // A tap is a press and release without a move, so the shape is dropped at its home in the
  // column, where no lock lies. Shape 3 is the pentagon.
  auto c = shape(3)->stageBounds().centre();
  app.tap(c.x, c.y);
  EXPECT_TRUE(malPlayed());
  expectHome(3);
  EXPECT_EQ(todo()->currentFrame(), liberados::kWaitFrame);
}

TEST_F(Liberados, ARightDropWhileTheSceneComesInOpensTheLockOnly) {
  ASSERT_LT(todo()->currentFrame(), liberados::kWaitFrame);
  const int circle = shapeIndex("circulo");
  // This look holds both locks the test needs, so the second drop can follow without a change of
  // panel.
  panel()->gotoAndStop(4);  // circle, star, square, moon
  ASSERT_TRUE(lock(circle));
  // Two moves instead of the usual four, so that the drag ends before the scene reaches frame 10;
  // the next check makes sure of it.
  dropOn(circle, lock(circle), 2);
  ASSERT_LT(todo()->currentFrame(), liberados::kWaitFrame);
  EXPECT_EQ(lock(circle)->currentFrame(), 2);
  expectHome(circle);
  // More than enough to reach frame 10. Had the early drop been remembered, the scene would have
  // run on past it.
  app.tick(30);
  EXPECT_EQ(todo()->currentFrame(), liberados::kWaitFrame);
  EXPECT_FALSE(todo()->playing());
  // It waits for another right drop.
  const int square = shapeIndex("cuadrado");
  dropOn(square, lock(square));
  app.tick();
  EXPECT_EQ(todo()->currentFrame(), liberados::kWaitFrame + 1);
}

TEST_F(Liberados, ScenesFollowOneAnotherAndNeverReturnToTheFirst) {
  Clip* square = shape(shapeIndex("cuadrado"));
  // frame 1 leads to frame 2, then 3 and 2 take turns.
  const int expected[] = {2, 3, 2, 3};
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE("scene change " + std::to_string(step + 1));
    waitTillResting();
    Clip* scene = todo();
    // A mark on this one clip object. The next scene must lack it, which tells a new clip from the
    // old one rewound; comparing addresses would not, as a new clip may get the old one's address.
    scene->var("old") = true;
    const int i = shapeIndex("triangulo");
    ASSERT_GT(showLookWith(i), 0);
    dropOn(i, lock(i));
    app.tick(20);
    // A second right drop while the animals go free neither restarts nor hurries it.
    const int j = shapeIndex("estrella");
    ASSERT_GT(showLookWith(j), 0);
    const int before = todo()->currentFrame();
    dropOn(j, lock(j));
    EXPECT_EQ(lock(j)->currentFrame(), 2);
    // The drag has four moves and takes four frames, and the scene must gain exactly those.
    EXPECT_EQ(todo()->currentFrame(), before + 4);
    // Goes one tick past the last scene frame. With `before` at 30 the drag leaves the scene at
    // 34, and 190 - 30 - 4 + 1 = 157 ticks carry it over 190 into the next root frame.
    app.tick(liberados::kSceneFrames - before - 4 + 1);
    EXPECT_EQ(root->currentFrame(), expected[step]);
    EXPECT_FALSE(root->playing());
    ASSERT_TRUE(todo());
    EXPECT_EQ(todo()->findVar("old"), nullptr) << "a new scene clip";
    EXPECT_LE(todo()->currentFrame(), liberados::kWaitFrame);
    // The same shapes, all at home again.
    EXPECT_EQ(shape(shapeIndex("cuadrado")), square);
    for (int k = 0; k < kShapes; ++k) expectHome(k);
  }
}

TEST_F(Liberados, ADraggedShapeIsDrawnOverTheOthers) {
  auto c = shape(0)->stageBounds().centre();
  app.press(c.x, c.y);
  // The shape follows the pointer by the same distance: 889 - 300 = 589. The order is read before
  // the release, while the drag is still on.
  app.move(c.x - 300, c.y + 100);
  EXPECT_EQ(box->childIndex(shape(0)), box->numChildren() - 1);
  EXPECT_NEAR(shape(0)->x(), 589, 0.01);
  app.release(c.x - 300, c.y + 100);
}

TEST_F(Liberados, TheFirstPanelDrawsItsLookWithAzar) {
  // The panel's pick is the first draw of a start.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // Seeded twice with the same value: the first time to read what the draw should give, the
    // second to let the opening make that same draw.
    app.rt().seed(seed);
    int want = int(shell::azar(app.rt().random(), 1, liberados::kLooks));
    app.rt().seed(seed);
    ASSERT_TRUE(openAgain());
    EXPECT_EQ(panel()->currentFrame(), want) << "seed " << seed;
  }
  // Over many panels on a seeded source: the end looks come half as often.
  app.rt().seed(42);
  // Looks run from 1 to 9, so index 0 stays unused.
  int count[10] = {};
  const int n = 3200;
  for (int k = 0; k < n; ++k) {
    // Creating the panel by itself already makes its pick, so no scene has to be opened.
    auto p = root->library()->create("Jaula");
    ASSERT_TRUE(p);
    ++count[p->currentFrame()];
  }
  for (int f = 1; f <= 9; ++f) {
    // The shares add up to one: 2/16 + 7/8. With 3200 panels looks 1 and 9 should come about 200
    // times and the others 400, so 160 to 240 and 320 to 480 pass.
    double want = (f == 1 || f == 9) ? n / 16.0 : n / 8.0;
    EXPECT_NEAR(count[f], want, want * 0.2) << "look " << f;
  }
}

TEST_F(Liberados, BackClosesAndNothingIsLeft) {
  shell::testing::expectBackClosesAndLeavesNothing(app, *root);
}

}  // namespace
