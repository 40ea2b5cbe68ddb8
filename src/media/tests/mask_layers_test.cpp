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
#include "stage/display.h"

namespace {

using namespace stage;

struct Gl {
  SDL_Window* win = nullptr;
  SDL_Renderer* r = nullptr;
  SDL_Texture* target = nullptr;
  std::unique_ptr<media::Renderer> renderer;
  static constexpr int W = 480, H = 270;  // half the stage: 2 units a pixel

  Gl() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (std::getenv("SDL_VIDEODRIVER")) return;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    }
    win = SDL_CreateWindow("mask test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!win) return;
    r = media::createGlRenderer(win);
    if (!r) return;
    target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
    renderer = std::make_unique<media::Renderer>(r);
  }
  ~Gl() {
    renderer.reset();
    if (target) SDL_DestroyTexture(target);
    if (r) SDL_DestroyRenderer(r);
    if (win) SDL_DestroyWindow(win);
  }
  bool ok() const { return target && renderer; }

  std::vector<uint32_t> draw(Stage& st) {
    std::vector<uint32_t> px(size_t(W) * H);
    SDL_SetRenderTarget(r, target);
    renderer->draw(st, W, H, true);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4);
    SDL_SetRenderTarget(r, nullptr);
    for (auto& p : px) p &= 0xFFFFFF;
    return px;
  }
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
}

}  // namespace
