// Art drawn with a colour offset (a piece coloured in) needs a white copy of
// its raster. The copy is drawn by the GPU from the raster already made, not
// made again from the art, and shows what a white copy made from the art
// would: the raster's alpha under the colour.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "media/tests/gl_target.h"
#include "stage/display.h"

namespace {

using namespace stage;

constexpr int kW = 1920, kH = 1080;  // two pixels per stage unit
constexpr uint32_t kColour = 0xE53935;

struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Art> disc;
  explicit Scene(double size) {
    stage->addChild(Shape::rect(0, 0, 960, 540, 0x000000));
    disc = std::make_shared<Art>(discArt("disc", "#40ff80", 46),
                                 Rect::xywh(-size / 2, -size / 2, size, size));
    disc->setPosition(480.25, 270.25);  // between pixels: the edge is soft
    stage->addChild(disc);
  }
};

// Frames until nothing more is on its way; the rasters made from art on the way.
std::vector<uint32_t> settle(GlTarget& gl, Stage& st, bool waitForAll, int* made) {
  std::vector<uint32_t> px;
  for (int i = 0; i < 200; ++i) {
    SDL_Delay(i ? 5 : 0);
    px = gl.frame(st, waitForAll);
    *made += gl.renderer->stats().rasterised;
    if (i > 2 && !gl.renderer->wantsRedraw()) break;
  }
  return px;
}

int channel(uint32_t p, int shift) {
  return int((p >> shift) & 255);
}

TEST(WhiteCopy, IsDrawnFromTheRasterAndShowsItsAlphaUnderTheColour) {
  struct Case {
    const char* what;
    double size;  // stage units; two pixels each
    bool waitForAll;
  } cases[] = {
      {"in an atlas page, as a screenshot", 120, true},
      {"in an atlas page, as the window draws", 120, false},
      {"too large for a page, as a screenshot", 540, true},
      {"too large for a page, as the window draws", 540, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlTarget gl(kW, kH);
    if (!gl.ok()) GTEST_SKIP() << "no GL here";
    Scene scene(c.size);
    int made = 0;
    // Full green over black: each pixel's green is the raster's alpha.
    const std::vector<uint32_t> alpha = settle(gl, *scene.stage, c.waitForAll, &made);
    EXPECT_EQ(made, 1);
    scene.disc->setColorTransform(ColorTransform::flat(kColour));
    made = 0;
    const std::vector<uint32_t> tinted = settle(gl, *scene.stage, c.waitForAll, &made);
    EXPECT_EQ(made, 0) << "the white copy was made from the art";
    int coloured = 0, worst = 0;
    for (size_t i = 0; i < alpha.size(); ++i) {
      const int a = channel(alpha[i], 8);
      coloured += a == 255;
      for (int s : {16, 8, 0}) {
        const int want = (channel(kColour, s) * a + 127) / 255;
        worst = std::max(worst, std::abs(channel(tinted[i], s) - want));
      }
    }
    EXPECT_GT(coloured, int(c.size * c.size));  // the disc's inside, at the colour itself
    EXPECT_LE(worst, 2);

    // Drawn coloured from the start, by a renderer of its own: one raster made.
    GlTarget fresh(kW, kH);
    made = 0;
    EXPECT_EQ(settle(fresh, *scene.stage, c.waitForAll, &made), tinted);
    EXPECT_EQ(made, 1);
  }
}

}  // namespace
