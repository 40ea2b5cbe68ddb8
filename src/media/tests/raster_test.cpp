// Rasterising: straight alpha without dark fringes, bad art, shapes, sizes,
// text, and hit areas from the same rasters.
#include "media/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "media/art_hit.h"
#include "media/text.h"

namespace {

using media::Raster;

stage::ArtAsset svg(const std::string& id, const std::string& body, double w = 100,
                    double h = 100) {
  stage::ArtAsset a;
  a.id = id;
  a.width = w;
  a.height = h;
  a.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(int(w)) +
          " " + std::to_string(int(h)) + "\">" + body + "</svg>";
  return a;
}

struct Px {
  int a, r, g, b;
};
Px at(const Raster& r, int x, int y) {
  uint32_t p = r.px[size_t(y) * r.w + x];
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

TEST(Raster, EdgesKeepTheirColourAndTransparentPixelsNextToArtTakeIt) {
  Raster r = media::rasteriseSvg(svg("disc", "<circle cx='50' cy='50' r='40' fill='#ffffff'/>"),
                                 stage::Rect{0, 0, 1, 1}, 64, 64);
  ASSERT_TRUE(r.ok());
  int partial = 0;
  for (int y = 1; y < r.h - 1; ++y) {
    for (int x = 1; x < r.w - 1; ++x) {
      Px p = at(r, x, y);
      bool nearArt = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) nearArt = nearArt || at(r, x + dx, y + dy).a > 0;
      if (p.a > 0 || nearArt) {
        // Straight alpha: an antialiased white edge is white, not grey.
        EXPECT_EQ(p.r, 255) << x << "," << y << " a=" << p.a;
        EXPECT_EQ(p.b, 255);
      }
      partial += p.a > 0 && p.a < 255;
    }
  }
  EXPECT_GT(partial, 20);  // the edge really is antialiased
}

TEST(Raster, OpacityIsKnownPerRaster) {
  auto full = svg("full", "<rect width='100' height='100' fill='#123456'/>");
  EXPECT_TRUE(media::rasteriseSvg(full, stage::Rect{0, 0, 1, 1}, 37, 23).opaque);
  auto left = svg("left", "<rect width='50' height='100' fill='#123456'/>");
  EXPECT_FALSE(media::rasteriseSvg(left, stage::Rect{0, 0, 1, 1}, 40, 40).opaque);
  // Its left part alone is opaque.
  EXPECT_TRUE(media::rasteriseSvg(left, stage::Rect{0, 0, 1, 1}, 20, 40, 0, 0, 0.5, 1).opaque);
  auto edge = svg("edge", "<rect x='0.5' width='99.5' height='100' fill='#123456'/>");
  EXPECT_FALSE(media::rasteriseSvg(edge, stage::Rect{0, 0, 1, 1}, 100, 100).opaque);
}

TEST(Raster, TrimmingKeepsThePictureWhereItWas) {
  Raster r =
      media::rasteriseSvg(svg("dot", "<rect x='60' y='20' width='20' height='10' fill='#00ff00'/>"),
                          stage::Rect{0, 0, 1, 1}, 100, 100);
  ASSERT_TRUE(r.ok());
  Raster t = r;
  media::trimTransparent(t);
  EXPECT_LT(t.w, 30);
  EXPECT_LT(t.h, 20);
  // Same place in local units: the pixel at (u, v) is the same in both.
  for (double u : {0.61, 0.7, 0.79})
    for (double v : {0.21, 0.25, 0.29}) {
      auto pick = [&](const Raster& x) {
        int px = int((u - x.local.x0) / x.local.width() * x.w);
        int py = int((v - x.local.y0) / x.local.height() * x.h);
        return at(x, px, py).a;
      };
      EXPECT_EQ(pick(t), pick(r)) << u << "," << v;
      EXPECT_EQ(pick(t), 255);
    }
  // The border stays transparent for filtering.
  for (int x = 0; x < t.w; ++x) EXPECT_EQ(at(t, x, 0).a, 0);
}

TEST(Raster, TrimmingKeepsEveryPartThatShows) {
  // Two pieces on rows of their own, one far left and one far right.
  Raster r = media::rasteriseSvg(svg("two",
                                     "<rect x='10' y='10' width='10' height='10'/>"
                                     "<rect x='70' y='60' width='10' height='10'/>"),
                                 stage::Rect{0, 0, 1, 1}, 100, 100);
  ASSERT_TRUE(r.ok());
  media::trimTransparent(r);
  EXPECT_EQ(r.w, 70 + 2 * media::kRasterPad);
  EXPECT_EQ(r.h, 60 + 2 * media::kRasterPad);
  EXPECT_NEAR(r.local.x0, (10.0 - media::kRasterPad) / 100, 1e-9);
  EXPECT_NEAR(r.local.y1, (70.0 + media::kRasterPad) / 100, 1e-9);
}

TEST(Raster, UnpremultipliesHalfCoveredPixels) {
  uint32_t px[4] = {0x80800000u, 0x00000000u, 0xFF00FF00u, 0x40102030u};
  media::unpremultiplyAndBleed(px, 4, 1, 4);
  EXPECT_EQ(px[0], 0x80FF0000u);
  EXPECT_EQ(px[2], 0xFF00FF00u);
  EXPECT_EQ(px[3] >> 24, 0x40u);
  EXPECT_EQ((px[3] >> 16) & 255, 0x40u);  // 0x10 * 255 / 0x40
  // The transparent pixel between red and green takes their average colour.
  EXPECT_EQ(px[1] >> 24, 0u);
  EXPECT_NE(px[1] & 0x00FFFFFFu, 0u);
}

// Two rings of edge colour, pixel by pixel: what bleedEdges must give.
void bleedByHand(std::vector<uint32_t>& px, int w, int h) {
  std::vector<bool> filled(px.size());
  for (size_t i = 0; i < px.size(); ++i) filled[i] = (px[i] >> 24) != 0;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::pair<size_t, uint32_t>> ring;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t i = size_t(y) * w + x;
        if (filled[i]) continue;
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (int yy = std::max(0, y - 1); yy <= std::min(h - 1, y + 1); ++yy)
          for (int xx = std::max(0, x - 1); xx <= std::min(w - 1, x + 1); ++xx) {
            size_t j = size_t(yy) * w + xx;
            if (!filled[j]) continue;
            r += (px[j] >> 16) & 255;
            g += (px[j] >> 8) & 255;
            b += px[j] & 255;
            ++n;
          }
        if (n) ring.push_back({i, ((r / n) << 16) | ((g / n) << 8) | (b / n)});
      }
    for (auto& [i, c] : ring) {
      px[i] = c;
      filled[i] = true;
    }
  }
}

