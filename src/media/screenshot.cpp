#include "media/screenshot.h"

#include <SDL.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "media/gl_setup.h"
#include "media/renderer.h"

namespace media {
namespace {

// One hidden window and renderer for the whole run: rasters stay cached
// between screenshots.
struct Shooter {
  SDL_Window* win = nullptr;
  SDL_Renderer* r = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::string error;
};

bool openVideo(std::string& why) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // The hidden window needs no session bus. Without one, SDL's look for it
  // has libdbus autolaunch one over X: a daemon left running where
  // dbus-launch is installed, memory lost for good where it is not.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  why = SDL_GetError();
  if (std::getenv("SDL_VIDEODRIVER")) return false;
  // No X display: SDL's offscreen driver draws through EGL without one.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  why += std::string("; offscreen: ") + SDL_GetError();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  return false;
}

Shooter* shooter() {
  // Kept for the process: GL teardown at exit is not worth the risk.
  static Shooter* s = [] {
    auto* sh = new Shooter;
    std::string why;
    if (!openVideo(why)) {
      sh->error = "no display for screenshots (" + why + "); run under xvfb-run";
      return sh;
    }
    sh->win = SDL_CreateWindow("menagerie screenshot", 0, 0, 64, 64,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!sh->win) {
      sh->error = std::string("cannot open a hidden window: ") + SDL_GetError();
      return sh;
    }
    std::string note;
    sh->r = createGlRenderer(sh->win, &note);
    if (!sh->r) {
      sh->error = std::string("cannot make a renderer: ") + SDL_GetError();
      return sh;
    }
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    sh->renderer = std::make_unique<Renderer>(
        sh->r, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    return sh;
  }();
  return s;
}

}  // namespace

bool screenshot(stage::Stage& stage, const std::string& path, double scale, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!(scale > 0) || scale > 8) return fail("scale must be above 0 and at most 8");
  Shooter* s = shooter();
  if (!s->renderer) return fail(s->error);
  int w = std::max(1, int(std::lround(stage::kStageWidth * scale)));
  int h = std::max(1, int(std::lround(stage::kStageHeight * scale)));
  SDL_Texture* target =
      SDL_CreateTexture(s->r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return fail(std::string("cannot make a picture of that size: ") + SDL_GetError());
  SDL_SetRenderTarget(s->r, target);
  s->renderer->draw(stage, w, h, true);
  // The shooter lives to the end of the process: no raster may still be in
  // the making when it ends.
  s->renderer->finishRasters();
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_surface_flush(img);
    ok = SDL_RenderReadPixels(s->r, nullptr, SDL_PIXELFORMAT_ARGB8888,
                              cairo_image_surface_get_data(img),
                              cairo_image_surface_get_stride(img)) == 0;
    cairo_surface_mark_dirty(img);
  }
  std::string why = ok ? "" : std::string("cannot read the picture back: ") + SDL_GetError();
  SDL_SetRenderTarget(s->r, nullptr);
  SDL_DestroyTexture(target);
  if (ok && cairo_surface_write_to_png(img, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    ok = false;
    why = "cannot write " + path;
  }
  cairo_surface_destroy(img);
  return ok ? true : fail(why);
}

}  // namespace media
