// Texels copied from one target texture into another land where asked,
// as they were, the right way up.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "media/gl_setup.h"
#include "media/tests/gl_target.h"

namespace {

// Reads the whole target back as packed ARGB rows, texel (x, y) at y * w + x, and leaves t bound
// as the render target.
std::vector<uint32_t> read(SDL_Renderer* r, SDL_Texture* t, int w, int h) {
  std::vector<uint32_t> px(size_t(w) * h);
  SDL_SetRenderTarget(r, t);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
  return px;
}

TEST(CopyTexels, APartLandsWhereAskedAsItWas) {
  GlTarget gl(8, 8);
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  SDL_Renderer* r = gl.r;
  constexpr int kFromW = 40, kFromH = 30, kToW = 24, kToH = 20;
  SDL_Texture* from =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kFromW, kFromH);
  SDL_Texture* to =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kToW, kToH);
  ASSERT_TRUE(from && to);
  // A different colour in each row and column, half transparent in places.
  SDL_SetRenderTarget(r, from);
  // With blending on, the half-transparent points would mix with what the texture held; off, their
  // alpha is stored as given.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  for (int y = 0; y < kFromH; ++y)
    for (int x = 0; x < kFromW; ++x) {
      // The peaks are 39 * 6 = 234 and 29 * 8 = 232, so no channel wraps and no two texels share a
      // colour.
      SDL_SetRenderDrawColor(r, Uint8(x * 6), Uint8(y * 8), Uint8(x + y), (x + y) % 3 ? 255 : 128);
      SDL_RenderDrawPoint(r, x, y);
    }
  SDL_SetRenderTarget(r, to);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  // Lands on x 7 to 18 and y 10 to 18, leaving cleared texels on all four sides to check.
  const SDL_Rect part{5, 3, 12, 9};
  const int atX = 7, atY = 10;
  if (!media::copyTexels(r, from, part, to, atX, atY)) GTEST_SKIP() << "no texel copy here";
  const auto src = read(r, from, kFromW, kFromH), dst = read(r, to, kToW, kToH);
  for (int y = 0; y < kToH; ++y)
    for (int x = 0; x < kToW; ++x) {
      // Target (7, 10) maps back to source (5, 3). Outside the part these can be negative, so they
      // index src only when inside holds.
      int sx = x - atX + part.x, sy = y - atY + part.y;
      bool inside = x >= atX && x < atX + part.w && y >= atY && y < atY + part.h;
      uint32_t want = inside ? src[size_t(sy) * kFromW + sx] : 0u;
      ASSERT_EQ(dst[size_t(y) * kToW + x], want) << x << "," << y;
    }
  // The last read left a texture bound, so it is unbound before both are destroyed.
  SDL_SetRenderTarget(r, nullptr);
  SDL_DestroyTexture(from);
  SDL_DestroyTexture(to);
}

}  // namespace
