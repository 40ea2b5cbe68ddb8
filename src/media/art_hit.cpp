#include "media/art_hit.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "media/raster.h"

namespace media {
namespace {

// Longest side of the hit raster: finer than any finger.
constexpr int kHitSide = 256;
// Beyond this many assets the oldest half is forgotten.
constexpr size_t kMaxEntries = 512;

class RasterHitTester : public stage::ArtHitTester {
 public:
  bool opaqueAt(const stage::ArtAsset& asset, double u, double v) override {
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return false;
    std::lock_guard lock(mu_);
    const Mask& m = maskFor(asset);
    if (m.w == 0) return false;  // unreadable art takes no taps
    int x = std::min(m.w - 1, int(u * m.w));
    int y = std::min(m.h - 1, int(v * m.h));
    const size_t i = size_t(y) * m.w + x;
    return (m.bits[i / 64] >> (i % 64)) & 1;
  }

 private:
  // One bit a pixel, whether it takes a tap: up to 512 masks stay, 8 KB each.
  struct Mask {
    int w = 0, h = 0;
    std::vector<uint64_t> bits;
    uint64_t used = 0;
  };

  const Mask& maskFor(const stage::ArtAsset& a) {
    // Ids name the art (recoloured variants have ids of their own).
    std::string key = a.id + '\x1f' + std::to_string(a.svg.size());
    auto it = masks_.find(key);
    if (it != masks_.end()) {
      it->second.used = ++clock_;
      return it->second;
    }
    if (masks_.size() >= kMaxEntries) forgetOldest();
    Mask m;
    double iw = a.width > 0 ? a.width : 100, ih = a.height > 0 ? a.height : 100;
    double k = kHitSide / std::max(iw, ih);
    int w = std::max(1, int(std::lround(iw * k))), h = std::max(1, int(std::lround(ih * k)));
    Raster r = rasteriseSvg(a, stage::Rect::xywh(0, 0, iw, ih), w, h);
    if (r.ok()) {
      m.w = w;
      m.h = h;
      m.bits.assign((size_t(w) * h + 63) / 64, 0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (int(r.px[size_t(y + kRasterPad) * r.w + x + kRasterPad] >> 24) >= kHitAlpha) {
            const size_t i = size_t(y) * w + x;
            m.bits[i / 64] |= uint64_t(1) << (i % 64);
          }
    }
    m.used = ++clock_;
    return masks_.emplace(std::move(key), std::move(m)).first->second;
  }

  void forgetOldest() {
    std::vector<uint64_t> ages;
    for (auto& [k, m] : masks_) ages.push_back(m.used);
    std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
    uint64_t cut = ages[ages.size() / 2];
    for (auto it = masks_.begin(); it != masks_.end();)
      it = it->second.used <= cut ? masks_.erase(it) : std::next(it);
  }

  std::mutex mu_;
  std::unordered_map<std::string, Mask> masks_;
  uint64_t clock_ = 0;
};

}  // namespace

std::unique_ptr<stage::ArtHitTester> makeArtHitTester() {
  return std::make_unique<RasterHitTester>();
}

}  // namespace media
