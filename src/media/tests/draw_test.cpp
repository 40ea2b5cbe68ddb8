// The GL drawing path, checked on the pixels of screenshots.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "media/screenshot.h"
#include "stage/display.h"

namespace {

using namespace stage;

// Renders stages through media::screenshot to a PNG, loads it back with cairo and checks chosen
// pixels against colours worked out by hand. The small SVG pictures put known colours at known
// places, and shot() makes the round trip from a stage to an Image. Pixel coordinates are stage
// units times the scale, so at scale 1 the same numbers serve for both. Where nothing is drawn the
// picture is white, which several expectations rely on.
struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  struct C {
    int r, g, b;
  };
  C at(int x, int y) const {
    // Rows follow each other without gaps, so pixel x,y is at y * w + x. The position must lie
    // inside the image, as it is not checked; the top byte, alpha, is dropped.
    uint32_t p = px[size_t(y) * w + x];
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  }
};

Image shot(Stage& st, double scale = 1) {
  // The process id keeps test processes that run at the same time from writing over each other's
  // picture.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("media_draw_" + std::to_string(::getpid()) + ".png"))
                         .string();
  std::string err;
  Image img;
  if (!media::screenshot(st, path, scale, &err)) {
    // This marks the test as failed but does not stop it; the caller gets an image of 0 by 0
    // without pixels.
    ADD_FAILURE() << "screenshot: " << err;
    return img;
  }
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // Cairo has decoded the picture into memory by now, so the file can go before the pixels are
  // read.
  std::filesystem::remove(path);
  img.w = cairo_image_surface_get_width(s);
  img.h = cairo_image_surface_get_height(s);
  // The stride is in bytes and may be more than w * 4, so each row is found through it on the byte
  // pointer and only then read as 32-bit pixels.
  int stride = cairo_image_surface_get_stride(s);
  auto* d = cairo_image_surface_get_data(s);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      img.px.push_back(reinterpret_cast<uint32_t*>(d + size_t(y) * stride)[x]);
  cairo_surface_destroy(s);
  return img;
}

std::shared_ptr<ArtAsset> svgAsset(const std::string& id, const std::string& body) {
  auto a = std::make_shared<ArtAsset>();
  a->id = id;
  a->width = a->height = 100;
  a->svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">" + body + "</svg>";
  return a;
}

std::shared_ptr<Art> art(std::shared_ptr<ArtAsset> a, double x, double y, double size = 100) {
  // The box is centred on the object's origin, so the position is the art's middle, and turning or
  // scaling leaves that middle in place. With size 100 at x = 100 it covers 50 to 150.
  auto o = std::make_shared<Art>(std::move(a), Rect::xywh(-size / 2, -size / 2, size, size));
  o->setPosition(x, y);
  return o;
}

const std::string kDisc = "<circle cx='50' cy='50' r='40' fill='#ffffff'/>";
const std::string kHalves =
    "<rect width='50' height='100' fill='#ff0000'/><rect x='50' width='50' height='100' "
    "fill='#0000ff'/>";
// Only the left half is painted; the right half is transparent and shows the white below.
const std::string kEdge = "<rect width='50' height='100' fill='#000000'/>";

TEST(Draw, WhiteArtOnWhiteHasNoFringeAndFlatFillIsExact) {
  auto st = std::make_shared<Stage>();
  auto disc = svgAsset("disc", kDisc);
  auto plain = art(disc, 150, 150);
  plain->setRotation(17);  // filtering between pixels, where fringes show
  st->addChild(plain);
  auto tinted = art(disc, 450, 150);
  tinted->setColorTransform(ColorTransform::flat(0xE53935));
  st->addChild(tinted);
  // At 1.5 the 960 unit stage is 1440 pixels wide, and the discs' middles at 150 and 450 units
  // come to pixels 225 and 675.
  Image img = shot(*st, 1.5);
  ASSERT_EQ(img.w, 1440);
  for (int y = 120; y < 330; ++y)
    for (int x = 120; x < 330; ++x) {
      // The disc has a radius of 40 * 1.5 = 60 pixels round 225,225, so the square from 120 to 330
      // takes in its whole edge and the white around it.
      auto c = img.at(x, y);
      ASSERT_GE(std::min({c.r, c.g, c.b}), 253) << x << "," << y;
    }
  auto mid = img.at(675, 225);
  EXPECT_NEAR(mid.r, 0xE5, 1);
  EXPECT_NEAR(mid.g, 0x39, 1);
  EXPECT_NEAR(mid.b, 0x35, 1);
  // Across the edge every pixel lies between the colour and the white below.
  for (int x = 675; x < 800; ++x) {
    auto c = img.at(x, 225);
    // The edge lies near x = 735, so the run goes from solid colour to plain white. A channel
    // below the fill's own value would be a dark fringe; 2 is left for rounding.
    EXPECT_GE(c.r, 0xE5 - 2) << x;
    EXPECT_GE(c.g, 0x39 - 2) << x;
    EXPECT_GE(c.b, 0x35 - 2) << x;
  }
}

