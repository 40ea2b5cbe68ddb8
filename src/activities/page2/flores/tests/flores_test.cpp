#include "../flores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::DisplayObject;

class Garden : public ::testing::Test {
 protected:
  headless::TestApp app;
  Clip* root = nullptr;

  void SetUp() override {
    root = app.open("flores");
    ASSERT_NE(root, nullptr);
  }

  // The tap on the overlay brings the first bee.
  void dismiss() {
    ASSERT_TRUE(app.tapOn("instrucciones"));
    app.tick();
  }

  Clip* visitor(const std::string& name) { return root->childAs<Clip>(name); }
  static Clip* dentro(Clip* v) { return v ? v->childAs<Clip>("dentro") : nullptr; }

  static int settledFrame(const std::string& name) {
    for (const auto& v : flores::kVisitors)
      if (name == v.symbol) return v.settledFrame;
    return -1;
  }

  // Sitting: its `dentro` rests on its settled frame.
  static bool settled(Clip* v) {
    auto* d = dentro(v);
    return d && !d->playing() && d->currentFrame() == settledFrame(v->name());
  }

  // Ticks until the visitor sits; false if it does not within n ticks.
  bool tickUntilSettled(Clip* v, int n = 300) {
    for (int i = 0; i < n; ++i) {
      if (settled(v)) return true;
      app.tick();
    }
    return settled(v);
  }

  // Ticks until another visitor than v comes in, and returns it.
  Clip* nextVisitor(Clip* v, int n = 200) {
    for (int i = 0; i < n && current() == v; ++i) app.tick();
    return current();
  }

  // The visitor that follows the finger: the one at index 8.
  Clip* current() {
    auto* c = root->childAt(flores::kVisitorIndex);
    return c ? c->asClip() : nullptr;
  }

  std::vector<std::string> playingSounds() {
    std::vector<std::string> out;
    for (auto& ch : app.rt().channels())
      if (ch->playing()) out.push_back(ch->sound());
    return out;
  }

  static bool onALandingSpot(const Clip* v) {
    for (const auto& l : flores::kLandings)
      if (v->x() == l.x && v->y() == l.y) return true;
    return false;
  }

  static stage::Point bloomCentre(Clip* root, int k) {
    auto* f = root->childAs<stage::Container>(flores::kLandings[k].flower);
    return f->childByName("flor")->stageBounds().centre();
  }
};

TEST_F(Garden, WaitsUnderTheOverlayThenTheBeeComes) {
  EXPECT_EQ(root->childByName("instrucciones"), root->childAt(root->numChildren() - 1));
  EXPECT_EQ(root->childIndex(root->childByName("marco")), root->numChildren() - 2);
  app.tick(30);
  for (const auto& v : flores::kVisitors) EXPECT_EQ(visitor(v.symbol), nullptr) << v.symbol;
  EXPECT_TRUE(playingSounds().empty());

  dismiss();
  EXPECT_EQ(root->childByName("instrucciones"), nullptr);
  Clip* bee = current();
  ASSERT_NE(bee, nullptr);
  EXPECT_EQ(bee->name(), "Abeja");
  EXPECT_EQ(playingSounds(), std::vector<std::string>{"sndAbeja"});
}

