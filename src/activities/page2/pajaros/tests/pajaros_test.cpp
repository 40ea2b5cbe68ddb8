#include "../pajaros.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::DisplayObject;

class Birds : public ::testing::Test {
 protected:
  headless::TestApp app;
  Clip* root = nullptr;
  stage::Runtime::Census atWorkBefore;

  void SetUp() override {
    atWorkBefore = app.rt().census();
    root = app.open("pajaros");
    ASSERT_NE(root, nullptr);
  }

  void dismiss() {
    ASSERT_TRUE(app.tapOn("instrucciones"));
    app.tick();
  }

  Clip* landscape() { return root->childAt(pajaros::kLandscapeIndex)->asClip(); }
  Clip* bird() { return root->childAt(pajaros::kBirdIndex)->asClip(); }
  // Held weakly: a replaced object is gone, whatever address its successor gets.
  std::weak_ptr<DisplayObject> held(int index) { return root->childPtrAt(index); }
  bool stillThere(const std::weak_ptr<DisplayObject>& w, int index) {
    return !w.expired() && w.lock().get() == root->childAt(index);
  }

  // The one playing channel, or null.
  stage::Channel* sound() {
    stage::Channel* found = nullptr;
    int n = 0;
    for (auto& ch : app.rt().channels())
      if (ch->playing()) {
        found = ch.get();
        ++n;
      }
    EXPECT_LE(n, 1) << "one background sound at a time";
    return found;
  }

  void choose(const char* button) { ASSERT_TRUE(app.tapOn(button)) << button; }
};

TEST_F(Birds, BuildsTheWholeScreenInDepthOrder) {
  struct Row {
    const char* kind;
    const char* name;  // "" when any
    double x, y;
  };
  const Row rows[] = {
      {"Cielo", "", 0, 0},
      {"FonPaloma", "", -1141, 411},
      {"Paloma", "", 350, -200},
      {"BarraNegra", "", 866, 0},
      {"BtnTucan", "btnTucan", 877, 14},
      {"BtnPelicano", "btnPelicano", 882, 67},
      {"BtnPetirrojo", "btnPetirrojo", 878, 110},
      {"BtnPapagallo", "btnPapagallo", 877, 165},
      {"BtnGaviota", "btnGaviota", 887, 215},
      {"BtnFrailecillo", "btnFrailecillo", 883, 285},
      {"BtnCondor", "btnCondor", 877, 327},
      {"BtnFlamenco", "btnFlamenco", 877, 375},
      {"BtnPaloma", "btnPaloma", 881, 425},
      {"BtnCiguena", "btnCiguena", 874, 491},
      {"Marco", "", 480, 270},
      {"Volver", "volver", 17, 44},
      {"Instrucciones", "instrucciones", 0, 0},
  };
  ASSERT_EQ(root->numChildren(), 17);
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(i);
    DisplayObject* c = root->childAt(i);
    EXPECT_EQ(c->kind(), rows[i].kind);
    if (*rows[i].name) EXPECT_EQ(c->name(), rows[i].name);
    EXPECT_DOUBLE_EQ(c->x(), rows[i].x);
    EXPECT_DOUBLE_EQ(c->y(), rows[i].y);
  }
}

// Until the overlay is tapped the dove waits above the top edge, its
// landscape stands still and nothing sounds; then the dove comes down.
TEST_F(Birds, TheFirstDoveWaitsForTheOverlayTap) {
  app.move(400, 300);
  app.tick(60);
  EXPECT_DOUBLE_EQ(bird()->x(), pajaros::kFirstDoveX);
  EXPECT_DOUBLE_EQ(bird()->y(), pajaros::kFirstDoveY);
  EXPECT_FALSE(landscape()->playing());
  EXPECT_EQ(sound(), nullptr);

  Clip* dove = bird();
  Clip* fon = landscape();
  dismiss();
  app.move(400, 300);
  app.tick();
  EXPECT_EQ(root->childByName("instrucciones"), nullptr);
  EXPECT_EQ(bird(), dove);
  EXPECT_EQ(landscape(), fon);
  EXPECT_TRUE(fon->playing());
  ASSERT_NE(sound(), nullptr);
  EXPECT_EQ(sound()->sound(), "Trafico2");
  const double y = dove->y();
  app.tick();
  EXPECT_NEAR(dove->y(), y + (300 - y) / 10, 0.01);
}

// Each new bird starts at (0, 0) and makes 1/d of the way to the finger per tick.
TEST_F(Birds, EachBirdFollowsAtItsOwnPace) {
  dismiss();
  for (const auto& b : pajaros::kBirds) {
    SCOPED_TRACE(b.symbol);
    choose(b.button);
    Clip* made = bird();
    EXPECT_EQ(made->kind(), b.symbol);
    EXPECT_DOUBLE_EQ(made->x(), 0);
    EXPECT_DOUBLE_EQ(made->y(), 0);
    app.move(400, 300);
    app.tick();
    EXPECT_NEAR(made->x(), 400 / b.divisor, 0.01);
    EXPECT_NEAR(made->y(), 300 / b.divisor, 0.01);
    app.tick();
    EXPECT_NEAR(made->x(), 400 / b.divisor + (400 - 400 / b.divisor) / b.divisor, 0.01);
  }
}

