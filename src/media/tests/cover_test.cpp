// What lies under an opaque object over the whole stage is left out, and
// nothing else is: checked on the renderer's counts and on the pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "media/gl_setup.h"
#include "media/renderer.h"
#include "media/tests/gl_target.h"
#include "stage/display.h"

namespace {

using namespace stage;

// A renderer of its own, so its counts can be read after each frame.
struct Gl : GlTarget {
  static constexpr int W = 480, H = 270;
  Gl() : GlTarget(W, H) {}
  // waitForAll: as a screenshot (every raster made first); else as the window.
  std::vector<uint32_t> draw(Stage& st, bool waitForAll = true) { return frame(st, waitForAll); }
  uint32_t at(const std::vector<uint32_t>& px, double sx, double sy) const {
    return px[size_t(sy / 2) * W + size_t(sx / 2)];
  }
};

std::shared_ptr<ArtAsset> svgAsset(const std::string& id, const std::string& body, int w = 100,
                                   int h = 100) {
  auto a = std::make_shared<ArtAsset>();
  a->id = id;
  a->width = w;
  a->height = h;
  a->svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
           std::to_string(h) + "\">" + body + "</svg>";
  return a;
}

// A hub-like layer under everything: its art must not be drawn when covered.
std::shared_ptr<Container> under() {
  auto c = std::make_shared<Container>();
  c->addChild(Shape::rect(0, 0, 960, 540, 0xFF0000));
  auto disc =
      std::make_shared<Art>(svgAsset("disc", "<circle cx='50' cy='50' r='40' fill='#0f0'/>"),
                            Rect::xywh(-100, -100, 200, 200));
  disc->setPosition(300, 270);
  c->addChild(disc);
  return c;
}

// The covered scene and the same scene without what lies under the cover.
struct Scenes {
  std::shared_ptr<Stage> full = std::make_shared<Stage>(), bare = std::make_shared<Stage>();
  void add(const std::function<ObjectPtr()>& make) {
    full->addChild(make());
    bare->addChild(make());
  }
};

void addTop(Scenes& s) {
  s.add([] { return Shape::rect(600, 200, 100, 100, 0xFFFF00); });
}

TEST(Cover, OpaqueRectHidesWhatLiesUnderWithTheSamePixels) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  Scenes s;
  s.full->addChild(under());
  s.add([] {
    auto group = std::make_shared<Container>();  // the cover sits deeper in the tree
    ShapeDef sky;
    sky.box = Rect::xywh(-10, -10, 980, 560);
    sky.fill.color = 0x0000FF;
    sky.fill.color2 = 0x00FFFF;
    group->addChild(std::make_shared<Shape>(sky));
    return group;
  });
  addTop(s);
  auto bare = gl.draw(*s.bare);
  auto full = gl.draw(*s.full);
  EXPECT_EQ(gl.renderer->stats().sprites, 0);
  EXPECT_GT(gl.renderer->stats().hidden, 0);
  EXPECT_TRUE(full == bare);
  EXPECT_EQ(gl.at(full, 650, 250), 0xFFFF00u);
}

TEST(Cover, OpaquePictureHidesWhatLiesUnder) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  Scenes s;
  s.full->addChild(under());
  auto scenery = svgAsset("scenery",
                          "<rect width='960' height='540' fill='#00f'/>"
                          "<circle cx='480' cy='270' r='100' fill='#fff'/>",
                          960, 540);
  s.add([&] { return std::make_shared<Art>(scenery, Rect::xywh(0, 0, 960, 540)); });
  addTop(s);
  auto bare = gl.draw(*s.bare);
  gl.draw(*s.full);  // the picture's opacity is known once it is rasterised
  auto full = gl.draw(*s.full);
  EXPECT_EQ(gl.renderer->stats().sprites, 1);
  EXPECT_GT(gl.renderer->stats().hidden, 0);
  EXPECT_TRUE(full == bare);
  EXPECT_EQ(gl.at(full, 300, 270), gl.at(bare, 300, 270));
}