// Two whole laps: each visitor comes in turn with its sound, settles on the
// bloom under the finger, leaves 2500 ms later, and the next comes at 2501.
// The second lap needs every timer to fire again after being started again.
TEST_F(Garden, VisitorsTakeTurnsInTheirCycle) {
  const auto red = bloomCentre(root, 1);
  dismiss();
  app.move(red.x, red.y);
  for (int turn = 0; turn < 2 * flores::kTurns; ++turn) {
    const auto& want = flores::kVisitors[turn % flores::kTurns];
    SCOPED_TRACE(std::string("turn ") + std::to_string(turn) + " " + want.symbol);
    Clip* v = current();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->name(), want.symbol);
    EXPECT_EQ(root->childIndex(v), flores::kVisitorIndex);
    auto sounds = playingSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), want.sound);
    EXPECT_EQ(sounds.size(), 1u) << "the arrival cuts the sound before it";

    ASSERT_TRUE(tickUntilSettled(v));
    app.tick(4);  // the 0.1 s landing glide
    EXPECT_TRUE(onALandingSpot(v)) << v->x() << "," << v->y();

    // 2.5 s sitting: 74 ticks on it has neither left nor been followed.
    app.tick(70);
    EXPECT_TRUE(settled(v));
    EXPECT_EQ(current(), v);
    // Then it leaves on the tick that reaches 2500 ms (75 ticks of 33.3 ms,
    // or the next), and the next one comes on the tick that passes 2501 ms.
    int leftAt = -1, nextAt = -1;
    for (int i = 0; i < 8 && nextAt < 0; ++i) {
      app.tick();
      if (leftAt < 0 && !settled(v)) leftAt = i;
      if (current() != v) nextAt = i;
    }
    EXPECT_GE(leftAt, 0);
    EXPECT_LE(leftAt, 1);
    EXPECT_EQ(nextAt, 1);
    EXPECT_TRUE(dentro(v)->playing()) << "flies again";
    EXPECT_EQ(root->childIndex(v), flores::kVisitorIndex + 1) << "the newcomer is below it";
  }
}

TEST_F(Garden, LandsOnTheLaterOfTwoBloomsItTouches) {
  dismiss();
  Clip* bee = current();
  ASSERT_NE(bee, nullptr);
  // Between the white and the red bloom, touching both.
  const auto white = bloomCentre(root, 0), red = bloomCentre(root, 1);
  const double x = (white.x + red.x) / 2, y = (white.y + red.y) / 2 + 20;
  bee->setPosition(x, y);
  app.move(x, y);
  auto* fw = root->childAs<stage::Container>("florblanca")->childByName("flor");
  auto* fr = root->childAs<stage::Container>("florroja")->childByName("flor");
  ASSERT_TRUE(bee->hitTestObject(*fw));
  ASSERT_TRUE(bee->hitTestObject(*fr));
  app.tick();
  EXPECT_TRUE(settled(bee));
  app.tick(5);
  EXPECT_DOUBLE_EQ(bee->x(), 250);
  EXPECT_DOUBLE_EQ(bee->y(), 415);
}

TEST_F(Garden, FacesByWhereTheFingerIs) {
  dismiss();
  Clip* bee = current();
  ASSERT_NE(bee, nullptr);
  struct Case {
    double beeX, fingerX;
    int frame;
  } cases[] = {{480, 480, 2}, {600, 300, 1}, {300, 600, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.beeX);
    bee->setPosition(c.beeX, 100);
    app.move(c.fingerX, 100);
    app.tick();
    EXPECT_EQ(bee->currentFrame(), c.frame);
  }
}

// Facing left when it sat down, it leaves over the top-left corner whatever
// the finger does after; and the next time it comes in from there.
TEST_F(Garden, LeavesTowardsTheCornerItFacedWhenItSettled) {
  dismiss();
  Clip* bee = current();
  ASSERT_NE(bee, nullptr);
  const auto violet = bloomCentre(root, 3);
  bee->setPosition(violet.x + 150, violet.y);
  app.move(violet.x, violet.y);
  ASSERT_TRUE(tickUntilSettled(bee));
  EXPECT_EQ(bee->currentFrame(), 1);
  app.move(900, 300);  // the finger goes right while it sits
  app.waitMs(2600 + 3100);
  EXPECT_EQ(bee->parent(), nullptr) << "gone once out";
  EXPECT_DOUBLE_EQ(bee->x(), flores::kOutLeftX);
  EXPECT_DOUBLE_EQ(bee->y(), flores::kOutY);

  // The other four take their turns; then the bee again, from its corner:
  // on its arrival tick it has made one eighth of the way.
  app.move(violet.x, violet.y);
  Clip* v = current();
  for (int turn = 1; turn < flores::kTurns; ++turn) {
    ASSERT_NE(v, bee);
    ASSERT_TRUE(tickUntilSettled(v));
    v = nextVisitor(v);
  }
  ASSERT_EQ(v, bee);
  EXPECT_NEAR(bee->x(), flores::kOutLeftX + (violet.x - flores::kOutLeftX) / 8, 0.01);
  EXPECT_NEAR(bee->y(), flores::kOutY + (violet.y - flores::kOutY) / 8, 0.01);
}

