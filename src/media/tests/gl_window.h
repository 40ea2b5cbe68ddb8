#pragma once
// For tests of what a window's back buffer keeps across presents: a GL window
// of the given size (offscreen where there is no display) and its SDL
// renderer; r is null (the test skips) where neither gives GL.
#include <SDL.h>

#include <cstdlib>

#include "media/gl_setup.h"

struct GlWindow {
  SDL_Window* win = nullptr;
  SDL_Renderer* r = nullptr;
  GlWindow(int w, int h) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (std::getenv("SDL_VIDEODRIVER")) return;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    }
    win = SDL_CreateWindow("window test", 0, 0, w, h, SDL_WINDOW_OPENGL);
    if (win) r = media::createGlRenderer(win);
  }
  ~GlWindow() {
    if (r) SDL_DestroyRenderer(r);
    if (win) SDL_DestroyWindow(win);
  }
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
};
