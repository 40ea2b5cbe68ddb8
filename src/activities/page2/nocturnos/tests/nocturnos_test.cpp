#include "activities/page2/nocturnos/nocturnos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/hub.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::DisplayObject;

class Night : public ::testing::Test {
 protected:
  void SetUp() override {
    beforeOpen = DisplayObject::liveCount();
    atWorkBefore = app.rt().census();
    root = app.open("nocturnos");
    ASSERT_NE(root, nullptr);
  }
  DisplayObject* at(const std::string& name) { return root->childByName(name); }
  Clip* clip(const std::string& name) { return root->childAs<Clip>(name); }
  // The centre of a hover area, in stage units.
  stage::Point centre(const std::string& area) { return at(area)->stageBounds().centre(); }
  void dismiss() { ASSERT_TRUE(app.tapOn("instrucciones")); }
  // Puts the finger on a hover area (it slides on from where it was).
  void onto(const std::string& area) {
    auto c = centre(area);
    app.move(c.x, c.y);
  }
  void offAll() { app.move(470, 250); }  // open sky: no hover area there
  int ticksUntilStopped(Clip* c, int limit = 200) {
    int n = 0;
    while (c->playing() && n < limit) app.tick(), ++n;
    return n;
  }

  headless::TestApp app;
  Clip* root = nullptr;
  int64_t beforeOpen = 0;
  stage::Runtime::Census atWorkBefore;
};

