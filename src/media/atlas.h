#pragma once
// The renderer's textures of rasters. AtlasPacker: skyline packing of rasters
// into one atlas page, plain arithmetic, no GL; Atlas: the pages themselves
// (and the large rasters with a texture of their own), the rasters in them by
// key, the white copies drawn from them, and what is emptied when they grow
// past their budget. Every raster gets a gutter of untouched (transparent)
// pixels round it, because linear filtering at a raster's edge reads one
// pixel beyond it: without the gutter a neighbour's edge shows as a thin line
// along the top or side of a picture.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "media/raster.h"

namespace media {

struct AtlasRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class AtlasPacker {
 public:
  static constexpr int kGutter = 1;

  AtlasPacker() = default;
  AtlasPacker(int w, int h) : w_(w), h_(h), sky_{{0, 0, w}} {}

  // Where a raster of rw x rh goes, or false when the page is full. Bottom
  // left on a skyline: the lowest place it fits, leftmost of those, so the
  // free rows above stay one piece for rasters of any shape.
  bool place(int rw, int rh, AtlasRect& out) {
    const int gw = rw + 2 * kGutter, gh = rh + 2 * kGutter;
    if (gw > w_ || gh > h_) return false;
    int best = -1, bestY = 0, bestTop = 0;
    for (size_t i = 0; i < sky_.size(); ++i) {
      const int x = sky_[i].x;
      if (x + gw > w_) break;
      int y = 0;
      for (size_t j = i; j < sky_.size() && sky_[j].x < x + gw; ++j) y = std::max(y, sky_[j].y);
      if (y + gh > h_) continue;
      if (best < 0 || y + gh < bestTop) best = int(i), bestY = y, bestTop = y + gh;
    }
    if (best < 0) return false;
    const int x = sky_[size_t(best)].x;
    out = {x + kGutter, bestY + kGutter, rw, rh};
    raise(x, gw, bestTop);
    usedHeight_ = std::max(usedHeight_, bestTop);
    return true;
  }

  int usedHeight() const { return usedHeight_; }  // rows below hold nothing yet

 private:
  struct Step {
    int x, y, w;  // from x, w wide, everything below y is taken
  };
  // The skyline over [x, x + w) becomes `top`.
  void raise(int x, int w, int top) {
    std::vector<Step> next;
    for (const Step& s : sky_) {
      if (s.x + s.w <= x || s.x >= x + w) {
        next.push_back(s);
        continue;
      }
      if (s.x < x) next.push_back({s.x, s.y, x - s.x});
      if (s.x <= x) next.push_back({x, top, w});
      if (s.x + s.w > x + w) next.push_back({x + w, s.y, s.x + s.w - x - w});
    }
    sky_.clear();
    for (const Step& s : next)
      if (!sky_.empty() && sky_.back().y == s.y)
        sky_.back().w += s.w;
      else
        sky_.push_back(s);
  }
  int w_ = 0, h_ = 0;
  std::vector<Step> sky_;
  int usedHeight_ = 0;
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
  // The entry, and the texture it is in, count as used this frame.
  void use(AtlasEntry& e);
  // The latest raster of `base` counts as used this frame.
  void touchLatest(const std::string& base);
  // Empties pages over the budget once the frame's rasters would fit it.
  void trimAtlas();
  // Every page and raster gone.
  void clear();

  SDL_Renderer* renderer = nullptr;
  std::function<void(const std::string&)> say;
  uint64_t frame = 0;            // the frame being drawn, for least-recently-used
  int64_t droppedBytes = 0;      // of pages deleted, for the renderer to count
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