TEST(Draw, TransformsAlphaAndColourMultipliers) {
  auto st = std::make_shared<Stage>();
  auto halves = svgAsset("halves", kHalves);
  auto turned = art(halves, 100, 100);
  turned->setRotation(180);
  st->addChild(turned);
  auto parent = std::make_shared<Container>();
  parent->setAlpha(0.5);
  parent->setPosition(300, 0);
  auto faded = art(halves, 0, 100);
  // Alphas multiply down the tree: 0.5 * 0.5 = 0.25, so green and blue keep 255 * 0.75 = 191 of
  // the white below.
  faded->setAlpha(0.5);
  parent->addChild(faded);
  st->addChild(parent);
  auto mul = art(halves, 500, 100);
  ColorTransform ct;
  ct.rm = 0.5;
  ct.bm = 0;
  ct.bo = 200;  // multiplier and offset together
  mul->setColorTransform(ct);
  auto flip = std::make_shared<Container>();
  flip->setScaleX(-1);  // a mirrored parent mirrors its children
  flip->setPosition(800, 0);
  flip->addChild(art(halves, 0, 100));
  st->addChild(mul);
  st->addChild(flip);
  Image img = shot(*st);
  // 25 units to either side of the middle. The half turn has swapped the halves, so blue is on the
  // left.
  auto l = img.at(75, 100), r = img.at(125, 100);
  EXPECT_GT(l.b, 240);
  EXPECT_LT(l.r, 15);
  EXPECT_GT(r.r, 240);
  EXPECT_LT(r.b, 15);
  auto f = img.at(275, 100);  // red at a quarter over white
  EXPECT_NEAR(f.r, 255, 3);
  EXPECT_NEAR(f.g, 191, 4);
  EXPECT_NEAR(f.b, 191, 4);
  auto m = img.at(475, 100);  // red * 0.5, blue 0 * 0 + 200
  EXPECT_NEAR(m.r, 128, 3);
  EXPECT_NEAR(m.g, 0, 3);
  EXPECT_NEAR(m.b, 200, 3);
  // The mirror line is x = 800, where the parent stands. The red half, at -50 to 0 inside it,
  // lands on 800 to 850, so red is now on the right.
  auto fl = img.at(775, 100), fr = img.at(825, 100);
  EXPECT_GT(fl.b, 240);
  EXPECT_GT(fr.r, 240);
}

TEST(Draw, RectangularAndShapedMasks) {
  auto st = std::make_shared<Stage>();
  st->addChild(Shape::rect(0, 0, 960, 540, 0x000080));
  auto content = std::make_shared<Container>();
  content->addChild(Shape::rect(0, 0, 400, 400, 0xFF0000));
  auto clip = Shape::rect(100, 100, 100, 100, 0);
  st->addChild(clip);
  content->setMask(clip);
  st->addChild(content);

  auto lit = std::make_shared<Container>();
  lit->addChild(Shape::rect(500, 100, 300, 300, 0xFFFF00));
  ShapeDef circle;
  circle.kind = ShapeKind::ellipse;
  circle.box = Rect::xywh(-100, -100, 200, 200);
  circle.fill.alpha = 0.2;  // a mask covers by its area, whatever its alpha
  auto torch = std::make_shared<Shape>(circle);
  torch->setPosition(650, 250);
  lit->setMask(torch);
  st->addChild(lit);
  Image img = shot(*st);
  // The first lies in the clip, 100 to 200 both ways. The other two lie on the red content but
  // outside the clip, so they must show the scene.
  auto in = img.at(150, 150), out = img.at(50, 50), out2 = img.at(250, 150);
  EXPECT_GT(in.r, 250);
  EXPECT_LT(out.r, 5);
  EXPECT_LT(out2.r, 5);
  EXPECT_GT(out.b, 120);  // the scene below shows outside the mask
  // The corner point is on the yellow square, but about 198 units from the circle's middle, and
  // the radius is 100.
  auto centre = img.at(650, 250), corner = img.at(510, 110);
  EXPECT_GT(centre.r, 250);
  EXPECT_GT(centre.g, 250);
  EXPECT_LT(corner.r, 5);  // inside the bounds, outside the circle
  EXPECT_GT(corner.b, 120);
  // The mask itself is not drawn as content.
  auto onMask = img.at(120, 120);
  EXPECT_GT(onMask.r, 250);
}

