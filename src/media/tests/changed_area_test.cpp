// What a frame repaints where the driver keeps the last one: the commands
// that differ, and not the unchanged ones that happen to lie between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/draw_list.h"

namespace {

using media::CmdFace;
using media::CmdType;

constexpr CmdType S = CmdType::sprite;

CmdFace face(CmdType t, uint64_t sig, SDL_Rect r) {
  return {t, sig, r};
}

bool same(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// A still background, a cloud drifting at the top left, a still hill in the
// middle, a bird flapping at the top right.
const std::vector<CmdFace> kScene = {
    face(S, 1, {0, 0, 1920, 1080}),
    face(S, 2, {100, 0, 200, 100}),
    face(S, 3, {0, 500, 1920, 500}),
    face(S, 4, {1500, 0, 200, 150}),
};

struct Case {
  std::string what;
  std::vector<CmdFace> before, after;
  SDL_Rect area;
};

std::vector<CmdFace> with(std::vector<CmdFace> list, size_t i, CmdFace f) {
  list[i] = f;
  return list;
}

TEST(ChangedArea, OnlyWhatDiffersOldAndNew) {
  std::vector<CmdFace> moved =
      with(with(kScene, 1, face(S, 22, {110, 0, 200, 100})), 3, face(S, 44, {1500, 10, 200, 150}));
  // A pebble appears and the bird flaps.
  std::vector<CmdFace> added = with(kScene, 3, face(S, 44, {1500, 10, 200, 150}));
  added.insert(added.begin() + 2, face(S, 9, {900, 900, 10, 10}));
  // A clip round the hill; then a moon drawn in it and the bird gone, so
  // the cloud, at the same place in the list, lands inside the clip.
  const CmdFace push = face(CmdType::clipPush, 7, {0, 400, 900, 600}),
                pop = face(CmdType::clipPop, 8, {});
  std::vector<CmdFace> clipped = {kScene[0], push, kScene[2], pop, kScene[1], kScene[3]};
  std::vector<CmdFace> cloudInClip = {kScene[0], push, kScene[2], face(S, 10, {800, 50, 100, 100}),
                                      kScene[1], pop};
  // A lit forest over all of the view, seen through a torch.
  auto lit = [](int x) {
    return std::vector<CmdFace>{kScene[0],
                                face(CmdType::layerBegin, 100 + x, {x, 100, 200, 200}),
                                face(S, 200 + x, {x, 100, 200, 200}),
                                face(CmdType::maskBegin, 0, {}),
                                face(S, 5, {0, 0, 1920, 1080}),
                                face(CmdType::layerEnd, 0, {}),
                                kScene[3]};
  };
  std::vector<CmdFace> torch = lit(100), torchMoved = lit(150);
  // The cloud inside a kept picture of the sky.
  std::vector<CmdFace> kept = {kScene[0], face(CmdType::cacheBegin, 5, {0, 0, 1920, 400}),
                               kScene[1], face(CmdType::cacheEnd, 6, {}),
                               kScene[2], kScene[3]};
  const Case cases[] = {
      {"nothing changed", kScene, kScene, {0, 0, 0, 0}},
      {"cloud and bird moved, the hill between them is left alone",
       kScene,
       moved,
       {100, 0, 1600, 160}},
      {"cloud only: its old and new place",
       kScene,
       with(kScene, 1, face(S, 22, {130, 0, 200, 100})),
       {100, 0, 230, 100}},
      {"a pebble more and the bird flapped: the hill between stays",
       kScene,
       added,
       {900, 0, 800, 910}},
      {"a clip grew: its old and new rectangle",
       clipped,
       with(clipped, 1, face(CmdType::clipPush, 77, {0, 300, 900, 700})),
       {0, 300, 902, 700}},
      {"a torch moved: the lit forest under it repaints only where the torch was and is",
       torch,
       torchMoved,
       {98, 98, 254, 204}},
      {"the cloud, itself unchanged, now drawn inside the clip",
       clipped,
       cloudInClip,
       {100, 0, 1600, 150}},
      {"a change inside a kept picture repaints all of it",
       kept,
       with(kept, 2, face(S, 22, {130, 0, 200, 100})),
       {0, 0, 1920, 400}},
      {"the same commands of another kind differ",
       kScene,
       with(kScene, 2, face(CmdType::solid, 3, {0, 500, 1920, 500})),
       {0, 500, 1920, 500}},
  };
  for (const auto& c : cases) {
    SDL_Rect got = media::changedArea(c.before, c.after);
    EXPECT_TRUE(same(got, c.area))
        << c.what << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    // The other way round repaints the same.
    SDL_Rect back = media::changedArea(c.after, c.before);
    EXPECT_TRUE(same(back, c.area)) << c.what << " (back)";
  }
}

}  // namespace

namespace {

int64_t total(const std::vector<SDL_Rect>& rs) {
  int64_t n = 0;
  for (auto& r : rs) n += int64_t(r.w) * r.h;
  return n;
}

TEST(ChangedArea, FarApartAsRectanglesOfTheirOwnNearOnesJoinedAtMostAsAskedFor) {
  // Cloud and bird far apart: two rectangles, the sky between left alone.
  std::vector<CmdFace> moved =
      with(with(kScene, 1, face(S, 22, {110, 0, 200, 100})), 3, face(S, 44, {1500, 0, 200, 150}));
  auto two = media::changedAreas(kScene, moved, 4);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(total(two), 210 * 100 + 200 * 150);
  // Asked for one: their union.
  auto one = media::changedAreas(kScene, moved, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(same(one[0], media::changedArea(kScene, moved)));
  EXPECT_TRUE(same(one[0], {100, 0, 1600, 150}));

  // Twenty blades of grass swaying side by side: few rectangles, none of
  // them much larger than what they hold.
  std::vector<CmdFace> grass, swayed;
  for (int i = 0; i < 20; ++i) {
    grass.push_back(face(S, 100 + i, {i * 96, 1000, 90, 80}));
    swayed.push_back(face(S, 200 + i, {i * 96 + 3, 1000, 90, 80}));
  }
  auto blades = media::changedAreas(grass, swayed, 4);
  EXPECT_LE(blades.size(), 4u);
  EXPECT_LE(total(blades), 1920 * 80 + 4 * 128 * 128);
  EXPECT_TRUE(media::changedAreas(kScene, kScene, 4).empty());
}

// What an opaque command drawn after a changed one hides is not repainted:
// whole strips of the change are cut off, and only by covers above it.
TEST(ChangedArea, WhatOpaqueCommandsAboveHideIsNotRepainted) {
  auto opaque = [](uint64_t sig, SDL_Rect r) { return CmdFace{CmdType::solid, sig, r, r}; };
  const CmdFace back = face(S, 1, {0, 0, 1920, 1080});
  const CmdFace top = opaque(2, {0, 0, 1920, 50}), left = opaque(3, {0, 0, 600, 1080}),
                right = opaque(4, {1600, 0, 320, 1080}), bottom = opaque(5, {0, 1000, 1920, 80});
  auto framed = [&](CmdFace picture) {
    return std::vector<CmdFace>{back, picture, top, bottom, left, right};
  };
  const CmdFace wide = face(S, 10, {0, 0, 1920, 1080}), wideMoved = face(S, 11, {0, 0, 1900, 1080});
  // A panel under the picture hides nothing of it.
  std::vector<CmdFace> under = {back, left, wide}, underMoved = {back, left, wideMoved};
  // A panel that moves in the same frame: where it was, the old frame's
  // pixels under it are no cover.
  std::vector<CmdFace> panelBefore = {back, wide, opaque(3, {0, 0, 600, 1080})},
                       panelAfter = {back, wideMoved, opaque(6, {0, 0, 500, 1080})};
  // A cover that crosses only part of the change leaves it whole.
  std::vector<CmdFace> notAcross = {back, wide, opaque(7, {0, 0, 600, 500})},
                       notAcrossMoved = {back, wideMoved, opaque(7, {0, 0, 600, 500})};
  const Case cases[] = {
      {"framed on four sides: the window only",
       framed(wide),
       framed(wideMoved),
       {600, 50, 1000, 950}},
      {"a panel below hides nothing", under, underMoved, {0, 0, 1920, 1080}},
      {"a moved panel: cut by where it is now only", panelBefore, panelAfter, {0, 0, 1920, 1080}},
      {"a cover across part of it: no cut", notAcross, notAcrossMoved, {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) {
    SDL_Rect got = media::changedArea(c.before, c.after);
    EXPECT_TRUE(same(got, c.area))
        << c.what << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
}

}  // namespace
