#include "media/atlas.h"

#include "media/gl_setup.h"

namespace media {

int Atlas::place(int w, int h, int avoid, uint64_t keepFrom, SDL_Rect& rect) {
  int page = -1;
  if (w >= kDedicatedMin || h >= kDedicatedMin) {
    page = newTexture(w, h, true, avoid >= 0);
    if (page >= 0) rect = {0, 0, w, h};
    return page;
  }
  for (size_t i = 0; i < pages.size() && page < 0; ++i)
    if (pages[i].tex && !pages[i].dedicated && int(i) != avoid && pages[i].place(w, h, rect))
      page = int(i);
  if (page < 0) {
    int atlasCount = 0;
    for (auto& p : pages) atlasCount += p.tex && !p.dedicated;
    if (atlasCount >= kMaxPages) evictOldestPage(keepFrom);
    page = newTexture(kPage, kPage, false, true);
    if (page < 0 || !pages[page].place(w, h, rect)) return -1;
    openPage = page;
  }
  AtlasPage& pg = pages[page];
  if (!pg.dedicated && pg.packer.usedHeight() > pg.clearedTo) {
    // Filtering at a raster's border reads its gutter: keep it zero.
    int used = pg.packer.usedHeight();
    std::vector<uint32_t> zero(size_t(pg.w) * (used - pg.clearedTo), 0);
    SDL_Rect band{0, pg.clearedTo, pg.w, used - pg.clearedTo};
    SDL_UpdateTexture(pg.tex, &band, zero.data(), pg.w * 4);
    pg.clearedTo = used;
  }
  return page;
}

void Atlas::enter(const std::string& key, AtlasEntry e, uint64_t keepFrom) {
  e.lastUsed = frame;
  pages[e.page].lastUsed = frame;
  const bool dedicated = pages[e.page].dedicated;
  entries[key] = std::move(e);
  if (dedicated) trimDedicated(keepFrom);
}

bool Atlas::upload(const std::string& key, const Raster& ras) {
  SDL_Rect rect{};
  int page = place(ras.w, ras.h, -1, frame, rect);
  if (page < 0) return false;
  SDL_UpdateTexture(pages[page].tex, &rect, ras.px.data(), ras.w * 4);
  AtlasEntry e;
  e.page = page;
  e.rect = rect;
  e.local = ras.local;
  e.opaque = ras.opaque;
  e.tiles = ras.tiles;
  e.tilesX = ras.tilesX;
  e.tilesY = ras.tilesY;
  enter(key, std::move(e), frame);
  return true;
}

// The white copy is the raster's alpha under white: the place cleared to
// transparent white, then the raster drawn keeping the colour there and
// taking its alpha. The same pixels as whitening the raster itself.
bool Atlas::whiten(const std::string& from, const std::string& key) {
  if (!renderer || !gpuWhite) return false;
  auto it = entries.find(from);
  if (it == entries.end()) return false;
  AtlasEntry e = it->second;  // a page made now may move the entries
  if (e.page < 0 || e.page >= int(pages.size())) return false;
  if (!whiteBlend)
    whiteBlend = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                            SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                            SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
  SDL_Rect rect{};
  // Made while the frame is being walked: what the last frame drew stays.
  const uint64_t keepFrom = frame > 0 ? frame - 1 : 0;
  const int page = place(e.rect.w, e.rect.h, e.page, keepFrom, rect);
  if (page < 0) return false;
  SDL_Texture* source = pages[e.page].tex;
  SDL_Texture* was = SDL_GetRenderTarget(renderer);
  bool ok = SDL_SetRenderTarget(renderer, pages[page].tex) == 0 &&
            SDL_SetTextureBlendMode(source, *whiteBlend) == 0;
  if (ok) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 0);
    SDL_RenderFillRect(renderer, &rect);
    SDL_RenderCopy(renderer, source, &e.rect, &rect);
    // Pages share one framebuffer size; a large raster's texture has its own.
    if (!letGoOfTarget(renderer)) SDL_RenderFlush(renderer);
  }
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer, was);
  if (!ok) {
    // No drawing into textures here: white copies are rasters of their own.
    gpuWhite = false;
    if (pages[page].dedicated) dropPage(page);
    return false;
  }
  e.page = page;
  e.rect = rect;
  enter(key, std::move(e), keepFrom);
  return true;
}

