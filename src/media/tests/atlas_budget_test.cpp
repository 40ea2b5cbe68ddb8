// A long session's rasters stay within the atlas budget even when every page
// keeps one raster on screen among many stale ones, and what is on screen is
// still drawn on the frame that empties its page.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "media/atlas.h"
#include "media/gl_setup.h"
#include "media/raster_jobs.h"
#include "media/renderer.h"
#include "media/tests/gl_target.h"
#include "stage/display.h"

namespace {

using namespace stage;
using media::Raster;

struct Gl : GlTarget {
  static constexpr int W = 1920, H = 1080;  // two output pixels per stage unit
  Gl() : GlTarget(W, H) {}
  // As the window draws: no waiting for rasters that have a stand-in.
  std::vector<uint32_t> draw(Stage& st) { return frame(st, false, true); }
};

// A red disc of its own (its own raster), 400 output pixels across unless
// told otherwise.
std::shared_ptr<Art> disc(int n, double x, double y, double across = 200) {
  auto a = std::make_shared<ArtAsset>();
  a->id = "disc" + std::to_string(n);
  a->width = a->height = 100;
  a->svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\"><circle cx='50' cy='50' "
      "r='50' fill='#ff0000'/></svg>";
  auto o = std::make_shared<Art>(a, Rect::xywh(-across / 2, -across / 2, across, across));
  o->setPosition(x, y);
  return o;
}

TEST(AtlasBudget, PagesWithOneLiveRasterEachAreEmptiedAndItIsKept) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL";
  auto st = std::make_shared<Stage>();
  // Four discs fill a page; the first of each four stays on screen, the
  // other three go after one frame, so every page holds one live raster.
  std::vector<std::shared_ptr<Art>> keepers;
  std::shared_ptr<Art> passing;
  const int kFrames = 10 * media::Atlas::kMaxPages;  // 2.5 times the budget's worth
  for (int i = 0; i < kFrames; ++i) {
    if (passing) st->removeChild(passing.get());
    auto d = disc(i, 120 + (i * 37) % 720, 120 + (i * 53) % 300);
    st->addChild(d);
    if (i % 4 == 0)
      keepers.push_back(d);
    else
      passing = d;
    auto px = gl.draw(*st);
    // The atlas budget, one page more while a page is filled.
    const int64_t page = int64_t(media::Atlas::kPage) * media::Atlas::kPage * 4;
    ASSERT_LE(gl.renderer->stats().textureBytes, (media::Atlas::kMaxPages + 1) * page)
        << "frame " << i;
    // Every disc on screen is drawn, whichever page it was on.
    for (const auto& k : keepers) {
      uint32_t p = px[size_t(k->y() * 2) * Gl::W + size_t(k->x() * 2)] & 0xFFFFFF;
      ASSERT_EQ(p, 0xFF0000u) << "frame " << i << ", disc at " << k->x() << "," << k->y();
    }
  }
  // A still screen settles: no page is emptied and filled again frame after frame.
  for (int i = 0; i < 12; ++i) {
    gl.draw(*st);
    if (i >= 6) EXPECT_EQ(gl.renderer->stats().rasterised, 0) << "still frame " << i;
  }
}

// Large rasters have textures of their own under a budget of their own. A
// screen of more than it holds keeps them all while they show (none is made
// again frame after frame); once the screen is left they go down to the
// budget without waiting for the next large raster, and one shown again is
// made again.
TEST(AtlasBudget, LargeRastersOverTheirBudgetStayWhileShownAndGoOnceLeft) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL";
  auto st = std::make_shared<Stage>();
  const int64_t each = 1100ll * 1100 * 4;  // 550 units at two pixels a unit
  const int many = int(media::Atlas::kDedicatedBudget / each) + 2;
  std::vector<std::shared_ptr<Art>> big;
  for (int i = 0; i < many; ++i) {
    big.push_back(disc(1000 + i, 275 + i * 40, 275, 550));
    st->addChild(big.back());
  }
  gl.draw(*st);
  const int shown = gl.renderer->stats().pages;
  EXPECT_GE(shown, many);
  for (int i = 0; i < 3; ++i) {
    gl.draw(*st);
    EXPECT_EQ(gl.renderer->stats().rasterised, 0) << "still frame " << i;
  }
  for (auto& d : big) st->removeChild(d.get());
  auto small = disc(1, 800, 400);
  st->addChild(small);
  for (int i = 0; i < 3; ++i) gl.draw(*st);
  const auto& held = gl.renderer->stats();
  EXPECT_LE(held.pages, 1 + int(media::Atlas::kDedicatedBudget / each));
  st->addChild(big[0]);
  auto px = gl.draw(*st);
  EXPECT_EQ(px[size_t(275 * 2) * Gl::W + size_t(275 * 2)] & 0xFFFFFF, 0xFF0000u);
}

// The raster drawn for a thing while its new size is made stays under the
// budget while that goes on, even where nothing of it is drawn meanwhile (a
// kept picture stands in for its pieces), and goes once the new one is in.
TEST(AtlasBudget, WhatStandsInForARasterBeingMadeStaysUntilItIsIn) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL";
  media::Atlas atlas;
  atlas.renderer = gl.r;
  media::RasterJobs jobs(atlas, {});
  struct Gate {  // holds the new raster's job until opened
    std::promise<void> p;
    std::shared_future<void> f = p.get_future().share();
    bool open = false;
    void letGo() {
      if (!open) p.set_value();
      open = true;
    }
    ~Gate() { letGo(); }
  } gate;
  constexpr int kSide = 1100;
  auto solid = [](int side) {
    Raster r;
    r.w = r.h = side;
    r.px.assign(size_t(side) * side, 0xFFFF0000u);
    r.local = Rect{0, 0, 1, 1};
    return r;
  };
  auto none = [](media::JobNotes*) { return Raster{}; };
  // Large rasters in use over the whole budget, and the thing's earlier size.
  const int others = int(media::Atlas::kDedicatedBudget / (int64_t(kSide) * kSide * 4)) + 1;
  for (int i = 0; i < others; ++i)
    ASSERT_TRUE(atlas.upload("other" + std::to_string(i) + "|big", solid(kSide)));
  const std::string before = "thing|1100x1100", after = "thing|1200x1200";
  ASSERT_TRUE(atlas.upload(before, solid(kSide)));
  atlas.latest["thing"] = before;
  auto frame = [&](uint64_t f) {
    atlas.frame = f;
    for (int i = 0; i < others; ++i)
      jobs.want("other" + std::to_string(i) + "|big", "other" + std::to_string(i), "other", none,
                nullptr, false);
    jobs.want(
        after, "thing", "thing",
        [f = gate.f](media::JobNotes*) {
          f.wait();
          Raster r;
          r.w = r.h = 1200;
          r.px.assign(size_t(1200) * 1200, 0xFF00FF00u);
          r.local = Rect{0, 0, 1, 1};
          return r;
        },
        nullptr, false);
    atlas.trimAtlas();
  };
  for (uint64_t f = 1; f <= 5; ++f) frame(f);
  EXPECT_TRUE(atlas.entries.count(before)) << "dropped while the new size was being made";
  gate.letGo();
  jobs.jobs.at(after).result.wait();
  jobs.collectFinished({});
  ASSERT_TRUE(atlas.entries.count(after));
  for (uint64_t f = 6; f <= 8; ++f) frame(f);
  EXPECT_FALSE(atlas.entries.count(before)) << "kept once the new one was in";
}

}  // namespace
