#pragma once
// One way to get the GL renderer for the window and for screenshots alike.
#include <SDL.h>

#include <string>

namespace media {

// SDL's OpenGL renderer, else OpenGL ES 2, with batching on. Falls back to
// whatever SDL offers (noting it in *note) so the app still shows.
SDL_Renderer* createGlRenderer(SDL_Window* win, std::string* note = nullptr);

}  // namespace media
