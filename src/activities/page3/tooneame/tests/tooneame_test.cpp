/*
 * Exercises the dress-up room in a headless app. The fixture opens the room afresh for each of its
 * tests and taps the overlay away; the tests then press, move and release at stage points and
 * compare item positions and child indexes with values read before the gesture. The last test does
 * without the fixture and plays the room from script text through headless::run, with its own
 * start function in place of the hub.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless/driver.h"
#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::DisplayObject;

const std::vector<std::string> kItems = {"pelo",     "collar",  "vestido",   "parpados",
                                         "cresta",   "boca",    "bigote",    "campera",
                                         "anteojos", "zapatos", "zapatillas"};

class Tooneame : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so tests use root and item() without
  // null checks.
  void SetUp() override {
    root = app.open("tooneame");
    ASSERT_TRUE(root);
    for (const auto& n : kItems) ASSERT_TRUE(root->childByName(n)) << n;
    app.tapOn("instrucciones");
  }
  DisplayObject* item(const std::string& n) { return root->childByName(n); }
  stage::Point centre(const std::string& n) { return item(n)->stageBounds().centre(); }
  // Taking the index of every item, not just the dragged one, also shows a swap between two
  // others.
  std::map<std::string, int> depths() {
    std::map<std::string, int> d;
    for (const auto& n : kItems) d[n] = root->childIndex(item(n));
    return d;
  }

  headless::TestApp app;
  stage::Clip* root = nullptr;
};

TEST_F(Tooneame, EveryItemFollowsTheFingerAndKeepsItsDepth) {
  const auto start = depths();
  for (const auto& n : kItems) {
    auto* it = item(n);
    auto c = centre(n);
    // Read before the press, because the item's position and centre change as soon as it is
    // dragged.
    double x0 = it->x(), y0 = it->y();
    app.press(c.x, c.y);
    EXPECT_EQ(app.rt().dragged(), it) << n;
    app.move(c.x + 37, c.y - 21);
    app.tick();
    EXPECT_DOUBLE_EQ(it->x(), x0 + 37) << n;  // the grab offset is kept
    EXPECT_DOUBLE_EQ(it->y(), y0 - 21) << n;
    EXPECT_EQ(depths(), start) << n << " during its drag";
    app.release(c.x + 37, c.y - 21);
    EXPECT_FALSE(app.rt().dragged()) << n;
    // The finger is already up, so this move would carry the item along only if the drag were
    // still running.
    app.move(c.x + 200, c.y + 100);
    app.tick(5);
    EXPECT_DOUBLE_EQ(it->x(), x0 + 37) << n << " stays where it was let go";
    EXPECT_EQ(depths(), start) << n << " after its drag";
  }
}

TEST_F(Tooneame, AnItemDraggedAcrossAnotherPassesUnderIt) {
  // The dress lies lowest, the crest highest: the dress goes under it.
  ASSERT_LT(root->childIndex(item("vestido")), root->childIndex(item("cresta")));
  auto from = centre("vestido");
  auto to = centre("cresta");
  app.drag(from.x, from.y, to.x, to.y, 8);
  EXPECT_NEAR(centre("vestido").x, to.x, 0.5);
  // Both centres now coincide, and the hit goes to the higher of the two, the crest.
  EXPECT_EQ(app.rt().hitTarget(to), item("cresta"));
  EXPECT_LT(root->childIndex(item("vestido")), root->childIndex(item("cresta")));
}

TEST_F(Tooneame, NoBoundsAnItemStaysWhereverItIsDropped) {
  auto c = centre("zapatos");
  double x0 = item("zapatos")->x(), y0 = item("zapatos")->y();
  // The offsets take the pointer far out on each side: the first gives c.x + (-c.x - 150) = -150,
  // the third y = -300.
  struct Case {
    double dx, dy;
  } cases[] = {{-c.x - 150, 0}, {2000, 0}, {0, -c.y - 300}, {0, 900}};
  for (const auto& k : cases) {
    // Back to the start for each case, so that c is again a point on the item.
    item("zapatos")->setPosition(x0, y0);
    app.press(c.x, c.y);
    app.move(c.x + k.dx, c.y + k.dy);
    app.release(c.x + k.dx, c.y + k.dy);
    app.tick(3);
    EXPECT_DOUBLE_EQ(item("zapatos")->x(), x0 + k.dx);
    EXPECT_DOUBLE_EQ(item("zapatos")->y(), y0 + k.dy);
  }
}

TEST_F(Tooneame, AFingerLiftedOffTheStageStillLetsGo) {
  shell::testing::expectALiftAnywhereEndsTheDrag(app, *item("collar"), {980, 560}, {500, 300});
}

TEST_F(Tooneame, ReopeningPutsEveryItemBackAndBackClosesCleanly) {
  // Plain points rather than item pointers, since they are compared with the items of a newly
  // opened root.
  std::map<std::string, stage::Point> home;
  for (const auto& n : kItems) home[n] = {item(n)->x(), item(n)->y()};
  for (const auto& n : kItems) {
    auto c = centre(n);
    app.drag(c.x, c.y, 480, 300, 4);
  }
  shell::testing::expectBackClosesAndLeavesNothing(app, *root);
  // item() looks names up in root, so root must point at the new room before the comparison.
  root = app.open("tooneame");
  ASSERT_TRUE(root);
  for (const auto& n : kItems) {
    EXPECT_EQ(item(n)->x(), home[n].x) << n;
    EXPECT_EQ(item(n)->y(), home[n].y) << n;
  }
  // The overlay is back, its hand showing a drag.
  auto* overlay = root->childAs<stage::Clip>("instrucciones");
  ASSERT_TRUE(overlay);
  auto* hand = overlay->childAs<stage::Clip>("mano");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->currentFrame(), hand->symbol()->labels.at("drag"));
}

// Has the signature of headless::StartApp; the names set here make up the /host/tooneame path in
// the script.
void startWithBoard(stage::Runtime& rt, const std::string&) {
  auto host = std::make_shared<stage::Loader>();
  host->setName("host");
  rt.stage().addChild(host);
  host->load("tooneame");
}

TEST(TooneameDriver, DressesAnOwlThroughTheScript) {
  std::istringstream in(
      "tick\n"
      "tapon instrucciones\n"
      "dragto anteojos buhoa 6\n"
      "dragto pelo buhob 6\n"
      "tick 3\n"
      "expect /host/tooneame/anteojos x 345\n"
      "quit\n");
  std::ostringstream out;
  // A missed name only prints a line and leaves the status at 0, so the output is searched for it
  // as well.
  int status = headless::run({}, startWithBoard, in, out);
  // dragto aims the item's middle at the owl's middle: the glasses land on it.
  EXPECT_EQ(out.str().find("miss"), std::string::npos) << out.str();
  EXPECT_EQ(status, 0) << out.str();
}

}  // namespace