TEST(Raster, EdgeColourReachesTwoRingsAtAnyWidth) {
  // Widths about the 64-pixel words the filled pixels are kept in.
  struct Case {
    int w, h;
    int fillOneIn;  // every nth pixel filled, at random
  } cases[] = {{1, 1, 1},   {1, 7, 3},      {5, 1, 2},   {63, 9, 40},     {64, 5, 30},
               {65, 6, 50}, {130, 40, 200}, {200, 3, 7}, {129, 129, 1000}};
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (const Case& c : cases) {
    std::vector<uint32_t> px(size_t(c.w) * c.h);
    for (auto& p : px) p = next() % c.fillOneIn == 0 ? (next() | 0x01000000u) : 0;
    std::vector<uint32_t> want = px;
    bleedByHand(want, c.w, c.h);
    media::bleedEdges(px.data(), c.w, c.h);
    EXPECT_EQ(px, want) << c.w << "x" << c.h;
  }
}

TEST(Raster, BadArtGivesNothingAndAReason) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"garbage", "\x01\x02 not xml at all <<<"},
      {"truncated", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><circle cx="},
      {"not svg", "<html><body>hello</body></html>"},
  };
  for (const auto& c : cases) {
    stage::ArtAsset a;
    a.id = c.name;
    a.svg = c.text;
    a.width = a.height = 10;
    std::string err;
    Raster r = media::rasteriseSvg(a, stage::Rect{0, 0, 1, 1}, 32, 32, 0, 0, 1, 1, &err);
    if (r.ok()) {
      // librsvg may accept a document with nothing drawable: then it is blank.
      for (uint32_t p : r.px) ASSERT_EQ(p >> 24, 0u) << c.name;
    } else {
      EXPECT_FALSE(err.empty()) << c.name;
    }
  }
}

