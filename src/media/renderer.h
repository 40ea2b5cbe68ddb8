#pragma once
// Draws a stage through an SDL renderer (GL): rasters made at on-screen size
// on worker threads, packed into atlases and drawn in batches per texture.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "media/text.h"
#include "stage/display.h"

namespace media {

struct RenderStats {
  int drawCalls = 0;         // geometry submissions
  int sprites = 0;           // textured quads
  int rasterised = 0;        // rasters made for this frame
  int layers = 0;            // shaped masks composed
  int hidden = 0;            // subtrees left out under an opaque cover
  int cached = 0;            // flagged containers drawn from their kept picture
  int remade = 0;            // of those, pictures made again this frame
  int64_t repainted = 0;     // output pixels repainted (all of them without a kept frame)
  int pages = 0;             // textures that hold rasters (atlas pages and large pictures)
  int64_t textureBytes = 0;  // their pixels, as the GL driver keeps them
  bool released = false;     // the driver's finished batches were taken up (DriverBatches)
};

// A container whose var(kCacheAsBitmap) holds true is drawn from one picture
// of its whole content, kept while only its position changes and made again
// when something inside changes (a piece's colour, a raster made sharper).
// Worth it for many large pieces that move together: a zoomed picture
// dragged about.
inline constexpr const char* kCacheAsBitmap = "cacheAsBitmap";

class Renderer {
 public:
  // r may be null until attach(): rasters can be made before the window exists.
  explicit Renderer(SDL_Renderer* r, TraceFn trace = {});
  void attach(SDL_Renderer* r);
  // Starts making the rasters a frame of this size will need.
  void prefetch(stage::Stage& stage, int outW, int outH);
  ~Renderer();
  Renderer(const Renderer&) = delete;

  // The 960x540 stage fitted into the output with bars on the long side.
  static SDL_Rect fit(int outW, int outH);

  // Draws the stage into the current render target (bars black). With
  // waitForAll every raster of the frame is made first; otherwise art whose
  // new size is not ready yet shows at a size it already has.
  void draw(stage::Stage& stage, int outW, int outH, bool waitForAll = false);

  // Rasters finished since the last draw that would change the picture.
  bool wantsRedraw();
  // Waits for every raster being made, those beside the view too: nothing
  // is left running on the workers (a renderer kept to the end of the
  // process must not make text while the fonts are closed).
  void finishRasters();

  // The window keeps the last presented frame in its back buffer (checked by
  // the window front on its driver): a draw then repaints only the part of
  // the screen whose commands changed. Drawing into a texture, a new output
  // size or invalidate() repaint all of it.
  void setKeepsFrame(bool keeps) { keepsFrame_ = keeps; }
  void invalidate() { whole_ = true; }
  // Whether the driver keeps the back buffer across a present: two presents
  // of nearly black frames, then a look at what the back buffer holds.
  static bool probeKeepsFrame(SDL_Renderer* r);

  const RenderStats& stats() const { return stats_; }
  // Forgets every raster (the output changed size a lot, or tests).
  void clearCache();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
  bool keepsFrame_ = false, whole_ = true;
};

}  // namespace media
