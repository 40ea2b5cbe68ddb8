#pragma once
// Shelf packing of rasters into one atlas page. Plain arithmetic, no GL: the
// renderer keeps one per texture. Every raster gets a gutter of untouched
// (transparent) pixels round it, because linear filtering at a raster's edge
// reads one pixel beyond it: without the gutter a neighbour's edge shows as
// a thin line along the top or side of a picture.
#include <vector>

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

}  // namespace media