TEST(Raster, PartOfTheArtFillsTheWholeBitmap) {
  auto a = svg("halves",
               "<rect x='0' y='0' width='50' height='100' fill='#ff0000'/>"
               "<rect x='50' y='0' width='50' height='100' fill='#0000ff'/>");
  Raster right = media::rasteriseSvg(a, stage::Rect{0, 0, 1, 1}, 40, 40, 0.5, 0, 1, 1);
  ASSERT_TRUE(right.ok());
  Px mid = at(right, right.w / 2, right.h / 2);
  EXPECT_EQ(mid.b, 255);
  EXPECT_EQ(mid.r, 0);
  EXPECT_NEAR(right.local.x0, 0.5, 0.02);  // the pad reaches just past the part
  // The asset is stretched to the box, not letterboxed in it.
  Raster wide = media::rasteriseSvg(a, stage::Rect{0, 0, 1, 1}, 80, 20);
  EXPECT_EQ(at(wide, 1 + 10, 10).r, 255);
  EXPECT_EQ(at(wide, 1 + 70, 10).b, 255);
}

TEST(Raster, ShapesFillStrokeAndGradient) {
  stage::ShapeDef g;
  g.box = stage::Rect::xywh(0, 0, 100, 100);
  g.fill.color = 0xFF0000;
  g.fill.color2 = 0x0000FF;
  g.fill.angle = 90;  // top to bottom
  Raster r = media::rasteriseShape(g, 1, 1);
  ASSERT_TRUE(r.ok());
  Px top = at(r, 50, 3), bottom = at(r, 50, r.h - 4);
  EXPECT_GT(top.r, 230);
  EXPECT_LT(top.b, 25);
  EXPECT_GT(bottom.b, 230);
  EXPECT_LT(bottom.r, 25);

  stage::ShapeDef s;
  s.kind = stage::ShapeKind::ellipse;
  s.box = stage::Rect::xywh(0, 0, 50, 50);
  s.fill.alpha = 0;
  s.stroke = {0x00FF00, 10, 1};
  stage::Rect ink = media::shapeInkBounds(s);
  EXPECT_DOUBLE_EQ(ink.x0, -5);
  EXPECT_DOUBLE_EQ(ink.x1, 55);
  Raster sr = media::rasteriseShape(s, 2, 2);
  ASSERT_TRUE(sr.ok());
  EXPECT_EQ(at(sr, sr.w / 2, sr.h / 2).a, 0);  // unfilled middle
  EXPECT_EQ(at(sr, sr.w / 2, 1 + 10).a, 255);  // on the ring (stroke centre at y=0)
  EXPECT_EQ(at(sr, sr.w / 2, 1 + 10).g, 255);

  stage::ShapeDef tri;
  tri.kind = stage::ShapeKind::polygon;
  tri.points = {{0, 0}, {40, 0}, {0, 40}};
  tri.fill.color = 0x123456;
  Raster tr = media::rasteriseShape(tri, 1, 1);
  ASSERT_TRUE(tr.ok());
  EXPECT_EQ(at(tr, 1 + 5, 1 + 5).a, 255);
  EXPECT_EQ(at(tr, 1 + 35, 1 + 35).a, 0);
  EXPECT_EQ(at(tr, 1 + 5, 1 + 5).r, 0x12);
}

TEST(Raster, SizesSnapUpwardsInSmallSteps) {
  int prev = 0;
  for (double n = 0.3; n < 5000; n *= 1.013) {
    int q = media::quantiseSize(n);
    EXPECT_GE(q, std::ceil(n - 1e-6)) << n;
    EXPECT_LE(q, std::ceil(n * 1.0625) + 1) << n;
    EXPECT_GE(q, prev);
    prev = q;
  }
  EXPECT_EQ(media::quantiseSize(300), media::quantiseSize(301));  // reuse across tiny zooms
}

