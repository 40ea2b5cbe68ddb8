#include "media/gl_setup.h"

namespace media {

SDL_Renderer* createGlRenderer(SDL_Window* win, std::string* note) {
  // Naming a driver turns SDL's batching off unless it is asked for too.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  for (const char* driver : {"opengl", "opengles2"}) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    if (SDL_Renderer* r =
            SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE))
      return r;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, 0);
  if (r && note) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    *note = std::string("draw: no GL renderer, using ") + (info.name ? info.name : "?") +
            " (slow, masks may differ)";
  }
  return r;
}

}  // namespace media
