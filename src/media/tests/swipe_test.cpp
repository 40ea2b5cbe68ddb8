/*
 * Checks two calculations without opening a window: how a press and a release become a swipe in
 * one of four directions, and how the stage is fitted into a window of another shape. Both run
 * through tables of cases, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include "media/renderer.h"
#include "media/window.h"

namespace {

TEST(Swipe, QuickStrokesByDirection) {
  struct Case {
    const char* what;
    double x1, y1, ms;
    bool swipe;
    int ox, oy;
  } cases[] = {
      {"quick right", 300, 205, 200, true, 1, 0}, {"quick left", -100, 190, 250, true, -1, 0},
      {"quick down", 110, 400, 200, true, 0, 1},  {"quick up", 95, 20, 200, true, 0, -1},
      {"too slow", 400, 200, 1500, false, 0, 0},  {"too short", 130, 200, 100, false, 0, 0},
      {"diagonal", 250, 350, 200, false, 0, 0},
  };
  for (auto& c : cases) {
    media::SwipeRecogniser s;
    // Every stroke starts at (100, 200), so the table holds end points, not distances: "diagonal"
    // ends at (250, 350), 150 along both axes.
    s.press(100, 200, 1000);
    media::SwipeRecogniser::Result r;
    EXPECT_EQ(s.release(c.x1, c.y1, 1000 + c.ms, r), c.swipe) << c.what;
    if (c.swipe) {
      EXPECT_EQ(r.offsetX, c.ox) << c.what;
      EXPECT_EQ(r.offsetY, c.oy) << c.what;
    }
  }
  media::SwipeRecogniser s;
  media::SwipeRecogniser::Result r;
  EXPECT_FALSE(s.release(500, 200, 10, r));  // a release with no press
}

TEST(Fit, StageKeepsItsShapeWithBarsOnTheLongSide) {
  struct Case {
    int w, h;
    SDL_Rect view;
  } cases[] = {
      {960, 540, {0, 0, 960, 540}},
      {1920, 1080, {0, 0, 1920, 1080}},
      {1280, 1024, {0, 152, 1280, 720}},  // 5:4: bars above and below
      {1000, 400, {144, 0, 711, 400}},    // wide: bars at the sides
      {1, 1, {0, 0, 1, 1}},               // never an empty viewport
  };
  // 1280 wide gives 1280 * 9 / 16 = 720 high, leaving (1024 - 720) / 2 = 152 above.
  for (auto& c : cases) {
    SDL_Rect v = media::Renderer::fit(c.w, c.h);
    EXPECT_EQ(v.x, c.view.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.view.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.w, c.view.w) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, c.view.h) << c.w << "x" << c.h;
  }
}

}  // namespace
