#pragma once
// Textures let go, kept to be used again for the next of their size instead
// of being deleted: with software GL a texture made and deleted left some of
// the driver's memory behind, and a deleted render target more. Oldest first;
// whoever keeps them says how many stay.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace media {

class SpareTextures {
 public:
  SpareTextures() = default;
  ~SpareTextures() { clear(); }
  SpareTextures(const SpareTextures&) = delete;
  SpareTextures& operator=(const SpareTextures&) = delete;

  // One of this size (and kind: SDL_TEXTUREACCESS_*), or null.
  SDL_Texture* take(int w, int h, int access = SDL_TEXTUREACCESS_TARGET) {
    for (size_t i = 0; i < all_.size(); ++i)
      if (all_[i].w == w && all_[i].h == h && all_[i].access == access) {
        SDL_Texture* t = all_[i].tex;
        all_.erase(all_.begin() + long(i));
        return t;
      }
    return nullptr;
  }
  void keep(SDL_Texture* t) {
    if (!t) return;
    int w = 0, h = 0, access = 0;
    SDL_QueryTexture(t, nullptr, &access, &w, &h);
    all_.push_back({t, w, h, access});
  }
  // Deletes the oldest past `budget` bytes.
  void trimTo(int64_t budget) {
    while (!all_.empty() && bytes() > budget) drop(0);
  }
  // Deletes the oldest of each size past how many `most(w, h)` keeps.
  template <class Most>
  void trimEach(Most most) {
    for (size_t i = all_.size(); i-- > 0;) {
      int newer = 0;
      for (size_t j = i + 1; j < all_.size(); ++j)
        newer += all_[j].w == all_[i].w && all_[j].h == all_[i].h;
      if (newer >= most(all_[i].w, all_[i].h)) drop(i);
    }
  }
  void clear() {
    while (!all_.empty()) drop(all_.size() - 1);
  }
  size_t count() const { return all_.size(); }
  int64_t bytes() const {
    int64_t b = 0;
    for (const auto& s : all_) b += int64_t(s.w) * s.h * 4;
    return b;
  }

 private:
  struct Spare {
    SDL_Texture* tex;
    int w, h, access;
  };
  void drop(size_t i) {
    SDL_DestroyTexture(all_[i].tex);
    all_.erase(all_.begin() + long(i));
  }
  std::vector<Spare> all_;
};

}  // namespace media