// Leaving while a visitor sits (both its timers pending) and another flies
// out: nothing shows, moves, sounds or fires afterwards.
TEST_F(Garden, LeavingEmptiesTheSceneAndSilencesEverything) {
  const auto red = bloomCentre(root, 1);
  dismiss();
  app.move(red.x, red.y);
  ASSERT_TRUE(tickUntilSettled(current()));
  Clip* butterfly = nextVisitor(current());  // and the bee flies out
  ASSERT_NE(butterfly, nullptr);
  ASSERT_TRUE(tickUntilSettled(butterfly));  // its timers are pending now
  Clip* bee = visitor("Abeja");
  ASSERT_NE(bee, nullptr);
  ASSERT_FALSE(playingSounds().empty());

  bool done = false;
  root->on(stage::ev::complete, [&](stage::Event&) {
    done = true;
    EXPECT_TRUE(playingSounds().empty()) << "the sound stops before the done signal";
  });
  ASSERT_TRUE(app.tapOn("volver"));
  EXPECT_TRUE(done);
  EXPECT_EQ(root->numChildren(), 0);

  const double bx = bee->x(), by = bee->y();
  app.waitMs(20000);
  EXPECT_EQ(root->numChildren(), 0);
  EXPECT_TRUE(playingSounds().empty());
  EXPECT_TRUE(app.rt().channels().empty());
  EXPECT_DOUBLE_EQ(bee->x(), bx);
  EXPECT_DOUBLE_EQ(bee->y(), by);
}

// Left at any moment of a turn, the garden kept by its host has nothing at
// work: no following, no timer, no glide, no sound.
TEST_F(Garden, BackLeavesNothingAtWorkWhateverIsUnderway) {
  struct Case {
    const char* moment;
    int ticks;  // after the bee has come over the red bloom
    bool settle;
  } cases[] = {{"the bee in the air", 3, false},
               {"the bee sitting", 0, true},
               {"the bee flying out, the butterfly in the air", 80, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    app.close();
    app.tick();
    const auto atWork = app.rt().census();
    root = app.open("flores");
    ASSERT_NE(root, nullptr);
    const auto red = bloomCentre(root, 1);
    dismiss();
    app.move(red.x, red.y);
    if (c.settle) ASSERT_TRUE(tickUntilSettled(current()));
    app.tick(c.ticks);
    ASSERT_NE(app.rt().census(), atWork);
    ASSERT_TRUE(app.tapOn("volver"));
    app.tick();
    EXPECT_EQ(app.rt().census(), atWork);
  }
}

TEST_F(Garden, BackClosesAndNothingIsLeft) {
  const auto red = bloomCentre(root, 1);
  dismiss();
  app.move(red.x, red.y);
  ASSERT_TRUE(tickUntilSettled(current()));
  shell::testing::expectBackClosesAndLeavesNothing(app, *root);
}

TEST_F(Garden, OpensAgainFromTheStart) {
  dismiss();
  app.tick(10);
  app.close();
  root = app.open("flores");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->childByName("instrucciones"), nullptr);
  EXPECT_EQ(root->childByName("Abeja"), nullptr);
  EXPECT_TRUE(playingSounds().empty());
}

}  // namespace
