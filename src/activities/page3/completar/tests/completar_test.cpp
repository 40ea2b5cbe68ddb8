/*
 * Drags the parts of the four pictures with simulated presses and checks where they stop, how they
 * are layered and that they can reach their homes. The fixture opens the picture given by the test
 * parameter and finds its `cosas` box, whose children are the parts. Expected homes come from the
 * art's JSON file, not from the program. A last test checks the drag area itself, without an app.
 */
#include "activities/page3/completar/completar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "headless/driver.h"
#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Container;
using stage::DisplayObject;

// Where each part belongs, as the art's generator wrote it down.
std::map<std::string, stage::Point> homes(int n) {
  // Read from the source tree, so the tests need the sources in place when they run.
  std::ifstream f(std::string(MENAGERIE_SOURCE_DIR) +
                  "/src/activities/page3/completar/art/completar.art.json");
  auto j = nlohmann::json::parse(f);
  std::map<std::string, stage::Point> out;
  // A picture without an entry yields an empty map, which the size check in
  // EveryPartGoesBackIntoThePicture turns into a failure.
  for (auto& [name, xy] : j["symbols"]["Completar" + std::to_string(n)]["_home"].items())
    out[name] = {xy[0].get<double>(), xy[1].get<double>()};
  return out;
}

class Completar : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    root = app.open("completar" + std::to_string(GetParam()));
    ASSERT_TRUE(root);
    cosas = root->childAs<Container>("cosas");
    ASSERT_TRUE(cosas);
    // The depth test needs a first and a last part that differ.
    ASSERT_GE(cosas->numChildren(), 2);
  }
  stage::Point centre(DisplayObject* o) { return o->stageBounds().centre(); }

  headless::TestApp app;
  stage::Clip* root = nullptr;
  Container* cosas = nullptr;
};

TEST_P(Completar, APartStopsAtEveryBoundAndFollowsAgainOnTheWayBack) {
  auto* part = cosas->childAt(0);
  const double x0 = part->x(), y0 = part->y();
  struct Case {
    const char* edge;
    double dx, dy;
    double x, y;  // where the registration point ends, NAN: unbounded on that axis
  } cases[] = {
      {"left", -2000, 0, -750, y0}, {"right", 2000, 0, 150, y0},        {"top", 0, -2000, x0, 0},
      {"bottom", 0, 2000, x0, 500}, {"corner", -2000, 2000, -750, 500},
  };
  for (const auto& c : cases) {
    part->setPosition(x0, y0);
    auto p = centre(part);
    app.press(p.x, p.y);
    ASSERT_EQ(app.rt().dragged(), part) << c.edge;
    // 2000 is more than the area's 900 by 500, so the pointer passes the bound from any start
    // inside it.
    app.move(p.x + c.dx, p.y + c.dy);
    EXPECT_DOUBLE_EQ(part->x(), c.x) << c.edge;
    EXPECT_DOUBLE_EQ(part->y(), c.y) << c.edge;
    // Back where it was grabbed: the part is under the finger again.
    app.move(p.x + 10, p.y + 10);
    EXPECT_DOUBLE_EQ(part->x(), x0 + 10) << c.edge;
    EXPECT_DOUBLE_EQ(part->y(), y0 + 10) << c.edge;
    app.release(p.x + 10, p.y + 10);
    EXPECT_FALSE(app.rt().dragged());
  }
}

TEST_P(Completar, PartsKeepTheirDepthAndStayWhereTheyAreLetGo) {
  std::vector<DisplayObject*> order;
  for (const auto& c : cosas->children()) order.push_back(c.get());
  auto* first = order.front();
  auto* last = order.back();
  // Both centres are taken before the drag, while the parts still lie at rest.
  auto from = centre(first), to = centre(last);
  app.press(from.x, from.y);
  app.move(to.x, to.y);
  app.tick();
  EXPECT_EQ(cosas->childIndex(first), 0);
  EXPECT_NE(app.rt().hitTarget(to), first);  // it passes under the others
  // Let go off every picture, outside the stage: the drag ends all the same.
  app.release(-40, -40);
  EXPECT_FALSE(app.rt().dragged());
  double x = first->x(), y = first->y();
  app.move(300, 300);
  app.tick(3);
  EXPECT_EQ(first->x(), x);
  EXPECT_EQ(first->y(), y);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(cosas->childAt(int(i)), order[i]);
}

TEST_P(Completar, EveryPartGoesBackIntoThePicture) {
  auto home = homes(GetParam());
  ASSERT_EQ(home.size(), size_t(cosas->numChildren()));
  for (auto& [name, where] : home) {
    auto* part = cosas->childByName(name);
    ASSERT_TRUE(part) << name;
    auto p = centre(part);
    // The grab point's offset from the registration point cancels out. A part at x 100 grabbed at
    // 130 with its home at 40 is dragged to 130 + 40 - 100 = 70, which moves it by -60, to 40.
    app.drag(p.x, p.y, p.x + where.x - part->x(), p.y + where.y - part->y(), 6);
    EXPECT_NEAR(part->x(), where.x, 1e-6) << name;
    EXPECT_NEAR(part->y(), where.y, 1e-6) << name;
  }
}

TEST_P(Completar, BackRaisesTheDoneSignalAndLeavesNothing) {
  EXPECT_FALSE(root->childByName("instrucciones"));
  shell::testing::expectBackClosesAndLeavesNothing(app, *root);
}

// Runs each parameterised test once per picture.
INSTANTIATE_TEST_SUITE_P(Pictures, Completar, ::testing::Values(1, 2, 3, 4));

TEST(CompletarBounds, TheNegativeHeightRectangleIsTheAreaBetweenItsEdges) {
  EXPECT_FALSE(completar::kBounds.empty());
  EXPECT_EQ(completar::kBounds.x0, -750);
  EXPECT_EQ(completar::kBounds.x1, -750 + 900);
  EXPECT_EQ(completar::kBounds.y0, 500 - 500);
  EXPECT_EQ(completar::kBounds.y1, 500);
}

}  // namespace
