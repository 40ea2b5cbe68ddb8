// Shaped masks spend layers only where they must: siblings in a row under
// one mask share a layer, and content wholly outside its mask gets none.
// Checked on the renderer's counts and on the pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "media/gl_setup.h"
#include "media/renderer.h"
#include "media/tests/gl_target.h"
#include "stage/display.h"

namespace {

using namespace stage;

struct Gl : GlTarget {
  static constexpr int W = 480, H = 270;  // half the stage: 2 units a pixel
  Gl() : GlTarget(W, H) {}
  std::vector<uint32_t> draw(Stage& st) { return frame(st, true); }
  static uint32_t at(const std::vector<uint32_t>& px, double sx, double sy) {
    return px[size_t(sy / 2) * W + size_t(sx / 2)];
  }
};

// A torch over a dark stage: a disc mask of radius 100 at (x, y), and three
// coloured squares that show only through it.
struct Scene {
  std::shared_ptr<Stage> st = std::make_shared<Stage>();
  std::shared_ptr<Shape> torch;
  std::vector<std::shared_ptr<Shape>> lit;

  Scene(double x, double y, bool shareOneMask) {
    st->addChild(Shape::rect(0, 0, 960, 540, 0x000010));
    ShapeDef disc;
    disc.kind = ShapeKind::ellipse;
    disc.box = Rect::xywh(-100, -100, 200, 200);
    torch = std::make_shared<Shape>(disc);
    torch->setPosition(x, y);
    st->addChild(torch);
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 3; ++i) {
      auto sq = Shape::rect(100 + i * 300, 200, 160, 160, colours[i]);
      sq->setMask(torch);
      st->addChild(sq);
      lit.push_back(sq);
      // A sibling without the mask ends the row.
      if (!shareOneMask) st->addChild(Shape::rect(0, 0, 1, 1, 0x000010));
    }
  }
};

TEST(MaskLayers, SiblingsUnderOneMaskShareALayerAndShowOnlyThroughIt) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL";
  struct Case {
    bool share;
    int layers;
  } cases[] = {{true, 1}, {false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.share ? "in a row" : "apart");
    // The torch over the gap between the first two squares reaches both.
    Scene s(340, 280, c.share);
    auto px = gl.draw(*s.st);
    const auto& stats = gl.renderer->stats();
    // Apart, the third square lies outside the torch and costs no layer.
    EXPECT_EQ(stats.layers, c.layers);
    EXPECT_EQ(Gl::at(px, 250, 280), 0xFF0000u);  // lit part of the first
    EXPECT_EQ(Gl::at(px, 410, 280), 0x00FF00u);  // lit part of the second
    EXPECT_EQ(Gl::at(px, 120, 220), 0x000010u);  // the first, outside the torch
    EXPECT_EQ(Gl::at(px, 420, 300), 0x00FF00u);
    EXPECT_EQ(Gl::at(px, 480, 340), 0x000010u);  // the second's far corner
    EXPECT_EQ(Gl::at(px, 780, 280), 0x000010u);  // the third is dark
  }
}

TEST(MaskLayers, ContentOutsideItsMaskGetsNoLayerAndAMovedMaskFindsIt) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL";
  Scene s(480, 60, false);  // above everything
  auto px = gl.draw(*s.st);
  EXPECT_EQ(gl.renderer->stats().layers, 0);
  EXPECT_EQ(Gl::at(px, 180, 280), 0x000010u);
  s.torch->setPosition(780, 280);
  px = gl.draw(*s.st);
  EXPECT_EQ(gl.renderer->stats().layers, 1);
  EXPECT_EQ(Gl::at(px, 780, 280), 0x0000FFu);
  EXPECT_EQ(Gl::at(px, 180, 280), 0x000010u);
  // Away again, the screen-sized layers go; back, they are made again and
  // the picture is the same.
  s.torch->setPosition(480, 60);
  gl.draw(*s.st);
  s.torch->setPosition(780, 280);
  EXPECT_EQ(gl.draw(*s.st), px);
}

}  // namespace
