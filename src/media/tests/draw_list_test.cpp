// The draw list without GL: what a small stage turns into, which rasters it
// asks for, and what culling, an opaque cover and masks leave out.
#include "media/draw_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/renderer.h"
#include "stage/display.h"

namespace {

using namespace stage;
using media::CmdType;

// Walks small stages with a media::DrawList and compares the command types, raster requests and
// cover that result with what is expected, without a renderer or window. The fake source makes no
// rasters: it records each want() and answers has() and opaqueArt() from its own lists. List ties
// the source, the counters and the draw list together; a test runs its walk() first, and
// askedFor() then reads what that walk requested.
struct FakeSource : media::RasterSource {
  struct Asked {
    std::string key;
    bool near;
  };
  std::vector<Asked> asked;
  std::vector<std::string> opaque;
  void want(const std::string& key, const std::string&, const std::string&, media::RasterMaker,
            const DisplayObject*, bool near) override {
    asked.push_back({key, near});
  }
  bool opaqueArt(const std::string& base) const override {
    return std::find(opaque.begin(), opaque.end(), base) != opaque.end();
  }
  std::vector<std::string> madeKeys;
  bool has(const std::string& key, const std::string&) const override {
    return std::find(madeKeys.begin(), madeKeys.end(), key) != madeKeys.end();
  }
};

std::shared_ptr<ArtAsset> asset(const std::string& id) {
  auto a = std::make_shared<ArtAsset>();
  a->id = id;
  a->width = a->height = 100;
  a->svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'/>";
  return a;
}

std::shared_ptr<Art> art(const std::string& id, double x, double y) {
  auto a = std::make_shared<Art>(asset(id), Rect::xywh(0, 0, 100, 100));
  a->setPosition(x, y);
  return a;
}

struct List {
  // The source and the counters are declared before the draw list, which is built from the one and
  // points to the other; members are destroyed in reverse, so both outlive it.
  FakeSource source;
  media::RenderStats stats;
  media::DrawList list{source};
  List() {
    list.stats = &stats;
    list.setOutput(1920, 1080);
  }
  std::vector<CmdType> walk(Stage& st, bool cull = true) {
    // Cleared so that the requests tell of the latest walk only. The made keys stay, so a test can
    // set them between two walks.
    source.asked.clear();
    list.walk(st, cull);
    std::vector<CmdType> types;
    for (auto& c : list.cmds) types.push_back(c.type);
    return types;
  }
  bool askedFor(const std::string& id, bool near) const {
    // Keys carry the id between bars, as in "A|here|", so an id that is only part of another does
    // not match. A request with the other near flag does not count.
    for (auto& a : source.asked)
      if (a.key.find("|" + id + "|") != std::string::npos && a.near == near) return true;
    return false;
  }
};

TEST(DrawList, OnScreenArtIsDrawnNearArtOnlyMadeFarArtLeftOut) {
  List l;
  Stage st;
  st.addChild(art("here", 100, 100));
  // The stage is 960 units wide, so this piece starts 40 units past its right edge, and the next
  // one 4040.
  st.addChild(art("beside", 1000, 100));  // just right of the view
  st.addChild(art("far", 5000, 100));
  auto types = l.walk(st);
  EXPECT_EQ(types, std::vector<CmdType>{CmdType::sprite});
  EXPECT_TRUE(l.askedFor("here", false));
  EXPECT_TRUE(l.askedFor("beside", true));
  EXPECT_FALSE(l.askedFor("far", false) || l.askedFor("far", true));
  EXPECT_EQ(l.list.cmds[0].key.find("A|here|"), 0u);
}

// A piece painted a flat colour shows only its white copy; once that is
// made its raster is not asked for, so it may go. A tint keeps it.
TEST(DrawList, APieceInAFlatColourHoldsOnlyItsWhiteCopy) {
  struct Case {
    const char* name;
    ColorTransform ct;
    bool rasterAfter;
  };
  ColorTransform tint;
  tint.ro = 40;
  for (const Case& c :
       {Case{"flat", ColorTransform::flat(0x3366CC), false}, Case{"tint", tint, true}}) {
    SCOPED_TRACE(c.name);
    List l;
    Stage st;
    auto piece = art("piece", 100, 100);
    piece->setColorTransform(c.ct);
    st.addChild(piece);
    l.walk(st);
    const std::string key = l.list.cmds.at(0).key, white = l.list.cmds[0].silKey;
    // Compares whole keys and reads the list when called, so after the second walk it tells of
    // that walk.
    auto asked = [&](const std::string& k) {
      return std::any_of(l.source.asked.begin(), l.source.asked.end(),
                         [&](const FakeSource::Asked& a) { return a.key == k; });
    };
    // Nothing is made yet, so even the flat piece asks for its own raster as well as the white
    // copy.
    EXPECT_TRUE(asked(key));
    EXPECT_EQ(white, key + "|S");
    EXPECT_TRUE(asked(white));
    l.source.madeKeys = {key, white};
    l.walk(st);
    EXPECT_EQ(asked(key), c.rasterAfter);
    EXPECT_TRUE(asked(white));
    // The command still names the raster's key, even where the raster itself was not asked for.
    EXPECT_EQ(l.list.cmds.at(0).key, key);
  }
}

TEST(DrawList, AnOpaqueCoverHidesWhatLiesUnderItUntilItGoes) {
  List l;
  Stage st;
  st.addChild(Shape::rect(0, 0, 500, 540, 0xFF0000));
  st.addChild(art("under", 100, 100));
  // Spans -10 to 970 and -10 to 550, so it covers the whole 960 by 540 stage with room to spare.
  auto sky = Shape::rect(-10, -10, 980, 560, 0x0000FF);
  st.addChild(sky);
  st.addChild(art("over", 300, 100));
  auto types = l.walk(st);
  EXPECT_EQ(types, (std::vector<CmdType>{CmdType::solid, CmdType::sprite}));
  EXPECT_EQ(l.list.cover, sky.get());
  EXPECT_GT(l.stats.hidden, 0);
  EXPECT_FALSE(l.askedFor("under", false));

  // Half transparent, it covers nothing; hidden, what was under shows again.
  for (auto change : {+[](Shape& s) { s.setAlpha(0.5); }, +[](Shape& s) { s.setVisible(false); }}) {
    // Both are put back first, so the second change is tested by itself and not on top of the
    // alpha left by the first.
    sky->setAlpha(1);
    sky->setVisible(true);
    change(*sky);
    l.walk(st);
    EXPECT_EQ(l.list.cover, nullptr);
    EXPECT_TRUE(l.askedFor("under", false));
  }
  // Without culling nothing is left out.
  sky->setVisible(true);
  sky->setAlpha(1);
  // The four are the red rectangle, the art under the sky, the sky and the art over it.
  EXPECT_EQ(l.walk(st, false).size(), 4u);
}

TEST(DrawList, MasksBecomeClipsLayersOrNothing) {
  struct Case {
    const char* what;
    ShapeKind kind;
    Rect box;
    std::vector<CmdType> want;
  };
  const std::vector<Case> cases = {
      {"a rectangle clips",
       ShapeKind::rect,
       Rect::xywh(0, 0, 300, 300),
       {CmdType::clipPush, CmdType::sprite, CmdType::clipPop}},
      {"a round mask needs a layer",
       ShapeKind::ellipse,
       Rect::xywh(0, 0, 300, 300),
       {CmdType::layerBegin, CmdType::sprite, CmdType::maskBegin, CmdType::sprite,
        CmdType::layerEnd}},
      {"content wholly outside shows nothing",
       ShapeKind::ellipse,
       Rect::xywh(700, 400, 100, 100),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    List l;
    Stage st;
    ShapeDef d;
    d.kind = c.kind;
    d.box = c.box;
    auto mask = std::make_shared<Shape>(d);
    st.addChild(mask);
    // Spans 100 to 200 both ways: inside the 300 unit boxes of the first two cases, and clear of
    // the third, which starts at 700,400.
    auto a = art("masked", 100, 100);
    a->setMask(mask);
    st.addChild(a);
    // The mask is a child of the stage too, yet it adds no command as content. In the layer case
    // the second sprite, after maskBegin, is the mask's shape.
    EXPECT_EQ(l.walk(st), c.want);
  }
}

TEST(DrawList, AFlaggedContainerIsOneKeptPictureRun) {
  List l;
  Stage st;
  auto c = std::make_shared<Container>();
  c->addChild(art("a", 0, 0));
  c->addChild(art("b", 120, 0));
  c->setPosition(100, 100);
  c->var(media::kCacheAsBitmap) = true;
  st.addChild(c);
  auto types = l.walk(st);
  ASSERT_EQ(types, (std::vector<CmdType>{CmdType::cacheBegin, CmdType::sprite, CmdType::sprite,
                                         CmdType::cacheEnd}));
  // The index of the matching cacheEnd, so the run can be taken as a whole.
  EXPECT_EQ(l.list.cmds[0].end, 3u);
  EXPECT_EQ(l.list.cmds[0].owner, c.get());
  // The picture holds the content with a margin round it, within the content.
  const SDL_Rect& r = l.list.cmds[0].clip;
  // The output has 2 pixels to a unit. The content runs from 100 to 100 + 120 + 100 = 320 units,
  // so the picture must reach from pixel 200 or before to pixel 640 or beyond.
  EXPECT_LE(r.x, l.list.view.x + 200);
  EXPECT_GE(r.x + r.w, l.list.view.x + 2 * 320);
  // Not flagged: the pieces alone.
  c->var(media::kCacheAsBitmap) = false;
  EXPECT_EQ(l.walk(st), (std::vector<CmdType>{CmdType::sprite, CmdType::sprite}));
}

}  // namespace