TEST(Text, LinesAlignmentOutlineAndMissingGlyphs) {
  stage::TextDef one;
  one.text = "STRAẞE ÉÇ’";
  one.box = stage::Rect::xywh(0, 0, 400, 60);
  one.size = 30;
  one.color = 0x263238;
  Raster r1 = media::rasteriseText(one, 1);
  ASSERT_TRUE(r1.ok());
  stage::TextDef two = one;
  two.text = "STRAẞE\nÉÇ’";
  Raster r2 = media::rasteriseText(two, 1);
  ASSERT_TRUE(r2.ok());
  EXPECT_NEAR(r2.h - r1.h, std::lround(30 * media::kLineStep), 2);
  // The block is centred on the box whatever its line count.
  EXPECT_NEAR((r1.local.y0 + r1.local.y1) / 2, 30, 8);
  EXPECT_NEAR((r2.local.y0 + r2.local.y1) / 2, 30, 8);

  auto inkSpan = [](const Raster& r) {
    int lo = r.w, hi = -1;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x)
        if (at(r, x, y).a > 128) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    return std::make_pair(lo, hi);
  };
  stage::TextDef left = one, right = one;
  left.text = right.text = "AB";
  left.align = stage::Align::left;
  right.align = stage::Align::right;
  auto l = inkSpan(media::rasteriseText(left, 1)), rr = inkSpan(media::rasteriseText(right, 1));
  EXPECT_LT(l.first, 20);
  EXPECT_GT(rr.second, 380);

  stage::TextDef outlined = one;
  outlined.text = "O";
  outlined.color = 0xFFFFFF;
  outlined.outline = 0x000000;
  outlined.outlineWidth = 3;
  Raster ro = media::rasteriseText(outlined, 2);
  bool white = false, black = false;
  for (size_t i = 0; i < ro.px.size(); ++i) {
    if ((ro.px[i] >> 24) < 250) continue;
    uint32_t c = ro.px[i] & 0xFFFFFF;
    white = white || c == 0xFFFFFF;
    black = black || c == 0x000000;
  }
  EXPECT_TRUE(white && black);

  std::vector<std::string> lines;
  stage::TextDef emoji = one;
  emoji.text = "HI \xF0\x9F\xA6\x98 \xF0\x9F\xA6\x98";  // a kangaroo the font lacks, twice
  Raster re = media::rasteriseText(emoji, 1, [&](const std::string& s) { lines.push_back(s); });
  EXPECT_TRUE(re.ok());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("U+1F998"), std::string::npos);

  stage::TextDef broken = one;
  broken.text = std::string("A\xC3") + "\xFF" + "B";  // malformed UTF-8
  EXPECT_TRUE(media::rasteriseText(broken, 1).ok());
}

TEST(Text, LongLinesWrapAtSpacesWithinTheBox) {
  stage::TextDef d;
  d.text = "UNA FRASE BASTANTE LARGA QUE NO CABE";
  d.box = stage::Rect::xywh(0, 0, 200, 100);
  d.size = 24;
  Raster r = media::rasteriseText(d, 1);
  ASSERT_TRUE(r.ok());
  EXPECT_LE(r.w, 200 + 2 * media::kRasterPad);
  EXPECT_GT(r.h, 2 * 24);
}