TEST(EyeAngle, ZeroLooksRightAndYGrowsDownwards) {
  struct Case {
    stage::Point pointer;
    double degrees;
  } cases[] = {
      {{200, 100}, 0}, {{100, 250}, 90}, {{-40, 100}, 180}, {{100, -5}, -90}, {{150, 150}, 45},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(nocturnos::eyeAngle({100, 100}, c.pointer), c.degrees, 1e-9)
        << c.pointer.x << "," << c.pointer.y;
}

TEST_F(Night, EveryEyeWatchesTheFingerFromTheFirstFrame) {
  // The overlay is still up: the eyes follow all the same.
  struct Case {
    double dx, dy, degrees;
  } cases[] = {{150, 0, 0}, {0, 120, 90}, {-150, 0, 180}};
  for (int i = 1; i <= 12; ++i) {
    auto* eye = at("ojo" + std::to_string(i));
    ASSERT_NE(eye, nullptr) << i;
    for (const auto& c : cases) {
      app.move(eye->x() + c.dx, eye->y() + c.dy);
      app.tick();
      EXPECT_NEAR(eye->rotation(), c.degrees, 1e-6) << "ojo" << i << " case " << c.degrees;
    }
  }
  ASSERT_NE(at("instrucciones"), nullptr);
}

TEST_F(Night, TheTorchSitsOnTheFingerOnEveryTickAfterTheOverlayTap) {
  auto* torch = at("mascara");
  ASSERT_NE(torch, nullptr);
  // The forest and every animal's drawing show only through the torch.
  EXPECT_EQ(at("luz")->mask().get(), torch);
  for (const char* name : {"rana", "gato", "murcielago", "buho", "mulita"})
    EXPECT_EQ(clip(name)->mask().get(), torch) << name;
  // The monkey is its own hover area: its drawing is lit by the torch, its touch layer is not.
  EXPECT_EQ(clip("primate")->mask(), nullptr);
  EXPECT_EQ(clip("primate")->childByName("cuerpo")->mask().get(), torch);
  EXPECT_EQ(clip("primate")->childByName("area")->mask(), nullptr);

  double x0 = torch->x(), y0 = torch->y();
  app.move(100, 100);
  app.tick(3);
  EXPECT_EQ(torch->x(), x0);  // not before the tap
  EXPECT_EQ(torch->y(), y0);

  dismiss();
  auto* overlay = app.find("instrucciones");
  EXPECT_EQ(at("instrucciones"), nullptr);  // taken out of the display
  EXPECT_EQ(overlay, nullptr);
  const stage::Point path[] = {{10, 10}, {950, 530}, {480, 270}, {481.5, 12.25}, {0, 540}};
  for (auto p : path) {
    app.move(p.x, p.y);
    app.tick();
    EXPECT_EQ(torch->x(), p.x);
    EXPECT_EQ(torch->y(), p.y);
    EXPECT_EQ(at("brillo")->x(), p.x);  // its warm light goes with it
  }
  // A finger held still keeps it there.
  app.tick(5);
  EXPECT_EQ(torch->x(), 0);
  EXPECT_EQ(torch->y(), 540);
}

TEST_F(Night, TheOverlayTapRemovesTheOverlayAndMovesItOff) {
  auto overlay = at("instrucciones")->self();
  dismiss();
  EXPECT_EQ(overlay->parent(), nullptr);
  EXPECT_EQ(overlay->x(), 5000);
  // Nothing of it is in the way any more: a tap on the frog's area wakes the frog.
  auto c = centre("bRana");
  app.tap(c.x, c.y);
  EXPECT_TRUE(clip("rana")->playing());
}

TEST_F(Night, AFastSlideTakesTheArmadilloOutAndStraightBack) {
  dismiss();
  auto* mulita = clip("mulita");
  auto c = centre("bMulita");
  app.move(c.x - 200, c.y);
  app.tick();
  app.move(c.x, c.y);  // on
  EXPECT_EQ(mulita->currentFrame(), 2);
  EXPECT_TRUE(mulita->playing());
  app.move(c.x + 200, c.y);  // and off again before a tick went by
  EXPECT_EQ(mulita->currentFrame(), 5);
  EXPECT_TRUE(mulita->playing());
  ticksUntilStopped(mulita);
  EXPECT_EQ(mulita->currentFrame(), 1);
  app.tick(3);
  EXPECT_NEAR(at("ojo11")->x(), 798, 0.01);
  EXPECT_NEAR(at("ojo12")->x(), 823, 0.01);
}

TEST_F(Night, TheArmadilloStaysOutWhileTheFingerStaysOnItsArea) {
  dismiss();
  auto* mulita = clip("mulita");
  onto("bMulita");
  ticksUntilStopped(mulita);
  EXPECT_EQ(mulita->currentFrame(), 4);
  app.tick(3);
  EXPECT_NEAR(at("ojo11")->x(), 745, 0.01);
  EXPECT_NEAR(at("ojo12")->x(), 770, 0.01);
  // Back in, and out again half way: the going out starts over from frame 2.
  offAll();
  app.tick(3);
  EXPECT_GT(mulita->currentFrame(), 5);
  onto("bMulita");
  EXPECT_EQ(mulita->currentFrame(), 2);
  offAll();
  ticksUntilStopped(mulita);
  EXPECT_EQ(mulita->currentFrame(), 1);
}

TEST_F(Night, TheFrogNeedsTwoHoversToSwimBack) {
  dismiss();
  auto* rana = clip("rana");
  onto("bRana");
  ticksUntilStopped(rana);
  EXPECT_EQ(rana->currentFrame(), 17);
  app.tick(3);
  EXPECT_NEAR(at("ojo3")->x(), 356, 0.01);
  EXPECT_NEAR(at("ojo4")->x(), 379, 0.01);
  // Still on the area, it waits; only a new hover takes it home.
  app.tick(30);
  EXPECT_EQ(rana->currentFrame(), 17);
  offAll();
  onto("bRana");
  ticksUntilStopped(rana);
  EXPECT_EQ(rana->currentFrame(), 1);
  app.tick(3);
  EXPECT_NEAR(at("ojo3")->x(), 486, 0.01);
  EXPECT_NEAR(at("ojo4")->x(), 510, 0.01);
}

TEST_F(Night, OnePartAnimalsPlayOnceAndAHoverDuringItChangesNothing) {
  struct Case {
    const char* area;
    const char* animal;
    const char* eye;       // one of its eyes
    double during, after;  // its y; 0: it stays where it is
    bool press;            // the finger is put down on its eye, not slid on
  } cases[] = {
      {"bGato", "gato", "ojo9", 365, 370, true},
      {"bBuho", "buho", "ojo5", 81, 86, false},
      {"bMurcielago", "murcielago", "ojo1", 0, 0, false},
      {"primate", "primate", "ojo7", 0, 0, true},
  };
  dismiss();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animal);
    auto* animal = clip(c.animal);
    auto* eye = at(c.eye);
    double x = eye->x(), y = eye->y();
    offAll();
    if (c.press) {
      // Eyes and torch are never in the way, wherever the torch was a tick ago.
      app.press(x, y);
      app.release(x, y);
    } else {
      onto(c.area);
    }
    EXPECT_TRUE(animal->playing());
    app.tick(6);
    int frame = animal->currentFrame();
    EXPECT_NEAR(eye->y(), c.during ? c.during : y, 0.01);
    offAll();
    onto(c.area);  // again while it runs: not restarted
    EXPECT_EQ(animal->currentFrame(), frame);
    ticksUntilStopped(animal);
    EXPECT_EQ(animal->currentFrame(), 1);
    EXPECT_NEAR(eye->y(), c.after ? c.after : y, 0.01);
    EXPECT_NEAR(eye->x(), x, 0.01);
  }
}