// The forest and the sea are each shared by two birds: changing between them
// keeps the landscape and its sound going; anything else replaces both.
TEST_F(Birds, SharedLandscapesKeepTheirSound) {
  dismiss();
  choose("btnTucan");
  auto tucan = held(pajaros::kBirdIndex);
  Clip* forest = landscape();
  EXPECT_EQ(forest->kind(), "FonSelva");
  EXPECT_DOUBLE_EQ(forest->x(), -1270);
  EXPECT_DOUBLE_EQ(forest->y(), 450);
  stage::Channel* jungle = sound();
  ASSERT_NE(jungle, nullptr);
  EXPECT_EQ(jungle->sound(), "Bosque2");
  app.tick(45);
  const double heard = jungle->positionMs();
  const int frame = forest->currentFrame();

  choose("btnPapagallo");
  EXPECT_EQ(landscape(), forest);
  EXPECT_EQ(forest->currentFrame(), frame) << "the forest plays on where it was";
  EXPECT_EQ(sound(), jungle);
  EXPECT_DOUBLE_EQ(jungle->positionMs(), heard);
  EXPECT_FALSE(stillThere(tucan, pajaros::kBirdIndex));
  EXPECT_EQ(bird()->kind(), "Papagallo");

  // forest -> sea, then sea -> puffin's cliffs -> sea: each a new landscape
  // and the sea sound from its beginning.
  struct Step {
    const char* button;
    const char* fon;
    const char* snd;
  } steps[] = {{"btnPelicano", "FonMar", "Oceano"},
               {"btnFrailecillo", "FonFrailecillo", "Oceano"},
               {"btnGaviota", "FonMar", "Oceano"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.button);
    auto before = held(pajaros::kLandscapeIndex);
    auto was = app.rt().channels().back();
    app.tick(30);
    choose(s.button);
    EXPECT_FALSE(stillThere(before, pajaros::kLandscapeIndex));
    EXPECT_EQ(landscape()->kind(), s.fon);
    EXPECT_EQ(root->childIndex(landscape()), pajaros::kLandscapeIndex);
    EXPECT_TRUE(landscape()->playing());
    ASSERT_NE(sound(), nullptr);
    EXPECT_FALSE(was->playing());
    EXPECT_NE(sound(), was.get());
    EXPECT_EQ(sound()->sound(), s.snd);
    EXPECT_DOUBLE_EQ(sound()->positionMs(), 0);
  }
  EXPECT_EQ(root->numChildren(), 16) << "only the landscape and the bird are ever swapped";
}

// The sea's sailboat rides on the water (its line is at y 300) through the
// whole rocking loop: keel below the line, sail above it.
TEST_F(Birds, TheSailboatFloatsOnTheSea) {
  dismiss();
  choose("btnGaviota");
  ASSERT_EQ(landscape()->kind(), "FonMar");
  DisplayObject* boat = landscape()->childByName("velero");
  ASSERT_NE(boat, nullptr);
  for (int t = 0; t < 240; t += 20) {
    SCOPED_TRACE(t);
    const auto b = boat->stageBounds();
    EXPECT_GT(b.y1, 305);
    EXPECT_LT(b.y0, 295);
    app.tick(20);
  }
}

TEST_F(Birds, TheButtonOfTheBirdOnScreenDoesNothing) {
  dismiss();
  choose("btnCondor");
  auto condor = held(pajaros::kBirdIndex);
  auto wind = app.rt().channels().back();
  app.tick(10);
  choose("btnCondor");
  EXPECT_TRUE(stillThere(condor, pajaros::kBirdIndex));
  EXPECT_EQ(sound(), wind.get());

  choose("btnFlamenco");  // the same wind, yet a new landscape: the sound restarts
  EXPECT_FALSE(wind->playing());
  EXPECT_EQ(sound()->sound(), "Viento");
  EXPECT_DOUBLE_EQ(sound()->positionMs(), 0);
  choose("btnCondor");
  EXPECT_FALSE(stillThere(condor, pajaros::kBirdIndex));
  EXPECT_EQ(bird()->kind(), "Condor");
}

// The dove's button still works in the opening scene: a fresh dove from the
// corner, a fresh square and the traffic from its beginning.
TEST_F(Birds, TheOpeningDoveCanBeChosenAgain) {
  dismiss();
  app.tick(20);
  auto dove = held(pajaros::kBirdIndex);
  auto square = held(pajaros::kLandscapeIndex);
  choose("btnPaloma");
  EXPECT_FALSE(stillThere(dove, pajaros::kBirdIndex));
  EXPECT_FALSE(stillThere(square, pajaros::kLandscapeIndex));
  EXPECT_EQ(landscape()->kind(), "FonPaloma");
  EXPECT_DOUBLE_EQ(bird()->x(), 0);
  EXPECT_EQ(sound()->sound(), "Trafico2");
  EXPECT_DOUBLE_EQ(sound()->positionMs(), 0);
}

TEST_F(Birds, BackRaisesDoneAndStopsTheSound) {
  dismiss();
  choose("btnPetirrojo");
  ASSERT_NE(sound(), nullptr);
  bool done = false;
  root->on(stage::ev::complete, [&](stage::Event&) { done = true; });
  ASSERT_TRUE(app.tapOn("volver"));
  EXPECT_TRUE(done);
  EXPECT_EQ(sound(), nullptr);
  Clip* robin = bird();
  const double x = robin->x();
  app.move(600, 400);
  app.tick(10);
  EXPECT_DOUBLE_EQ(robin->x(), x) << "no bird follows after leaving";
  EXPECT_EQ(sound(), nullptr);
  EXPECT_EQ(app.rt().census(), atWorkBefore);  // still alive, and nothing of it at work
}

TEST_F(Birds, BackClosesAndNothingIsLeft) {
  dismiss();
  choose("btnGaviota");
  app.tick(5);
  shell::testing::expectBackClosesAndLeavesNothing(app, *root);
}

}  // namespace