TEST(Cover, SeeThroughTurnedOrMaskedCoversHideNothing) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  auto hole = svgAsset("holed", "<path fill-rule='evenodd' d='M0 0H100V100H0Z M40 40H60V60H40Z'/>");
  struct Case {
    const char* what;
    std::function<void(Stage&)> top;
    bool discShows;  // the green disc at (300, 270) shows in the pixels
  };
  std::vector<Case> cases = {
      {"half transparent",
       [](Stage& st) { st.addChild(Shape::rect(0, 0, 960, 540, 0x0000FF, 0.5)); }, true},
      {"alpha on an ancestor",
       [](Stage& st) {
         auto g = std::make_shared<Container>();
         g->addChild(Shape::rect(0, 0, 960, 540, 0x0000FF));
         g->setAlpha(0.5);
         st.addChild(g);
       },
       true},
      {"colour transform alpha",
       [](Stage& st) {
         auto r = Shape::rect(0, 0, 960, 540, 0x0000FF);
         ColorTransform ct;
         ct.am = 0.5;
         r->setColorTransform(ct);
         st.addChild(r);
       },
       true},
      {"rotated",
       [](Stage& st) {
         auto r = Shape::rect(-1000, -1000, 2000, 2000, 0x0000FF);
         r->setPosition(480, 270);
         r->setRotation(30);
         st.addChild(r);
       },
       false},
      {"masked",
       [](Stage& st) {
         auto r = Shape::rect(0, 0, 960, 540, 0x0000FF);
         ShapeDef round;
         round.kind = ShapeKind::ellipse;
         round.box = Rect::xywh(500, 0, 460, 540);
         auto m = std::make_shared<Shape>(round);
         st.addChild(m);
         r->setMask(m);
         st.addChild(r);
       },
       true},
      {"picture with a hole",
       [&](Stage& st) { st.addChild(std::make_shared<Art>(hole, Rect::xywh(0, 0, 960, 540))); },
       false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto st = std::make_shared<Stage>();
    st->addChild(under());
    c.top(*st);
    gl.draw(*st);
    auto px = gl.draw(*st);
    EXPECT_EQ(gl.renderer->stats().hidden, 0);
    EXPECT_GE(gl.renderer->stats().sprites, 1);  // the disc under it
    uint32_t disc = gl.at(px, 300, 270);
    if (c.discShows) EXPECT_GT((disc >> 8) & 255, 60u) << std::hex << disc;
  }
}

TEST(Cover, FillsOutsideTheStageAreNotDrawn) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  auto st = std::make_shared<Stage>();
  st->addChild(Shape::rect(1000, 0, 200, 200, 0xFF0000));
  st->addChild(Shape::rect(-300, -300, 200, 200, 0xFF0000));
  gl.draw(*st);
  EXPECT_EQ(gl.renderer->stats().drawCalls, 0);
  st->addChild(Shape::rect(950, 530, 200, 200, 0xFF0000));  // a corner shows
  auto px = gl.draw(*st);
  EXPECT_EQ(gl.renderer->stats().drawCalls, 1);
  EXPECT_EQ(gl.at(px, 955, 535), 0xFF0000u);
}

// A picture whose size changes every frame (a zoom) is drawn from the raster
// it has; the sharp one is made once the size holds still for a frame.
TEST(Resize, AScaledRasterStandsInUntilTheSizeSettles) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  Stage st;
  auto disc =
      std::make_shared<Art>(svgAsset("zoomdisc", "<circle cx='50' cy='50' r='40' fill='#0f0'/>"),
                            Rect::xywh(-50, -50, 100, 100));
  disc->setPosition(480, 270);
  st.addChild(disc);
  auto settle = [&] {
    for (int i = 0; i < 200 && (i == 0 || gl.renderer->wantsRedraw()); ++i) {
      gl.draw(st, false);
      SDL_Delay(2);
    }
  };
  gl.draw(st, false);
  settle();
  for (double scale : {1.2, 1.5, 1.9, 2.4}) {
    disc->setScale(scale);
    gl.draw(st, false);
    EXPECT_EQ(gl.renderer->stats().rasterised, 0) << scale;
    EXPECT_EQ(gl.renderer->stats().sprites, 1) << "the old raster still shows";
    EXPECT_TRUE(gl.renderer->wantsRedraw()) << "asks to be drawn again";
  }
  // The size held still: the next frame asks for the sharp raster.
  gl.draw(st, false);
  EXPECT_EQ(gl.renderer->stats().rasterised, 1);
  settle();
  EXPECT_FALSE(gl.renderer->wantsRedraw());
  // A frame that must be complete never holds back.
  disc->setScale(3);
  gl.draw(st, true);
  EXPECT_EQ(gl.renderer->stats().rasterised, 1);
  // A slow zoom: sizes are rounded, so one can hold for a frame while the
  // scale still changes. Still a zoom: nothing is made until it stops.
  for (double scale : {3.3, 3.3005, 3.6, 3.6005}) {
    disc->setScale(scale);
    gl.draw(st, false);
    EXPECT_EQ(gl.renderer->stats().rasterised, 0) << scale;
  }
  gl.draw(st, false);
  EXPECT_EQ(gl.renderer->stats().rasterised, 1);
}

}  // namespace