TEST_F(Night, EyesStayOnTheFaceOfTheAnimalWhoseScriptsMoveThem) {
  // Each table entry is scripted on the animal symbol whose face the eye is
  // on, at rest and where the two-part animals stop half way.
  struct Case {
    const char* symbol;
    const char* animal;
    int halfWay;  // the frame it stops on half way, 0: none
  } cases[] = {{"Murcielago", "murcielago", 0}, {"Rana", "rana", 17}, {"Buho", "buho", 0},
               {"Primate", "primate", 0},       {"Gato", "gato", 0},  {"Mulita", "mulita", 4}};
  dismiss();
  auto face = [&](const char* animal) {
    auto* body = clip(animal)->childAs<Clip>("cuerpo");
    auto* cara = body ? body->childByName("cara") : nullptr;
    return cara ? cara->stageBounds() : stage::Rect{};
  };
  auto eyesOnFace = [&](const nocturnos::AnimalScripts& s, const char* animal) {
    for (const auto& m : s.moves) {
      auto* eye = at(m.eye);
      ASSERT_NE(eye, nullptr) << m.eye;
      EXPECT_TRUE(face(animal).contains({eye->x(), eye->y()}))
          << m.eye << " is off the face of the " << animal << " on frame "
          << clip(animal)->currentFrame();
    }
  };
  for (const auto& s : nocturnos::animalScripts()) {
    const Case* c = nullptr;
    for (const auto& k : cases)
      if (std::string(k.symbol) == s.symbol) c = &k;
    ASSERT_NE(c, nullptr) << s.symbol;
    auto* animal = clip(c->animal);
    EXPECT_EQ(animal->symbol()->name, s.symbol);
    eyesOnFace(s, c->animal);
    if (!c->halfWay) continue;
    animal->gotoAndPlay(2);
    ticksUntilStopped(animal);
    app.tick(3);
    EXPECT_EQ(animal->currentFrame(), c->halfWay);
    eyesOnFace(s, c->animal);
  }
}

TEST_F(Night, BackWhileEverythingRunsLeavesNothingTicking) {
  dismiss();
  onto("bRana");
  app.tick(2);
  onto("bGato");
  app.tick(2);
  ASSERT_TRUE(clip("gato")->playing());
  // A host that only takes the module off the screen and keeps it.
  std::shared_ptr<Clip> kept = std::static_pointer_cast<Clip>(root->self());
  root->on(stage::ev::complete, [&](stage::Event&) { app.close(); });
  ASSERT_TRUE(app.tapOn("volver"));
  ASSERT_EQ(root->parent(), nullptr);
  auto* torch = kept->childByName("mascara");
  auto* eye = kept->childByName("ojo1");
  double tx = torch->x(), rot = eye->rotation();
  size_t lines = app.traceLines().size();
  app.move(900, 30);
  app.tick(60);
  EXPECT_EQ(torch->x(), tx);
  EXPECT_EQ(eye->rotation(), rot);
  EXPECT_FALSE(kept->childAs<Clip>("gato")->playing());
  EXPECT_EQ(app.traceLines().size(), lines);
  EXPECT_TRUE(app.rt().channels().empty());
  EXPECT_EQ(app.rt().census(), atWorkBefore);  // alive, and yet nothing of it at work
  // Dropped by its host, nothing of it is left.
  root = nullptr;
  kept.reset();
  app.tick();
  EXPECT_EQ(DisplayObject::liveCount(), beforeOpen);
}

TEST_F(Night, BackClosesAndNothingIsLeft) {
  dismiss();
  onto("bBuho");
  app.tick(5);
  shell::testing::expectBackClosesAndLeavesNothing(app, *root);
}

TEST(NightFromTheHub, OpensClosesAndOpensAgainWithNothingLeft) {
  headless::TestApp app(shell::startHub, "en");
  app.tick(2);
  int64_t beforeOpen = 0;
  auto openIt = [&] {
    ASSERT_TRUE(app.tapOn("nivel2"));
    app.tick(40);
    beforeOpen = DisplayObject::liveCount();
    ASSERT_TRUE(app.tapOn("nocturnos"));
    app.tick(3);
    ASSERT_NE(app.find("/hub/nocturnos"), nullptr);
  };
  openIt();
  auto* text = app.findAs<stage::TextField>("/hub/nocturnos/instrucciones/texto");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "MOVE YOUR FINGER\nOVER THE SCENE");
  app.tapOn("instrucciones");
  app.move(300, 300);
  app.tick(10);
  ASSERT_TRUE(app.tapOn("volver"));
  app.tick(5);
  EXPECT_EQ(app.find("/hub/nocturnos"), nullptr);
  EXPECT_EQ(DisplayObject::liveCount(), beforeOpen);  // nothing of it is left
  size_t lines = app.traceLines().size();
  app.move(10, 10);
  app.tick(30);
  EXPECT_EQ(app.traceLines().size(), lines);
  openIt();
  EXPECT_NE(app.find("/hub/nocturnos/instrucciones"), nullptr);
}

}  // namespace
