/*
 * Plays the sticker scenes in a headless app through pointer input at stage coordinates, then
 * reads back the drag target, the child order and the frames. The fixture opens one scene per test
 * instance, so the same tests run for scenes with and without an animating sticker. A press must
 * lift a sticker to the front and a release must leave it where it is; the special sticker, where
 * the scene names one, must then also play once round.
 */
#include "activities/page3/calcos/calcos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;

class Calcos : public ::testing::TestWithParam<calcos::Scene> {
 protected:
  void SetUp() override {
    root = app.open(GetParam().id);
    ASSERT_TRUE(root);
    sheet = root->childAs<Container>("calcos");
    ASSERT_TRUE(sheet);
    ASSERT_GE(sheet->numChildren(), 8);
  }
  stage::Point centre(DisplayObject* o) { return o->stageBounds().centre(); }
  Clip* special() {
    return GetParam().special ? sheet->childAs<Clip>(GetParam().special) : nullptr;
  }

  headless::TestApp app;
  Clip* root = nullptr;
  Container* sheet = nullptr;
};

TEST_P(Calcos, EveryStickerComesToTheFrontAndStaysWhereItIsLetGo) {
  std::vector<DisplayObject*> all;
  // Copied first, because each press brings a sticker to the front and so reorders the list being
  // walked.
  for (const auto& c : sheet->children()) all.push_back(c.get());
  for (auto* s : all) {
    auto p = centre(s);
    double x0 = s->x(), y0 = s->y();
    app.press(p.x, p.y);
    ASSERT_EQ(app.rt().dragged(), s) << s->name();
    EXPECT_EQ(sheet->childIndex(s), sheet->numChildren() - 1) << s->name();
    app.move(480, 200);
    app.tick();
    // The sticker keeps its offset from the finger: pressed at p.x = 100 with its x at 90, it
    // stands at 470 once the finger is at 480.
    EXPECT_DOUBLE_EQ(s->x(), x0 + 480 - p.x) << s->name();
    EXPECT_DOUBLE_EQ(s->y(), y0 + 200 - p.y) << s->name();
    app.release(480, 200);
    EXPECT_FALSE(app.rt().dragged());
    app.move(100, 100);
    app.tick(3);
    EXPECT_DOUBLE_EQ(s->x(), x0 + 480 - p.x) << s->name() << " stays";
  }
  // They all lie on one spot now; the one let go last is on top, and a press
  // there picks it up again.
  auto* last = all.back();
  EXPECT_EQ(app.rt().hitTarget({480, 200}), last);
  app.press(480, 200);
  EXPECT_EQ(app.rt().dragged(), last);
  app.release(480, 200);
}

// Every sticker, its touch area too, waits whole inside the sheet's strip.
TEST_P(Calcos, EveryStickerFitsTheStrip) {
  const auto strip = root->childByName("tira")->stageBounds();
  for (const auto& c : sheet->children()) {
    const auto b = c->stageBounds();
    EXPECT_GE(b.y0, strip.y0) << c->name();
    EXPECT_LE(b.y1, strip.y1) << c->name();
    EXPECT_GE(b.x0, strip.x0) << c->name();
    EXPECT_LE(b.x1, strip.x1) << c->name();
  }
}

TEST_P(Calcos, ALiftAnywhereEndsTheDragAlsoOffTheStage) {
  shell::testing::expectALiftAnywhereEndsTheDrag(app, *sheet->childAt(1), {-30, 600}, {400, 300});
}

TEST_P(Calcos, TheSpecialStickerPlaysOnATapAndOnADrop) {
  if (!GetParam().special) {
    // No sticker of this scene has an animation to play.
    for (const auto& c : sheet->children()) {
      auto p = centre(c.get());
      app.tap(p.x, p.y);
      app.tick(2);
      auto* clip = c->asClip();
      ASSERT_TRUE(clip);
      EXPECT_EQ(clip->totalFrames(), 1) << c->name();
    }
    return;
  }
  Clip* whale = special();
  ASSERT_TRUE(whale);
  ASSERT_GT(whale->totalFrames(), 10);
  EXPECT_EQ(whale->currentFrame(), 1);
  EXPECT_FALSE(whale->playing());
  // A tap, without moving it.
  auto p = centre(whale);
  double x0 = whale->x();
  app.tap(p.x, p.y);
  // The tap starts and ends a drag, but with no move in between the position must be exactly the
  // same.
  EXPECT_EQ(whale->x(), x0);
  app.tick(5);
  EXPECT_TRUE(whale->playing());
  EXPECT_GT(whale->currentFrame(), 1);
  // Once round, then it rests again.
  app.tick(whale->totalFrames());
  // Five ticks were already spent, so a clip that kept looping would be past frame 1 by now;
  // resting there shows that it stopped by itself.
  EXPECT_EQ(whale->currentFrame(), 1);
  EXPECT_FALSE(whale->playing());
  // A drop somewhere else.
  p = centre(whale);
  app.drag(p.x, p.y, 600, 220, 6);
  EXPECT_FALSE(app.rt().dragged());
  app.tick(2);
  EXPECT_TRUE(whale->playing());
  EXPECT_EQ(sheet->childIndex(whale), sheet->numChildren() - 1);
}

TEST_P(Calcos, BackRaisesTheDoneSignalAndLeavesNothing) {
  // These scenes call wireFrame without a gesture, so no overlay child may exist.
  EXPECT_FALSE(root->childByName("instrucciones"));
  shell::testing::expectBackClosesAndLeavesNothing(app, *root);
}

// Each instance is named after its scene id, which keeps the names unique and within the
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Scenes, Calcos, ::testing::ValuesIn(calcos::kScenes),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
