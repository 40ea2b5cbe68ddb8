#pragma once
// One way to get the GL renderer for the window and for screenshots alike.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace media {

// SDL's OpenGL renderer, else OpenGL ES 2, with batching on. Falls back to
// whatever SDL offers (noting it in *note) so the app still shows.
SDL_Renderer* createGlRenderer(SDL_Window* win, std::string* note = nullptr);

// SDL keeps one framebuffer for each size a render target ever had, and
// each holds the last texture drawn into it: a texture of a size of its own,
// once deleted, would keep its pixels in the driver. Called while `r` draws
// into such a texture, this runs what was asked of it and takes the texture
// out of that framebuffer (SDL puts it back when it is the target again).
// False where the renderer is no GL one: then nothing was done.
bool letGoOfTarget(SDL_Renderer* r);

// Copies texels of one target texture into another, as they are: with
// software GL a plain copy of memory, where drawing one into the other
// samples and blends every pixel (about 30 ms for a zoomed picture's
// 4 megapixels on two cores). False where the renderer is no GL one or its
// GL has no such copy: then nothing was done.
bool copyTexels(SDL_Renderer* r, SDL_Texture* from, const SDL_Rect& src, SDL_Texture* to, int x,
                int y);

// Software GL (llvmpipe) keeps each batch of drawing it has finished, and
// with it a reference to every texture that batch drew from or into, until
// it takes that batch up for new drawing. It takes the first one free, so
// the batches only a busy frame needed (a zoom, masks within masks) keep
// textures deleted long ago, tens of megabytes of them, and their command
// memory. release() takes every batch up once: after a finish, a first
// batch of blending into a small texture keeps the driver busy while one
// tiny fill after another, into two tiny textures, takes up the rest in
// order (and makes new ones up to the driver's limit, about 90 kB each).
// About two milliseconds here and as long on the driver's threads;
// nothing on other drivers. The clip and the draw colour and blend are left
// to be set again.
class DriverBatches {
 public:
  DriverBatches() = default;
  ~DriverBatches();
  DriverBatches(const DriverBatches&) = delete;
  DriverBatches& operator=(const DriverBatches&) = delete;
  // Whether `r` draws through software GL (asked once, at the first call).
  bool apply(SDL_Renderer* r);
  // False where it did nothing.
  bool release(SDL_Renderer* r);

 private:
  static constexpr int kBusySide = 256, kBusyLayers = 8;
  int known_ = -1;  // -1 not yet asked
  SDL_Texture* textures_[3] = {nullptr, nullptr, nullptr};
};

// Loads software GL's driver library now, where the window is sure to use
// it (no GPU render node, or software GL asked for): the largest library
// the window loads, a code generator inside, about 35 ms on its own. Run on
// a thread of its own beside the rest of the start, the window then finds
// it loaded. Returns whether it loaded.
bool preloadSoftwareGl();

// Whether the window keeps its back buffer across a present, told by the
// first real frame: a few spots read just before its present are read again
// after it. Two presents of a test colour of their own cost a fifth of the
// start at full screen on software GL. Kept only when every spot still
// holds its colour and some hold one a fresh buffer would not (not black);
// a frame that cannot tell says no, which only costs whole repaints.
class KeptFrameCheck {
 public:
  // The frame is drawn into the window's back buffer, not yet presented.
  void before(SDL_Renderer* r, int outW, int outH);
  bool after(SDL_Renderer* r) const;

 private:
  std::vector<SDL_Point> spots_;
  std::vector<uint32_t> seen_;
};

}  // namespace media
