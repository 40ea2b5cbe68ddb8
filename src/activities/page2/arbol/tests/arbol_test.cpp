/*
 * Opens the tree activity in a headless app and checks which animals play as the picture moves.
 * The fixture taps the overlay away and keeps the picture; its helpers put the animals to rest,
 * set a height and collect the names that are playing. The drag tests send presses, moves and
 * releases instead, and compare the picture's position with the limits in arbol.h. Animals start
 * on pointer moves, so setting y alone proves nothing until a move follows.
 */
#include "activities/page2/arbol/arbol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/testing.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;

class Tree : public ::testing::Test {
 protected:
  headless::TestApp app;
  Clip* root = nullptr;
  // Owned by the activity, as root is; both are plain pointers filled in by SetUp.
  stage::Container* todo = nullptr;

  void SetUp() override {
    root = app.open("arbol");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(app.tapOn("instrucciones"));
    todo = root->childAs<stage::Container>("todo");
    ASSERT_NE(todo, nullptr);
  }

  // Null when the picture has no such child. The helpers below use the result unchecked, so a
  // missing animal is reported properly just by the first test.
  Clip* animal(const std::string& name) { return todo->childAs<Clip>(name); }
  // Every animal back on its first frame, stopped.
  void rest() {
    for (const auto& w : arbol::kWindows) animal(w.animal)->gotoAndStop(1);
  }
  // Names come out in the order of kWindows, which matters when the result is compared with an
  // expected list.
  std::vector<std::string> playing() {
    std::vector<std::string> out;
    for (const auto& w : arbol::kWindows)
      if (animal(w.animal)->playing()) out.push_back(w.animal);
    return out;
  }
  // The picture put at y, then a pointer move with no press.
  std::vector<std::string> playsAt(double y) {
    // Resting comes first, since an animal started at an earlier height would still be playing and
    // be counted at this one.
    rest();
    todo->setY(y);
    app.move(600, 300);
    app.move(610, 300);
    return playing();
  }
};

TEST_F(Tree, EveryAnimalIsThereAndRests) {
  for (const auto& w : arbol::kWindows) {
    ASSERT_NE(animal(w.animal), nullptr) << w.animal;
    EXPECT_FALSE(animal(w.animal)->playing()) << w.animal;
    // A clip of a single frame could not show a run, so the playing checks would mean little for
    // it.
    EXPECT_GT(animal(w.animal)->totalFrames(), 1) << w.animal << " has an animation";
  }
  EXPECT_DOUBLE_EQ(todo->x(), 480);
}

// Bounds are exclusive: the edges themselves play nothing.
TEST_F(Tree, WindowEdges) {
  using V = std::vector<std::string>;
  struct Case {
    double y;
    V plays;
  };
  // Heights on, just inside and between the bounds. For topo, -220 and -180 give nothing while
  // -219 and -181 play it; 3490 is the lowest the picture can go, past the last window.
  const Case cases[] = {
      {-440, {"lombriz"}},
      {-400.5, {"lombriz"}},
      {-400, {}},
      {-220, {}},
      {-219, {"topo"}},
      {-181, {"topo"}},
      {-180, {}},
      {0, {}},
      {90, {}},
      {110, {"perro"}},
      {130, {}},
      {465, {}},
      {470, {"pajaro"}},
      {505, {}},
      {750, {"abejas"}},
      {770, {}},
      {1160, {"mono"}},
      {1180, {}},
      {1461, {"murcielago"}},
      {1500, {}},
      {1735, {}},
      {1774, {"carpintero"}},
      {2100, {"ardilla"}},
      {2130, {}},
      {2365, {}},
      {2400, {"buho"}},
      {3410, {}},
      {3449, {"condor"}},
      {3450, {}},
      {3490, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(playsAt(c.y), c.plays) << "y " << c.y;
}

TEST_F(Tree, DragStaysInItsColumn) {
  // Finger strokes down and sideways, many times: x stays, y stops at the top limit.
  auto stroke = [&](double x0, double y0, double x1, double y1) {
    app.press(x0, y0);
    // Eight small steps with a tick after each, so the drag is followed along the way and not just
    // at its end.
    for (int i = 1; i <= 8; ++i) {
      app.move(x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8);
      app.tick();
    }
    app.release(x1, y1);
  };
  // Twelve strokes of 500 ask for 6000 downwards, more than the whole range of 3930, so y must end
  // at -440 + 3930 = 3490. The fourteen strokes back ask for 7000 and end at -440.
  for (int n = 0; n < 12; ++n) stroke(200, 20, 700, 520);
  EXPECT_DOUBLE_EQ(todo->x(), arbol::kX);
  EXPECT_DOUBLE_EQ(todo->y(), arbol::kTop + arbol::kHeight);
  for (int n = 0; n < 14; ++n) stroke(800, 520, 100, 20);
  EXPECT_DOUBLE_EQ(todo->x(), arbol::kX);
  EXPECT_DOUBLE_EQ(todo->y(), arbol::kTop);
  EXPECT_TRUE(animal("lombriz")->playing()) << "the earthworm plays at the bottom";
  EXPECT_EQ(app.rt().dragged(), nullptr);
  // Released: moves no longer drag it.
  app.move(100, 500);
  EXPECT_DOUBLE_EQ(todo->y(), arbol::kTop);
}

TEST_F(Tree, DragKeepsTheGrabOffset) {
  app.press(480, 200);
  app.move(480, 300);
  app.move(480, 320);
  // The picture starts at y 0 and the finger goes from 200 to 320, so y is 120, inside the dog's
  // window of 90 to 130. A drag that snapped the picture to the finger would give another value.
  EXPECT_DOUBLE_EQ(todo->y(), 120);
  EXPECT_TRUE(animal("perro")->playing()) << "the move that brought the dog's window played it";
  app.release(480, 320);
}

TEST_F(Tree, ReleaseAnywhereEndsTheDrag) {
  app.press(480, 300);
  app.move(480, 350);
  // Over the back control: still the activity.
  auto c = root->childByName("volver")->stageBounds().centre();
  // The release listener sits on the root, so letting go over another child still ends the drag.
  app.release(c.x, c.y);
  EXPECT_EQ(app.rt().dragged(), nullptr);
}

TEST_F(Tree, MovingWithoutPressingPlaysWhatIsThere) {
  rest();
  todo->setY(1170);
  app.move(200, 100);
  EXPECT_EQ(playing(), std::vector<std::string>{"mono"});
  EXPECT_DOUBLE_EQ(todo->y(), 1170) << "a plain move does not drag";
}

TEST_F(Tree, PlayingAnimalGoesOnUndisturbed) {
  todo->setY(2100);
  app.move(300, 300);
  app.tick(5);
  int frame = animal("ardilla")->currentFrame();
  // The squirrel's window still holds 2100, so this move calls play again on a running clip; that
  // must not send it back to frame 1.
  app.move(310, 300);
  EXPECT_EQ(animal("ardilla")->currentFrame(), frame);
  // No moves are sent during the wait, so nothing can start the squirrel a second time after its
  // run.
  app.waitMs(3000);
  EXPECT_FALSE(animal("ardilla")->playing()) << "one run, then it rests again";
  EXPECT_EQ(animal("ardilla")->currentFrame(), 1);
}

}  // namespace
