#include "media/gl_setup.h"

#ifndef __EMSCRIPTEN__  // a page loads no driver of its own
#include <dlfcn.h>
#include <glob.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>
#endif

#include <cstdlib>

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

namespace {

std::string rendererName(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return {};
  return info.name;
}

// SDL's OpenGL or OpenGL ES 2 renderer, whose GL calls may be made beside it.
bool glRenderer(SDL_Renderer* r) {
  const std::string name = rendererName(r);
  return name == "opengl" || name == "opengles2";
}

}  // namespace

bool letGoOfTarget(SDL_Renderer* r) {
  if (!glRenderer(r)) return false;
  // glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0)
  // Looked up each time: SDL unloads the GL library with its last window,
  // and a pointer kept from an earlier one may point nowhere.
  using Attach = void (*)(unsigned, unsigned, unsigned, unsigned, int);
  const auto attach = reinterpret_cast<Attach>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
  if (!attach) return false;
  SDL_RenderFlush(r);
  attach(0x8D40, 0x8CE0, 0x0DE1, 0, 0);
  return true;
}

bool copyTexels(SDL_Renderer* r, SDL_Texture* from, const SDL_Rect& src, SDL_Texture* to, int x,
                int y) {
  // OpenGL ES 2 has no such copy.
  if (rendererName(r) != "opengl" || !SDL_GL_ExtensionSupported("GL_ARB_copy_image")) return false;
  // glCopyImageSubData; looked up each time, as in letGoOfTarget.
  using Copy = void (*)(unsigned, unsigned, int, int, int, int, unsigned, unsigned, int, int, int,
                        int, int, int, int);
  using GetInt = void (*)(unsigned, int*);
  const auto copy = reinterpret_cast<Copy>(SDL_GL_GetProcAddress("glCopyImageSubData"));
  const auto getInt = reinterpret_cast<GetInt>(SDL_GL_GetProcAddress("glGetIntegerv"));
  if (!copy || !getInt) return false;
  constexpr unsigned kTexture2D = 0x0DE1, kBinding2D = 0x8069;
  auto name = [&](SDL_Texture* t) {
    int n = 0;
    if (SDL_GL_BindTexture(t, nullptr, nullptr) == 0) {
      getInt(kBinding2D, &n);
      SDL_GL_UnbindTexture(t);
    }
    return unsigned(n);
  };
  SDL_RenderFlush(r);
  const unsigned a = name(from), b = name(to);
  if (!a || !b) return false;
  // A target's rows run as SDL's: its first row is the top one.
  copy(a, kTexture2D, 0, src.x, src.y, 0, b, kTexture2D, 0, x, y, 0, src.w, src.h, 1);
  return true;
}

DriverBatches::~DriverBatches() {
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
}

bool DriverBatches::apply(SDL_Renderer* r) {
  if (known_ < 0) {
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString =
        glRenderer(r) ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    known_ = name &&
             std::string(reinterpret_cast<const char*>(name)).find("llvmpipe") != std::string::npos;
  }
  return known_ == 1;
}

bool DriverBatches::release(SDL_Renderer* r) {
  if (!r || !apply(r)) return false;
  using Finish = void (*)();
  const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
  if (!finish) return false;
  const int sides[3] = {kBusySide, 8, 8};
  for (int i = 0; i < 3; ++i)
    if (!textures_[i])
      textures_[i] = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       sides[i], sides[i]);
  for (SDL_Texture* t : textures_)
    if (!t) return false;
  SDL_Texture* was = SDL_GetRenderTarget(r);
  SDL_RenderFlush(r);
  finish();  // every batch done: each one free to be taken up
  SDL_SetRenderTarget(r, textures_[0]);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  // Blended, so drawn pixel by pixel: a millisecond or two of the driver's
  // threads, so that none of the tiny batches behind it is done (and taken
  // up again) before the next is handed over.
  for (int i = 0; i < kBusyLayers; ++i) SDL_RenderFillRect(r, nullptr);
  // With the busy one, the driver's limit on batches: one more would wait.
  constexpr int kBatches = 63;
  SDL_Rect one{0, 0, 1, 1};
  for (int i = 0; i < kBatches; ++i) {
    SDL_SetRenderTarget(r, textures_[1 + i % 2]);
    SDL_RenderFillRect(r, &one);
  }
  for (SDL_Texture* t : textures_) {
    SDL_SetRenderTarget(r, t);
    letGoOfTarget(r);
  }
  SDL_SetRenderTarget(r, was);
  return true;
}

namespace {

#ifndef __EMSCRIPTEN__
bool softwareGlSure() {
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && *soft != '0')
    return true;
  glob_t g{};
  bool gpu = glob("/dev/dri/renderD*", 0, nullptr, &g) == 0 && g.gl_pathc > 0;
  globfree(&g);
  return !gpu;
}

// Where Mesa looks: $LIBGL_DRIVERS_PATH first, else dri/ beside the system's
// libraries (found from SDL's own place).
std::vector<std::string> driverDirs() {
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("LIBGL_DRIVERS_PATH"); env && *env) {
    std::string all = env;
    for (size_t at = 0; at <= all.size();) {
      size_t end = all.find(':', at);
      if (end == std::string::npos) end = all.size();
      if (end > at) dirs.push_back(all.substr(at, end - at));
      at = end + 1;
    }
  }
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&SDL_Init), &info) && info.dli_fname) {
    std::string lib = info.dli_fname;
    if (size_t slash = lib.rfind('/'); slash != std::string::npos)
      dirs.push_back(lib.substr(0, slash) + "/dri");
  }
  return dirs;
}
#endif

bool readSpot(SDL_Renderer* r, SDL_Point p, uint32_t* px) {
  SDL_Rect one{p.x, p.y, 1, 1};
  if (SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, px, 4) != 0) return false;
  *px &= 0xFFFFFF;
  return true;
}

}  // namespace

bool preloadSoftwareGl() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  if (!softwareGlSure()) return false;
  for (const std::string& dir : driverDirs()) {
    std::string path = dir + "/swrast_dri.so";
    char real[PATH_MAX];
    if (!realpath(path.c_str(), real)) continue;
    // Mesa's own flags, so its later load is the same library, already there.
    // Kept loaded to the end, as the window's GL keeps it.
    return dlopen(real, RTLD_NOW | RTLD_GLOBAL) != nullptr;
  }
  return false;
#endif
}

void KeptFrameCheck::before(SDL_Renderer* r, int outW, int outH) {
  spots_.clear();
  seen_.clear();
  if (!r || SDL_GetRenderTarget(r) || outW < 1 || outH < 1) return;
  constexpr int kAcross = 5, kDown = 3;
  for (int j = 0; j < kDown; ++j)
    for (int i = 0; i < kAcross; ++i) {
      SDL_Point p{int((i + 0.5) * outW / kAcross), int((j + 0.5) * outH / kDown)};
      uint32_t px = 0;
      if (!readSpot(r, p, &px)) {
        spots_.clear();
        seen_.clear();
        return;
      }
      spots_.push_back(p);
      seen_.push_back(px);
    }
}

bool KeptFrameCheck::after(SDL_Renderer* r) const {
  if (!r || spots_.empty() || SDL_GetRenderTarget(r)) return false;
  // A fresh or cleared buffer is black: a frame all black tells nothing.
  int telling = 0;
  for (uint32_t px : seen_) telling += px != 0;
  if (telling < 2) return false;
  for (size_t i = 0; i < spots_.size(); ++i) {
    uint32_t px = 0;
    if (!readSpot(r, spots_[i], &px) || px != seen_[i]) return false;
  }
  return true;
}

}  // namespace media
