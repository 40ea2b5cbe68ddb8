// The block map of a large raster: a block is left out only when it and the
// ring of pixels filtering reads beside it are all transparent, and drawn
// without blending only when they are all opaque.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "media/raster.h"

namespace {

using media::kTile;
using media::kTileEmpty;
using media::kTileMixed;
using media::kTileOpaque;

media::Raster filled(int w, int h, const std::function<uint32_t(int, int)>& px) {
  media::Raster r;
  r.w = w;
  r.h = h;
  r.px.resize(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) r.px[size_t(y) * w + x] = px(x, y);
  return r;
}

TEST(Tiles, BlocksAreJudgedWithTheRingFilteringReads) {
  const int n = 4 * kTile;  // 4 x 4 blocks
  const uint32_t solid = 0xFF336699, clear = 0x00336699;
  struct Case {
    const char* what;
    std::function<uint32_t(int, int)> px;
    std::vector<std::pair<int, uint8_t>> want;  // block index -> class
  };
  const std::vector<Case> cases = {
      {"all transparent", [&](int, int) { return clear; }, {{0, kTileEmpty}, {5, kTileEmpty}}},
      // Blocks on the edge read the transparent gutter beyond the raster.
      {"all opaque",
       [&](int, int) { return solid; },
       {{0, kTileMixed}, {3, kTileMixed}, {5, kTileOpaque}, {10, kTileOpaque}}},
      // One transparent pixel just outside block 5 (in block 6) spoils both.
      {"a hole beside a block",
       [&](int x, int y) { return x == 2 * kTile && y == kTile + 5 ? clear : solid; },
       {{5, kTileMixed}, {6, kTileMixed}, {9, kTileOpaque}, {10, kTileOpaque}}},
      // One visible pixel just outside an empty block keeps it drawn.
      {"a dot beside a block",
       [&](int x, int y) { return x == kTile - 1 && y == kTile + 3 ? solid : clear; },
       {{5, kTileMixed}, {4, kTileMixed}, {6, kTileEmpty}, {10, kTileEmpty}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    media::Raster r = filled(n, n, c.px);
    media::classifyTiles(r);
    ASSERT_EQ(r.tilesX, 4);
    ASSERT_EQ(r.tilesY, 4);
    for (auto [i, cls] : c.want) EXPECT_EQ(int(r.tiles[i]), int(cls)) << "block " << i;
  }
}

TEST(Tiles, SmallOrUniformRastersHaveNoMapAndLastBlocksArePartial) {
  media::Raster small = filled(kTile, kTile, [](int, int) { return 0xFF000000u; });
  media::classifyTiles(small);
  EXPECT_TRUE(small.tiles.empty());  // one block: drawn as a whole

  // Half transparent all over: no block to leave out or draw plainly, no map.
  media::Raster soft = filled(kTile * 4, kTile * 4, [](int, int) { return 0x80FFFFFFu; });
  media::classifyTiles(soft);
  EXPECT_TRUE(soft.tiles.empty());

  // 2.5 blocks wide: the last column is a partial block of its own.
  media::Raster wide = filled(kTile * 5 / 2, kTile * 2, [](int, int) { return 0u; });
  media::classifyTiles(wide);
  EXPECT_EQ(wide.tilesX, 3);
  EXPECT_EQ(wide.tilesY, 2);
  EXPECT_EQ(wide.tiles.size(), 6u);
}

}  // namespace
