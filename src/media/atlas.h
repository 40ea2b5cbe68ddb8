#pragma once
// The renderer's textures of rasters. AtlasPacker: shelf packing of rasters
// into one atlas page, plain arithmetic, no GL; Atlas: the pages themselves
// (and the large rasters with a texture of their own), the rasters in them by
// key, the white copies drawn from them, and what is emptied when they grow
// past their budget. Every raster gets a gutter of untouched (transparent)
// pixels round it, because linear filtering at a raster's edge reads one
// pixel beyond it: without the gutter a neighbour's edge shows as a thin line
// along the top or side of a picture.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "media/raster.h"
#include "media/spare_textures.h"

namespace media {

struct AtlasRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class AtlasPacker {
 public:
  static constexpr int kGutter = 1;

  AtlasPacker() = default;
  AtlasPacker(int w, int h) : w_(w), h_(h) {}

  // Where a raster of rw x rh goes, or false when the page is full.
  bool place(int rw, int rh, AtlasRect& out) {
    const int gw = rw + 2 * kGutter, gh = rh + 2 * kGutter;
    for (auto& s : shelves_) {
      // A shelf takes rasters from three fifths of its height up to all of it.
      if (gh <= s.h && gh * 5 >= s.h * 3 && s.x + gw <= w_) {
        out = {s.x + kGutter, s.y + kGutter, rw, rh};
        s.x += gw;
        return true;
      }
    }
    if (nextY_ + gh > h_ || gw > w_) return false;
    shelves_.push_back({nextY_, gh, gw});
    out = {kGutter, nextY_ + kGutter, rw, rh};
    nextY_ += gh;
    return true;
  }

  int usedHeight() const { return nextY_; }  // rows below hold nothing yet

 private:
  struct Shelf {
    int y, h, x;
  };
  int w_ = 0, h_ = 0;
  std::vector<Shelf> shelves_;
  int nextY_ = 0;
};

struct AtlasPage {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  AtlasPacker packer;
  uint64_t lastUsed = 0;
  bool dedicated = false;

  int clearedTo = 0;  // rows below this hold zeros (cleared as shelves open)

  bool place(int rw, int rh, SDL_Rect& out) {
    AtlasRect r;
    if (!packer.place(rw, rh, r)) return false;
    out = {r.x, r.y, r.w, r.h};
    return true;
  }
};

struct AtlasEntry {
  int page = -1;
  SDL_Rect rect{};
  stage::Rect local;  // art: fractions of the box; others: local units
  uint64_t lastUsed = 0;
  bool opaque = false;         // full alpha over the whole box
  std::vector<uint8_t> tiles;  // as the raster's
  int tilesX = 0, tilesY = 0;
};

class Atlas {
 public:
  // With software GL every texture is process memory. A screen's rasters
  // fill about three pages and a full-screen background or two; the budget
  // keeps that, the menu's, and some of the last screen for a way back.
  static constexpr int kPage = 1024;   // atlas page side
  static constexpr int kMaxPages = 8;  // before the least recently used is emptied
  // Rasters too big for a page with its gutter get a texture of their own.
  static constexpr int kDedicatedMin = kPage - 2 * AtlasPacker::kGutter;
  static constexpr int64_t kDedicatedBudget = 32ll << 20;

  Atlas() = default;
  ~Atlas() { clear(); }
  Atlas(const Atlas&) = delete;

  // Puts the raster into a page under `key`; false when no texture could be had.
  bool upload(const std::string& key, const Raster& ras);
  // Puts a white copy of the raster `from` (its alpha, colour white: what
  // colour offsets are drawn with) under `key`, drawn by the GPU from the
  // texture it is in; false when `from` is not in or textures cannot be
  // drawn into here (the copy is then made as a raster of its own).
  bool whiten(const std::string& from, const std::string& key);
  bool gpuWhite = true;  // false once drawing into a texture failed here
  // The entry to draw for a key: itself, or the latest raster of the same thing.
  const AtlasEntry* resolve(const std::string& key, const std::string& base);
  // Empties pages over the budget once the frame's rasters would fit it.
  void trimAtlas();
  // Every page and raster gone, the spare textures too.
  void clear();
  // Textures let go, kept to be used again.
  SpareTextures spares;
  static constexpr int64_t kSpareBudget = 24ll << 20;

  SDL_Renderer* renderer = nullptr;
  std::function<void(const std::string&)> say;
  uint64_t frame = 0;            // the frame being drawn, for least-recently-used
  std::vector<AtlasPage> pages;  // atlas pages and dedicated textures
  std::unordered_map<std::string, AtlasEntry> entries;
  std::unordered_map<std::string, std::string> latest;  // base -> key of the latest ready raster

 private:
  // Finds room for a raster of w x h: in an atlas page other than `avoid`
  // (the page a white copy is drawn from) or, for a large one, a texture of
  // its own, one that can be drawn into when `avoid` is given. Neither this
  // nor enter() makes room by dropping what was drawn since frame keepFrom.
  int place(int w, int h, int avoid, uint64_t keepFrom, SDL_Rect& rect);
  void enter(const std::string& key, AtlasEntry e, uint64_t keepFrom);
  // Atlas pages can all be drawn into (they share one framebuffer size).
  int newTexture(int w, int h, bool dedicated, bool target);
  std::optional<SDL_BlendMode> whiteBlend;
  void dropPage(int i);
  void evictOldestPage(uint64_t keepFrom);
  // Drops the least recently used large rasters over the budget, but none
  // drawn since frame keepFrom.
  void trimDedicated(uint64_t keepFrom);
  int openPage = -1;  // the atlas page made last, where new rasters go
};

}  // namespace media
