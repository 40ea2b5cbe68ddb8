// Software GL keeps textures deleted long ago in the batches of drawing it
// has finished; taking those batches up gives the memory back. Checked on
// the heap's large blocks, where the driver keeps texture pixels.
#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "media/gl_setup.h"
#include "media/renderer.h"
#include "media/tests/gl_target.h"
#include "stage/display.h"

namespace {

constexpr int64_t kMb = 1 << 20;

int64_t largeBlocks() {
  malloc_trim(0);
  return int64_t(mallinfo2().hblkhd);
}

// A busy moment, as a zoom or masks within masks make one: many textures
// drawn into one after another faster than the driver's threads finish
// them, so it keeps a batch for each. Then quiet frames, which only ever
// take up its first batches, and the textures deleted.
int64_t heldAfterBusyMoment(SDL_Renderer* r, int textures) {
  std::vector<SDL_Texture*> all;
  for (int i = 0; i < textures; ++i)
    all.push_back(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1024, 1024));
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 10, 20, 30, 100);
  for (SDL_Texture* t : all) {
    SDL_SetRenderTarget(r, t);
    for (int k = 0; k < 8; ++k) SDL_RenderFillRect(r, nullptr);
  }
  SDL_SetRenderTarget(r, nullptr);
  for (int f = 0; f < 4; ++f) {
    SDL_Rect one{0, 0, 4, 4};
    SDL_RenderFillRect(r, &one);
    SDL_RenderPresent(r);
  }
  const int64_t before = largeBlocks();
  for (SDL_Texture* t : all) {
    SDL_SetRenderTarget(r, t);
    media::letGoOfTarget(r);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(t);
  }
  return largeBlocks() - (before - int64_t(textures) * 4 * kMb);
}

TEST(DriverBatches, TakingThemUpGivesBackTheTexturesTheyHeld) {
  mallopt(M_MMAP_THRESHOLD, 256 << 10);  // texture pixels in blocks of their own
  {
    // Under a sanitizer the heap is its own, and these counts stay at zero.
    static void* volatile block = nullptr;
    const int64_t before = largeBlocks();
    block = std::malloc(4 << 20);
    const bool counted = largeBlocks() >= before + (2 << 20);
    std::free(block);
    if (!counted) GTEST_SKIP() << "the heap's counts are not kept here";
  }
  GlTarget gl(64, 64);
  if (!gl.ok()) GTEST_SKIP() << "no GL";
  media::DriverBatches batches;
  if (!batches.apply(gl.r)) GTEST_SKIP() << "not software GL";
  const int64_t held = heldAfterBusyMoment(gl.r, 12);
  if (held < 8 * kMb) GTEST_SKIP() << "this driver keeps nothing of deleted textures";
  const int64_t was = largeBlocks();
  ASSERT_TRUE(batches.release(gl.r));
  SDL_RenderPresent(gl.r);
  EXPECT_LE(largeBlocks(), was - held * 9 / 10) << "held " << held / kMb << " MB";
  // Taken up again and again, it keeps nothing of its own but the batches
  // it made, up to the driver's limit of them (a few megabytes).
  const int64_t first = largeBlocks();
  int64_t most = first;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(batches.release(gl.r));
    SDL_RenderPresent(gl.r);
    most = std::max(most, largeBlocks());
  }
  EXPECT_LE(most, first + 8 * kMb);
}

// The renderer takes them up itself once a screen's textures go: here the
// two mask layers the size of the output, when the masked screen closes.
TEST(DriverBatches, TheRendererTakesThemUpAfterDeletingTextures) {
  GlTarget gl(1920, 1080);
  if (!gl.ok()) GTEST_SKIP() << "no GL";
  media::DriverBatches probe;
  const bool software = probe.apply(gl.r);
  stage::Stage masked;
  stage::ShapeDef disc;
  disc.kind = stage::ShapeKind::ellipse;
  disc.box = stage::Rect::xywh(-100, -100, 200, 200);
  auto torch = std::make_shared<stage::Shape>(disc);
  torch->setPosition(480, 270);
  masked.addChild(torch);
  auto lit = stage::Shape::rect(300, 200, 300, 200, 0xFF0000);
  lit->setMask(torch);
  masked.addChild(lit);
  stage::Stage plain;
  plain.addChild(stage::Shape::rect(0, 0, 960, 540, 0x203040));
  bool released = false;
  // Past the first second: the renderer takes them up at most once a second.
  for (int f = 0; f < 40; ++f) {
    gl.frame(masked, true);
    released = released || gl.renderer->stats().released;
  }
  EXPECT_FALSE(released) << "nothing was deleted";
  ASSERT_GT(gl.renderer->stats().layers, 0);
  // The layers go at the end of the first frame without masks; the next
  // frame begins by taking the batches up, once.
  std::vector<bool> seen;
  for (int f = 0; f < 3; ++f) {
    gl.frame(plain, true);
    seen.push_back(gl.renderer->stats().released);
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, software, false}));
}

}  // namespace
