#include "media/atlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using media::AtlasPacker;
using media::AtlasRect;

// Grown by the gutter, two placed rasters never meet: linear filtering at
// one raster's edge must read only its own transparent gutter.
bool apartWithGutters(const AtlasRect& a, const AtlasRect& b) {
  const int g = AtlasPacker::kGutter;
  return a.x + a.w + g <= b.x - g || b.x + b.w + g <= a.x - g || a.y + a.h + g <= b.y - g ||
         b.y + b.h + g <= a.y - g;
}

TEST(Atlas, RastersKeepAGutterAndStayInThePage) {
  struct Size {
    int w, h;
  } sizes[] = {{100, 100}, {90, 70},   {100, 64}, {300, 20},
               {64, 64},   {200, 180}, {1, 1},    {500, 100}};
  AtlasPacker page(512, 512);
  std::vector<AtlasRect> placed;
  for (int round = 0; round < 4; ++round)
    for (auto s : sizes) {
      AtlasRect r;
      if (!page.place(s.w, s.h, r)) continue;
      EXPECT_EQ(r.w, s.w);
      EXPECT_EQ(r.h, s.h);
      EXPECT_GE(r.x, AtlasPacker::kGutter);
      EXPECT_GE(r.y, AtlasPacker::kGutter);
      EXPECT_LE(r.x + r.w + AtlasPacker::kGutter, 512);
      EXPECT_LE(r.y + r.h + AtlasPacker::kGutter, 512);
      for (const auto& other : placed) EXPECT_TRUE(apartWithGutters(r, other));
      placed.push_back(r);
    }
  EXPECT_GT(placed.size(), 8u);
}

TEST(Atlas, AFullPageOrAnOversizedRasterIsRefused) {
  AtlasPacker page(256, 256);
  AtlasRect r;
  EXPECT_FALSE(page.place(256, 10, r));  // no room for the gutter
  EXPECT_TRUE(page.place(254, 254, r));
  EXPECT_FALSE(page.place(1, 1, r));
  EXPECT_EQ(page.usedHeight(), 256);
}

// Rasters come in every shape and in no order (a screen's art, then a
// zoom's): a page takes them until it is nearly full, not until its first
// shelves run out, so a screen needs few pages.
TEST(Atlas, APageFillsWithRastersOfMixedShapes) {
  struct Mix {
    const char* what;
    int lo, hi;  // sides between
  } mixes[] = {{"small", 8, 90}, {"medium", 20, 260}, {"tall and wide", 10, 400}};
  for (const Mix& m : mixes) {
    SCOPED_TRACE(m.what);
    AtlasPacker page(1024, 1024);
    uint32_t seed = 12345;
    auto next = [&] {
      seed = seed * 1664525u + 1013904223u;
      return m.lo + int((seed >> 8) % uint32_t(m.hi - m.lo + 1));
    };
    int64_t area = 0;
    int refused = 0;
    while (refused < 20) {
      int w = next(), h = next();
      AtlasRect r;
      if (page.place(w, h, r))
        area += int64_t(w + 2 * AtlasPacker::kGutter) * (h + 2 * AtlasPacker::kGutter);
      else
        ++refused;
    }
    EXPECT_GT(double(area), 0.78 * 1024 * 1024);
  }
}

}  // namespace
