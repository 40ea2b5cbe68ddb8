/*
 * Tests the hummingbird's room: the order of its layers, the guiding hand on the overlay, the
 * stream of flowers, the bird's motion, the touch of beak and flower, and the way out. Most cases
 * dismiss the overlay, set the pointer or a flower by hand, step some ticks and read positions and
 * frames. The pointer matters even where the bird is not the subject, because the bird moves
 * towards its height on each tick and takes the beak along.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;

class Colibri : public shell::testing::RoomTest {
 protected:
  Colibri() : RoomTest("colibri") {}
  Container* contenedor() { return root->childAs<Container>("contenedor"); }
  Clip* picaflor() { return root->childAs<Clip>("picaflor"); }
  // Looked up afresh at each call: the beak belongs to the colour frame shown, so a pointer kept
  // across a colour change would be to the old one.
  DisplayObject* pico() { return picaflor()->childAs<Container>("coli")->childByName("pico"); }
  Clip* flower(int i) { return contenedor()->childAt(i)->asClip(); }
  // Only for flowers the room has made: it sets `color` as an int, and the cast throws on another
  // type.
  int color(Clip* f) { return std::any_cast<int>(*f->findVar("color")); }
  Clip* anim(Clip* f) { return f->childAt(0)->asClip(); }
  int chaus() { return shell::testing::traceCount(app, "chau"); }
  void tickUntilFlowers(int n) {
    for (int i = 0; i < 600 && contenedor()->numChildren() < n; ++i) app.tick();
    ASSERT_GE(contenedor()->numChildren(), n);
  }
  // Stops a flower's drift and lays its box over the beak's.
  void onTheBeak(Clip* f, double dy = 0) {
    // The drift has to end first, or its next step would overwrite the position set here.
    app.rt().killTweens(f);
    auto b = pico()->stageBounds();
    auto fb = f->stageBounds();
    // Puts the flower's left edge 4 units inside the beak's right edge. With the beak ending at
    // 230 and the flower starting at 600, x changes by 230 - 600 - 4 = -374 and the flower starts
    // at 226. This takes stage units and the container's units to be the same size.
    f->setX(f->x() + b.x1 - fb.x0 - 4);
    f->setY(f->y() + (b.y0 + b.y1) / 2 - (fb.y0 + fb.y1) / 2 + dy);
  }
};

TEST_F(Colibri, LayersAndWaiting) {
  // Created in this order, above what the layout places.
  std::vector<std::string> names;
  for (const auto& c : root->children()) names.push_back(c->name());
  // A missing name gives names.size(), one past the last index, so the checks below fail for it:
  // with no "marco", the last one would compare size with size + 1.
  auto at = [&](const std::string& n) {
    return std::find(names.begin(), names.end(), n) - names.begin();
  };
  EXPECT_LT(at("volver"), at("contenedor"));
  EXPECT_EQ(at("picaflor"), at("contenedor") + 1);
  EXPECT_EQ(at("instrucciones"), at("picaflor") + 1);
  EXPECT_EQ(at("marco"), at("instrucciones") + 1);
  EXPECT_EQ(int(names.size()), at("marco") + 1);
  EXPECT_EQ(picaflor()->x(), 155);
  EXPECT_EQ(picaflor()->y(), 270);

  // Far above the bird's 270, so any following before the overlay tap would show in its y.
  app.move(500, 60);
  app.tick(60);
  EXPECT_EQ(contenedor()->numChildren(), 0);
  EXPECT_EQ(picaflor()->y(), 270) << "the bird waits for the overlay tap";
}

// The overlay's hand slides the finger up and down (the bird's only motion)
// and stays on the card below the instruction, which ends above y 262 in
// every language, through its whole loop.
TEST_F(Colibri, TheOverlayHandSlidesUpAndDownBelowTheText) {
  auto* overlay = root->childAs<Container>("instrucciones");
  ASSERT_NE(overlay, nullptr);
  auto* hand = overlay->childAs<Container>("mano");
  ASSERT_NE(hand, nullptr);
  // The name alone proves nothing, as the room gives its own guide the name of the shared hand it
  // replaces.
  EXPECT_EQ(hand->kind(), "ManoGuia");
  EXPECT_EQ(hand->rotation(), 0);
  DisplayObject* finger = hand->childByName("dedo");
  ASSERT_NE(finger, nullptr);
  double top = 1e9, bottom = -1e9;
  for (int t = 0; t < 40; ++t) {
    // Read before the tick, so the pose first shown is checked too.
    const auto b = hand->stageBounds();
    EXPECT_GE(b.y0, 262) << t;
    EXPECT_LE(b.y1, 475 - 8) << t;
    EXPECT_GE(b.x0, 170) << t;
    EXPECT_LE(b.x1, 790) << t;
    EXPECT_EQ(finger->x(), 0) << t;
    top = std::min(top, finger->y());
    bottom = std::max(bottom, finger->y());
    app.tick();
  }
  EXPECT_GE(bottom - top, 40) << "the finger travels up and down";
}

TEST_F(Colibri, TheOverlayTapMakesTheFirstFlower) {
  // Fetched before the tap, since afterwards the name finds nothing under the root.
  auto* overlay = root->childByName("instrucciones");
  start();
  EXPECT_EQ(root->childByName("instrucciones"), nullptr) << "taken out of the display";
  EXPECT_EQ(overlay->parent(), nullptr);
  ASSERT_EQ(contenedor()->numChildren(), 1);
  Clip* f = flower(0);
  EXPECT_EQ(f->kind(), "Flor");
  EXPECT_EQ(f->x(), 1050);
  EXPECT_GE(f->y(), 10);
  EXPECT_LE(f->y(), 400);
  EXPECT_EQ(f->y(), std::floor(f->y()));
  EXPECT_EQ(f->currentFrame(), color(f));
  EXPECT_FALSE(f->playing());
  // 150 ticks are five seconds. A steady drift from 1050 to -500 would be at 275 by then, so the
  // check also needs one that starts fast and slows down.
  app.tick(150);
  EXPECT_LT(f->x(), -100) << "half way through its ten seconds it has left the screen";
}

TEST_F(Colibri, TheBirdClosesHalfTheGapUpAndDownOnly) {
  start();
  struct Case {
    // From 70 towards 470 the bird is at 270 after one tick and 370 after two. The second case
    // goes upwards with a negative gap, the third has no gap and must stay put.
    double pointer, from;
  } cases[] = {{470, 70}, {30, 430}, {200, 200}};
  for (const auto& c : cases) {
    app.move(800, c.pointer);
    picaflor()->setY(c.from);
    double gap = c.pointer - c.from;
    app.tick();
    EXPECT_DOUBLE_EQ(c.pointer - picaflor()->y(), gap / 2);
    app.tick();
    EXPECT_DOUBLE_EQ(c.pointer - picaflor()->y(), gap / 4);
    EXPECT_EQ(picaflor()->x(), 155);
  }
}

// Flowers come when the newest has drifted past its threshold (200..600),
// leave oldest first with a "chau", and the container keeps their order.
TEST_F(Colibri, FlowersComeAndGoInOrder) {
  app.rt().seed(11);
  start();
  ASSERT_EQ(contenedor()->numChildren(), 1);
  shell::testing::StreamWatch watch(app, *contenedor(), "chau",
                                    [](const DisplayObject& f) { return f.x(); });
  for (int t = 0; t < 30 * 90; ++t) {
    ASSERT_NO_FATAL_FAILURE(watch.tick());
    if (auto* m = watch.made()) {
      Clip* made = m->asClip();
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->x(), 1050);
      EXPECT_EQ(made->currentFrame(), color(made));
      EXPECT_GE(color(made), 1);
      EXPECT_LE(color(made), 6);
    }
  }
  EXPECT_GT(watch.gone(), 20);
  shell::testing::expectThresholdsFrom200To600(watch.cameAt());

  // The newest flower is still in the list the contact test walks.
  Clip* last = flower(contenedor()->numChildren() - 1);
  // The pointer has been still for the whole run, so the bird has settled at its height and the
  // beak stays where it is measured.
  onTheBeak(last);
  app.tick();
  EXPECT_EQ(picaflor()->currentFrame(), color(last));
  EXPECT_TRUE(anim(last)->playing());
  auto sounds = app.sounds();
  EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                          [](const std::string& l) { return l.find("sound Chirp ") == 0; }));
}

TEST_F(Colibri, TwoFlowersOnTheBeakTheNewerColourStays) {
  start();
  tickUntilFlowers(2);
  Clip* older = flower(0);
  Clip* newer = flower(1);
  struct Case {
    int olderColour, newerColour;
  } cases[] = {{2, 5}, {5, 2}, {6, 1}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.olderColour) + " then " + std::to_string(c.newerColour));
    for (auto [f, col] : {std::pair{older, c.olderColour}, std::pair{newer, c.newerColour}}) {
      f->var("color") = col;
      f->gotoAndStop(col);
      // Stopped again so that playing() below can only come from this round's touch. It follows
      // the colour change because the child is looked up on the frame shown.
      anim(f)->gotoAndStop(1);
    }
    // With the pointer at the bird's own height the follow step moves it by nothing, and the beak
    // stays where the flowers are laid.
    app.move(800, picaflor()->y());
    onTheBeak(older, -6);
    onTheBeak(newer, 6);
    app.tick();
    EXPECT_EQ(picaflor()->currentFrame(), c.newerColour);
    EXPECT_FALSE(picaflor()->playing());
    EXPECT_TRUE(anim(older)->playing());
    EXPECT_TRUE(anim(newer)->playing());
  }
  // Off the beak nothing changes any more.
  older->setY(older->y() + 300);
  newer->setY(newer->y() + 300);
  // The last round left both flowers at colour 3, so a contact that still counted would turn the
  // bird from 4 to 3.
  picaflor()->gotoAndStop(4);
  app.tick();
  EXPECT_EQ(picaflor()->currentFrame(), 4);
}

TEST_F(Colibri, BackStopsEverythingBeforeTheDoneSignal) {
  start();
  app.move(300, 100);
  tickUntilFlowers(3);
  int chausBefore = -1;
  root->on(stage::ev::complete, [&](stage::Event&) { chausBefore = chaus(); });
  ASSERT_TRUE(app.tapOn("volver"));
  ASSERT_GE(chausBefore, 0);
  int flowers = contenedor()->numChildren();
  double y = picaflor()->y();
  // A new height for the pointer: a bird still following would leave `y` during the wait, which
  // also outlasts a flower's ten-second drift.
  app.move(300, 480);
  app.waitMs(12000);
  EXPECT_EQ(chaus(), chausBefore) << "no removal after the done signal";
  EXPECT_EQ(contenedor()->numChildren(), flowers);
  EXPECT_EQ(picaflor()->y(), y);
}

// The bird follows the finger's height, so a finger on the back control
// brings it there: the tap must still reach the back control.
TEST_F(Colibri, TheBirdUnderTheFingerNeverTakesTheBackControlsTap) {
  start();
  auto* back = root->childByName("volver");
  ASSERT_NE(back, nullptr);
  auto c = back->stageBounds().centre();
  app.move(c.x, c.y);
  app.tick(60);  // the bird has come up to the finger
  // Without this overlap the tap would prove nothing about the bird being passed through.
  ASSERT_TRUE(picaflor()->stageBounds().overlaps(back->stageBounds()));
  bool done = false;
  root->on(stage::ev::complete, [&](stage::Event&) { done = true; });
  app.tap(c.x, c.y);
  EXPECT_TRUE(done);
}

TEST(ColibriInTheHub, LeavesNothingBehind) {
  shell::testing::expectHubVisitsLeaveNothing({.page = "nivel2",
                                               .room = "colibri",
                                               .shown = "picaflor",
                                               .play =
                                                   [](headless::TestApp& app) {
                                                     // The pointer goes from y 40 down to 397 in 360
                                                     // ticks, 12 seconds, so the visit covers the
                                                     // following bird and the first flowers' removal.
                                                     for (int i = 0; i < 120; ++i) {
                                                       app.move(500, 40 + 3 * i);
                                                       app.tick(3);
                                                     }
                                                   },
                                               .quietLine = "chau"});
}

}  // namespace
