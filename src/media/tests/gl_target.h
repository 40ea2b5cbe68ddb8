#pragma once
// For the renderer's own tests: a hidden GL window with a render target of
// the given size and a renderer of its own, so a test reads its counts and
// pixels after each frame. ok() is false (the test skips) where there is no
// display and no offscreen GL.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "media/gl_setup.h"
#include "media/renderer.h"
#include "stage/display.h"

class GlTarget {
 public:
  GlTarget(int w, int h) : w_(w), h_(h) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (std::getenv("SDL_VIDEODRIVER")) return;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    }
    win_ = SDL_CreateWindow("renderer test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!win_) return;
    r = media::createGlRenderer(win_);
    if (!r) return;
    target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    renderer = std::make_unique<media::Renderer>(r);
  }
  ~GlTarget() {
    renderer.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (r) SDL_DestroyRenderer(r);
    if (win_) SDL_DestroyWindow(win_);
  }
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;
  bool ok() const { return target_ && renderer; }

  // One frame into the target, read back as 0xAARRGGBB. waitForAll: as a
  // screenshot (every raster made first); otherwise as the window draws.
  // withAlpha false: the alpha byte cleared, for comparing colours.
  std::vector<uint32_t> frame(stage::Stage& st, bool waitForAll, bool withAlpha = false) {
    std::vector<uint32_t> px(size_t(w_) * h_);
    SDL_SetRenderTarget(r, target_);
    renderer->draw(st, w_, h_, waitForAll);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w_ * 4);
    SDL_SetRenderTarget(r, nullptr);
    if (!withAlpha)
      for (auto& p : px) p &= 0xFFFFFF;
    return px;
  }

  SDL_Renderer* r = nullptr;
  std::unique_ptr<media::Renderer> renderer;

 private:
  int w_, h_;
  SDL_Window* win_ = nullptr;
  SDL_Texture* target_ = nullptr;
};

// A disc of radius r in a 100-unit square, as the tests' art.
inline std::shared_ptr<stage::ArtAsset> discArt(const std::string& id, const std::string& fill,
                                                int r) {
  auto a = std::make_shared<stage::ArtAsset>();
  a->id = id;
  a->width = a->height = 100;
  a->svg =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><circle cx='50' cy='50' r='" +
      std::to_string(r) + "' fill='" + fill + "'/></svg>";
  return a;
}
