// Whether the window keeps its back buffer across a present, told by the
// first real frame: it agrees with two presents of test colours where the
// buffer is kept, and says no where a frame cannot tell or the buffer changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "media/gl_setup.h"
#include "media/renderer.h"
#include "media/tests/gl_window.h"

namespace {

constexpr int W = 320, H = 180;

struct Window : GlWindow {
  Window() : GlWindow(W, H) {}
  void fill(uint8_t red, uint8_t green, uint8_t blue) {
    SDL_SetRenderDrawColor(r, red, green, blue, 255);
    SDL_RenderClear(r);
  }
};

// A menu-like frame: a colour over most of it, a darker band at the top.
void menuFrame(Window& w) {
  w.fill(0x43, 0xA0, 0x47);
  SDL_SetRenderDrawColor(w.r, 0x1E, 0x40, 0x80, 255);
  SDL_Rect band{0, 0, W, H / 3};
  SDL_RenderFillRect(w.r, &band);
}

TEST(KeptFrameCheck, TellsFromTheFirstFrameOrSaysNo) {
  Window w;
  if (!w.r) GTEST_SKIP() << "no GL renderer";
  // What two presents of test colours of their own say about this driver.
  const bool keeps = media::Renderer::probeKeepsFrame(w.r);
  struct Case {
    const char* what;
    std::function<void(Window&)> draw;     // the frame
    std::function<void(Window&)> between;  // after it is read, before the check
    bool kept;                             // the answer where the driver keeps
  } const cases[] = {
      {"a frame with colour, presented", menuFrame, [](Window& w) { SDL_RenderPresent(w.r); },
       true},
      {"an all black frame tells nothing", [](Window& w) { w.fill(0, 0, 0); },
       [](Window& w) { SDL_RenderPresent(w.r); }, false},
      {"the buffer holds another picture after the present", menuFrame,
       [](Window& w) {
         SDL_RenderPresent(w.r);
         w.fill(0x43, 0xA0, 0x48);  // one step off: a fresh buffer is not the frame
       },
       false},
      {"a frame drawn into a texture is no window frame",
       [](Window& w) {
         SDL_Texture* t =
             SDL_CreateTexture(w.r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
         SDL_SetRenderTarget(w.r, t);
         menuFrame(w);
       },
       [](Window&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.draw(w);
    media::KeptFrameCheck check;
    check.before(w.r, W, H);
    c.between(w);
    EXPECT_EQ(check.after(w.r), keeps && c.kept);
    if (SDL_Texture* t = SDL_GetRenderTarget(w.r)) {
      SDL_SetRenderTarget(w.r, nullptr);
      SDL_DestroyTexture(t);
    }
  }
}

}  // namespace
