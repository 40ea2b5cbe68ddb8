#pragma once
// CPU rasterising of vector art, shapes and text into straight-alpha ARGB
// pixels (SDL_PIXELFORMAT_ARGB8888 layout) whose fully transparent pixels
// carry the colour of the nearest edge, so linear filtering on the GPU shows
// no dark fringes. Safe to call from several threads at once.
#include <cstdint>
#include <string>
#include <vector>

#include "stage/geometry.h"
#include "stage/symbol.h"

namespace media {

struct Raster {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // w * h, row major
  // The rectangle of the object's local units covered by the whole bitmap.
  stage::Rect local;
  // Every pixel inside the pad has full alpha: the art hides what lies under
  // its box (set for SVG rasters).
  bool opaque = false;
  // Large rasters: per kTile x kTile block, whether drawing it can be left
  // out (nothing but transparent pixels) or needs no blending (nothing but
  // opaque ones), judged with the ring of pixels that filtering reads beside it.
  std::vector<uint8_t> tiles;  // tilesX * tilesY, row major
  int tilesX = 0, tilesY = 0;
  bool ok() const { return w > 0 && h > 0 && px.size() == size_t(w) * size_t(h); }
};

// Transparent border kept round every raster so edges filter smoothly.
inline constexpr int kRasterPad = 1;

inline constexpr int kTile = 64;
enum TileClass : uint8_t { kTileEmpty, kTileMixed, kTileOpaque };

// Renders the part [u0,u1] x [v0,v1] (fractions of the asset's intrinsic box)
// of an SVG document stretched onto w x h pixels, plus the pad. `box` is the
// local rectangle the whole asset is drawn into; the result's `local` is the
// part of it the bitmap covers. Returns an empty raster (and a reason) for a
// document that cannot be read.
Raster rasteriseSvg(const stage::ArtAsset& asset, const stage::Rect& box, int w, int h,
                    double u0 = 0, double v0 = 0, double u1 = 1, double v1 = 1,
                    std::string* error = nullptr);

// Whether every pixel inside the pad has full alpha.
bool opaqueInside(const Raster& r);

// A shape at sx x sy pixels per local unit.
Raster rasteriseShape(const stage::ShapeDef& def, double sx, double sy);

// Local bounds of what a shape paints (its fill area plus half the stroke).
stage::Rect shapeInkBounds(const stage::ShapeDef& def);

// Straight alpha from cairo's premultiplied pixels, then the edge colour
// spread into transparent pixels.
void unpremultiplyAndBleed(uint32_t* px, int w, int h, int stride);
// Edge colour only (pixels already straight alpha).
void bleedEdges(uint32_t* px, int w, int h);

// The block map of a large raster (none for a small one).
void classifyTiles(Raster& r);

// Cuts fully transparent margins off (keeping the pad), so less is drawn.
void trimTransparent(Raster& r);

// A white copy of the raster that keeps its alpha (for flat colour fills).
Raster silhouette(const Raster& r);

// Sizes rasters snap to, so a slowly scaling object does not re-rasterise on
// every frame: the smallest step of a geometric series (about 6 % apart) at
// or above n pixels.
int quantiseSize(double n);

}  // namespace media