TEST(Draw, GradientRectanglesRunAlongTheirAngle) {
  struct Case {
    // In degrees with y pointing down: 0 runs from left to right, 90 from top to bottom and 270
    // from bottom to top.
    double angle;
    int x0, y0, x1, y1;  // where the first and the second colour show
  } cases[] = {{90, 480, 5, 480, 535}, {0, 5, 270, 955, 270}, {270, 480, 535, 480, 5}};
  for (auto& c : cases) {
    auto st = std::make_shared<Stage>();
    ShapeDef d;
    d.box = Rect::xywh(0, 0, 960, 540);
    d.fill.color = 0xFF0000;
    d.fill.color2 = 0x0000FF;
    d.fill.angle = c.angle;
    st->addChild(std::make_shared<Shape>(d));
    Image img = shot(*st);
    auto a = img.at(c.x0, c.y0), b = img.at(c.x1, c.y1), mid = img.at(480, 270);
    // Sampled 5 pixels in from the edge, where the second colour has reached at most 5 / 540 of
    // the way, about 2 of 255.
    EXPECT_GT(a.r, 240) << c.angle;
    EXPECT_LT(a.b, 15) << c.angle;
    EXPECT_GT(b.b, 240) << c.angle;
    EXPECT_LT(b.r, 15) << c.angle;
    EXPECT_NEAR(mid.r, 128, 6) << c.angle;
    EXPECT_NEAR(mid.b, 128, 6) << c.angle;
  }
}

int edgeWidth(const Image& img, int y, int x0, int x1) {
  int n = 0;
  for (int x = x0; x < x1; ++x) {
    auto c = img.at(x, y);
    // Counts pixels that are neither near black nor near white. Red alone is enough, as the art is
    // black on white.
    n += c.r > 20 && c.r < 235;
  }
  return n;
}

TEST(Draw, ZoomedArtIsRasterisedAgainAndStaysSharp) {
  auto edge = svgAsset("edge", kEdge);
  for (double zoom : {1.0, 3.0, 12.0, 40.0}) {
    auto st = std::make_shared<Stage>();
    auto a = art(edge, 480, 270, 20);
    a->setScale(zoom);
    st->addChild(a);
    // At scale 2 the art's middle is at pixel 960,540. At zoom 1 the black half covers only 940 to
    // 960, so the range counted holds its outer edge as well, and the limit of 3 is for both.
    Image img = shot(*st, 2);
    // A hard edge at the art's middle: at most a couple of grey pixels.
    EXPECT_LE(edgeWidth(img, 540, 900, 1020), 3) << "zoom " << zoom;
    EXPECT_LT(img.at(955, 540).r, 20) << "zoom " << zoom;
    EXPECT_GT(img.at(965, 540).r, 235) << "zoom " << zoom;
  }
}

TEST(Draw, BrokenArtIsSkippedAndTheRestDrawn) {
  auto st = std::make_shared<Stage>();
  auto bad = std::make_shared<ArtAsset>();
  bad->id = "broken";
  // Cut off inside a tag, so it is not well-formed XML and cannot be parsed.
  bad->svg = "<svg xmlns='http://www.w3.org/2000/svg'><circle";
  bad->width = bad->height = 10;
  st->addChild(art(bad, 100, 100));
  st->addChild(art(svgAsset("halves", kHalves), 300, 100));
  TextDef t;
  t.text = "HOLA \xF0\x9F\x90\xB6";
  t.box = Rect::xywh(500, 50, 300, 100);
  t.size = 40;
  t.color = 0x000000;
  st->addChild(std::make_shared<TextField>(t));
  Image img = shot(*st);
  EXPECT_GT(img.at(275, 100).r, 240);
  EXPECT_GT(img.at(100, 100).r, 250);  // white where the broken art would be
  // Where the strokes fall depends on the font, so dark pixels are counted over an area of 300 by
  // 80 instead of checking single ones.
  int dark = 0;
  for (int y = 60; y < 140; ++y)
    for (int x = 500; x < 800; ++x) dark += img.at(x, y).r < 60;
  EXPECT_GT(dark, 300);  // the text is there
}

TEST(Draw, ScreenshotSizeFollowsTheScale) {
  auto st = std::make_shared<Stage>();
  Image img = shot(*st, 0.5);
  EXPECT_EQ(img.w, 480);
  EXPECT_EQ(img.h, 270);
  std::string err;
  EXPECT_FALSE(media::screenshot(*st, "/tmp/never.png", 0, &err));
  EXPECT_FALSE(err.empty());
  // The message from the refused scale is still in err, so finding this file's name shows that the
  // second failure wrote its own.
  EXPECT_FALSE(media::screenshot(*st, "/nonexistent-dir/x.png", 1, &err));
  EXPECT_NE(err.find("x.png"), std::string::npos);
}

}  // namespace
