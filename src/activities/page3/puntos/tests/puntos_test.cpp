#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::DisplayObject;

class Dots : public ::testing::Test {
 protected:
  headless::TestApp app;
  Clip* root = nullptr;
  Clip* todo = nullptr;

  void open(int n) {
    app.close();
    root = app.open("puntos" + std::to_string(n));
    ASSERT_NE(root, nullptr);
    todo = root->childAs<Clip>("todo");
    ASSERT_NE(todo, nullptr);
  }
  DisplayObject* nro() { return todo->childByName("nro"); }
  void tapNro() {
    auto c = nro()->stageBounds().centre();
    app.tap(c.x, c.y);
  }
  // The numbered dot shown at stage point p, if any: its text.
  std::string dotAt(stage::Point p) {
    for (const auto& c : todo->children())
      if (auto* t = dynamic_cast<stage::TextField*>(c.get()))
        if (t->stageBounds().contains(p)) return t->text();
    return "";
  }
  // The finished animal is told from smaller art by its width; null until the last stop shows it.
  DisplayObject* animal() {
    for (const auto& c : todo->children())
      if (c->kind() == "Art" && c->stageBounds().width() > 300) return c.get();
    return nullptr;
  }
};

TEST_F(Dots, EveryPictureAdvancesDotByDotOnlyOnNro) {
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("puntos" + std::to_string(n));
    open(n);
    const auto& stops = todo->symbol()->stops;
    // With 13 stops there are 12 dots: dot 1 waits at stops[0], and tapping dot 12 leads to
    // stops[12].
    const int dots = int(stops.size()) - 1;  // the last stop is the finished animal
    ASSERT_GE(dots, 12);
    DisplayObject* first = nro();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(todo->currentFrame(), 1);
    EXPECT_FALSE(todo->playing());
    EXPECT_EQ(animal(), nullptr);
    for (int d = 1; d <= dots; ++d) {
      SCOPED_TRACE("dot " + std::to_string(d));
      ASSERT_EQ(nro(), first) << "one and the same object on every frame";
      EXPECT_EQ(dotAt(nro()->stageBounds().centre()), std::to_string(d));
      // a tap away from the dot does nothing
      auto c = nro()->stageBounds().centre();
      // Steps 120 towards the middle: from 300 to 420, from 500 to 380.
      app.tap(c.x < 400 ? c.x + 120 : c.x - 120, c.y);
      app.tick(10);
      EXPECT_EQ(todo->currentFrame(), stops[d - 1]);
      tapNro();
      app.tick(1);
      // Must not carry the timeline past the next stop.
      tapNro();  // while it runs on: no change
      app.tick(40);
      EXPECT_EQ(todo->currentFrame(), stops[d]);
      EXPECT_FALSE(todo->playing());
    }
    ASSERT_NE(animal(), nullptr) << "the finished animal is coloured in";
    EXPECT_EQ(animal()->alpha(), 1);
    EXPECT_FALSE(nro()->hitTestObject(*root->childByName("papel"))) << "no dot left to touch";
    app.tick(60);
    EXPECT_EQ(todo->currentFrame(), stops[dots]);
  }
}

TEST_F(Dots, PictureButtonsSwitchByReplacement) {
  for (int n = 1; n <= 6; ++n) {
    open(n);
    // The target is three pictures further on, wrapping round: 1 gives 4, 5 gives 2, 6 gives 3. It
    // never equals n, whose own button is inert.
    shell::testing::expectButtonsSwitchByReplacement(
        app, *root, "puntos", n, (n + 2) % 6 + 1,
        [&] {
          tapNro();
          app.tick(2);  // half drawn, still running on
        },
        [](Clip& fresh) { EXPECT_EQ(fresh.childAs<Clip>("todo")->currentFrame(), 1); });
  }
}

TEST_F(Dots, ShellStartsAtTheFirstPicture) {
  root = app.open("puntos");
  ASSERT_NE(root, nullptr);
  app.tick(3);
  EXPECT_NE(app.find("puntos1"), nullptr);
  ASSERT_TRUE(app.tapOn("volver"));
  EXPECT_TRUE(app.rt().channels().empty());
}

}  // namespace