// A message written on two lines stays on two lines when its longer line is
// only a little too wide: it is set smaller instead of leaving a stray word.
TEST(Text, WrittenLinesAreSetSmallerBeforeTheyWrap) {
  stage::TextDef d;
  d.size = 30;
  d.text = "TOCA LOS ANIMALES\nPARA VERLOS JUGAR";
  stage::TextDef alone = d;
  alone.text = "PARA VERLOS JUGAR";
  Raster line = media::rasteriseText(alone, 1);  // no box: its natural width
  ASSERT_TRUE(line.ok());
  int natural = line.w - 2 * media::kRasterPad;
  d.box = stage::Rect::xywh(0, 0, natural * 3, 200);
  Raster roomy = media::rasteriseText(d, 1);
  d.box = stage::Rect::xywh(0, 0, natural * 0.88, 200);
  Raster tight = media::rasteriseText(d, 1);
  ASSERT_TRUE(roomy.ok() && tight.ok());
  EXPECT_LT(tight.h, roomy.h) << "two smaller lines, not three";
  EXPECT_LE(tight.w, int(natural * 0.88) + 2 * media::kRasterPad);
  // Far too wide even at the smallest size: it still wraps.
  d.box = stage::Rect::xywh(0, 0, natural * 0.4, 400);
  EXPECT_GT(media::rasteriseText(d, 1).h, roomy.h);
}

// Text that grows on screen asks for a new font size on every step; only
// the last few faces stay open. A size asked for again after many others
// is drawn as it was, also where the line is set smaller to fit its box
// (two faces in one call).
TEST(Text, AFontSizeClosedAmongManyIsOpenedAgainTheSame) {
  stage::TextDef d;
  d.text = "TOCA LOS ANIMALES";
  d.size = 20;
  Raster first = media::rasteriseText(d, 1);
  stage::TextDef boxed = d;
  boxed.box = stage::Rect::xywh(0, 0, (first.w - 2 * media::kRasterPad) * 0.9, 60);
  Raster firstBoxed = media::rasteriseText(boxed, 1);
  ASSERT_TRUE(first.ok() && firstBoxed.ok());
  for (int step = 0; step < 30; ++step) {
    ASSERT_TRUE(media::rasteriseText(d, 1 + step * 0.1).ok());
    ASSERT_TRUE(media::rasteriseText(boxed, 1 + step * 0.1).ok());
  }
  Raster again = media::rasteriseText(d, 1);
  Raster againBoxed = media::rasteriseText(boxed, 1);
  EXPECT_EQ(again.px, first.px);
  EXPECT_EQ(againBoxed.px, firstBoxed.px);
}

TEST(ArtHit, OpaqueWhereTheRasterIsAndNowhereElse) {
  auto ring =
      svg("ring", "<circle cx='50' cy='50' r='35' fill='none' stroke='#000' stroke-width='20'/>");
  auto hit = media::makeArtHitTester();
  struct Case {
    double u, v;
    bool in;
  } cases[] = {
      {0.5, 0.5, false},                        // the hole
      {0.5, 0.15, true},                        // on the ring
      {0.15, 0.5, true},  {0.02, 0.02, false},  // corner, outside the ring
      {-0.1, 0.5, false},                       // off the asset
      {0.5, 1.2, false},
  };
  for (auto c : cases) EXPECT_EQ(hit->opaqueAt(ring, c.u, c.v), c.in) << c.u << "," << c.v;
  stage::ArtAsset bad;
  bad.id = "bad";
  bad.svg = "<svg";
  EXPECT_FALSE(hit->opaqueAt(bad, 0.5, 0.5));
  // A different asset under a different id is not confused with the ring.
  auto full = svg("full", "<rect width='100' height='100' fill='#000'/>");
  EXPECT_TRUE(hit->opaqueAt(full, 0.5, 0.5));
  EXPECT_FALSE(hit->opaqueAt(ring, 0.5, 0.5));
}

}  // namespace

namespace {

TEST(Fonts, AndikaThroughFontconfigAndAFallbackWithOneNote) {
  auto andika = media::findFont("Andika", false);
  EXPECT_NE(andika.path.find("Andika"), std::string::npos) << andika.path;
  EXPECT_EQ(andika.note, "");
  auto bold = media::findFont("Andika", true);
  EXPECT_NE(bold.path, "");
  // A family that is not installed: another face, and a note naming both.
  auto missing = media::findFont("NoSuchFamilyAnywhere", false);
  EXPECT_NE(missing.path, "");
  EXPECT_EQ(missing.note.rfind("text: font NoSuchFamilyAnywhere is not installed", 0), 0u)
      << missing.note;
}

}  // namespace