int Atlas::newTexture(int w, int h, bool dedicated, bool target) {
  const int access = target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  if (!t) {
    if (say) say(std::string("draw: cannot make a texture: ") + SDL_GetError());
    return -1;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  AtlasPage p;
  p.tex = t;
  p.w = w;
  p.h = h;
  p.packer = AtlasPacker(w, h);
  p.dedicated = dedicated;
  p.lastUsed = frame;
  for (size_t i = 0; i < pages.size(); ++i)
    if (!pages[i].tex) {
      pages[i] = std::move(p);
      return int(i);
    }
  pages.push_back(std::move(p));
  return int(pages.size() - 1);
}

void Atlas::dropPage(int i) {
  for (auto it = entries.begin(); it != entries.end();)
    it = it->second.page == i ? entries.erase(it) : std::next(it);
  for (auto it = latest.begin(); it != latest.end();)
    it = entries.count(it->second) ? std::next(it) : latest.erase(it);
  // Never left in a framebuffer (white copies are taken out of it), a page
  // deleted is freed.
  SDL_DestroyTexture(pages[i].tex);
  droppedBytes += int64_t(pages[i].w) * pages[i].h * 4;
  pages[i] = AtlasPage{};
}

void Atlas::evictOldestPage(uint64_t keepFrom) {
  int best = -1;
  for (size_t i = 0; i < pages.size(); ++i) {
    auto& p = pages[i];
    if (!p.tex || p.dedicated || p.lastUsed >= keepFrom) continue;
    if (best < 0 || p.lastUsed < pages[best].lastUsed) best = int(i);
  }
  if (best >= 0) dropPage(best);
}

// Pages beyond the budget come when every page held a raster of the frame
// (live rasters scattered among stale ones). While the last frame's rasters
// would fill at most half the budget, the page that drew least of them is
// emptied before the walk: what of it is on screen is made again, and the
// frame waits for it (nothing stands in for it any more). The page opened
// last is kept: the rasters made again go there, so the live ones gather in
// few pages instead of moving from page to page on every frame.
void Atlas::trimAtlas() {
  // Large rasters over their budget are dropped as they come, but those a
  // screen full of them held stay until the next one comes: look each frame.
  trimDedicated(frame > 0 ? frame - 1 : 0);
  for (;;) {
    int atlas = 0;
    for (const auto& p : pages) atlas += p.tex && !p.dedicated;
    if (atlas <= kMaxPages) return;
    std::vector<int64_t> live(pages.size(), 0);
    int64_t all = 0;
    for (const auto& [key, e] : entries) {
      if (pages[e.page].dedicated || e.lastUsed + 1 < frame) continue;
      const int g = 2 * AtlasPacker::kGutter;
      int64_t area = int64_t(e.rect.w + g) * (e.rect.h + g);
      live[e.page] += area;
      all += area;
    }
    if (all * 2 > int64_t(kMaxPages) * kPage * kPage) return;
    int victim = -1;
    for (size_t i = 0; i < pages.size(); ++i) {
      if (!pages[i].tex || pages[i].dedicated || int(i) == openPage) continue;
      if (victim < 0 || live[i] < live[victim] ||
          (live[i] == live[victim] && pages[i].lastUsed < pages[victim].lastUsed))
        victim = int(i);
    }
    if (victim < 0) return;
    dropPage(victim);
  }
}

void Atlas::trimDedicated(uint64_t keepFrom) {
  for (;;) {
    int64_t bytes = 0;
    int oldest = -1;
    for (size_t i = 0; i < pages.size(); ++i) {
      auto& p = pages[i];
      if (!p.tex || !p.dedicated) continue;
      bytes += int64_t(p.w) * p.h * 4;
      if (p.lastUsed < keepFrom && (oldest < 0 || p.lastUsed < pages[oldest].lastUsed))
        oldest = int(i);
    }
    if (bytes <= kDedicatedBudget || oldest < 0) return;
    dropPage(oldest);
  }
}

void Atlas::use(AtlasEntry& e) {
  e.lastUsed = frame;
  if (e.page >= 0) pages[e.page].lastUsed = frame;
}

void Atlas::touchLatest(const std::string& base) {
  auto l = latest.find(base);
  if (l == latest.end()) return;
  auto e = entries.find(l->second);
  if (e != entries.end()) use(e->second);
}

// The entry to draw for a key: itself, or the latest raster of the same thing.
const AtlasEntry* Atlas::resolve(const std::string& key, const std::string& base) {
  auto it = entries.find(key);
  if (it == entries.end()) {
    auto l = latest.find(base);
    if (l == latest.end()) return nullptr;
    it = entries.find(l->second);
    if (it == entries.end()) return nullptr;
  }
  it->second.lastUsed = frame;
  return &it->second;
}

void Atlas::clear() {
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i].tex) dropPage(int(i));
  pages.clear();
  entries.clear();
  latest.clear();
  openPage = -1;
}

}  // namespace media
