#include "media/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "media/atlas.h"
#include "media/draw_list.h"
#include "media/gl_setup.h"
#include "media/raster_jobs.h"

// Emitting: the draw list turned into batched geometry per texture, clips,
// mask layers composed through render targets, and the kept pictures of
// flagged containers.
namespace media {
namespace {

using stage::Matrix;
using stage::Point;
using stage::Rect;

// A moving kept picture waits this long for sharper rasters.
constexpr uint64_t kStandInFrames = 8;
// Rectangles of the changed area repainted one by one: each pass walks the
// commands again, each pixel left out saves its blending.
constexpr size_t kMostAreas = 8;
// A kept picture shown as a stand-in waits at most this many frames for the
// sharp rasters of its next one.
constexpr int kSettleFrames = 45;
// Output pixels of a kept picture made per frame while a stand-in shows: a
// whole zoomed picture at once costs several frames on software GL.
constexpr int64_t kBandPixels = 1 << 19;
// Pixels of blending a draw call must save to be worth its cost on software GL.
constexpr int64_t kPixelsPerCall = 8192;

// A flagged container's kept picture.
struct Picture {
  SDL_Texture* tex = nullptr;
  SDL_Rect rect{};                // output pixels when made
  Matrix P;                       // the container's pixel matrix when made
  uint64_t sig = 0, rasters = 0;  // content and the rasters it was made from
  uint64_t madeAt = 0;            // frame
  bool whole = false;             // holds all of the content, not just the part near the view
  SDL_Rect rel{};                 // rect less the whole pixels of P's offset
  int texW = 0, texH = 0;         // the texture, of which rect's size is used
  // Each command inside as the picture shows it, and where (as rel).
  std::vector<uint64_t> parts;
  std::vector<SDL_Rect> partRects;
  // Parts of a change beside the view, in its own pixels, still to be drawn
  // (a band of them a frame while the picture holds still).
  std::vector<SDL_Rect> pending;
};

struct Cached {
  Picture now, spare;                     // spare: a whole picture of an earlier size, for zooms
  Picture next;                           // being made band by band while a stand-in shows
  int nextRows = 0;                       // rows of next made so far
  int settling = 0;                       // frames a stand-in waited for sharp rasters
  bool provisional = false;               // a stand-in showed: draw it again next frame
  uint64_t lastSig = 0, lastRasters = 0;  // content as last drawn
  Matrix lastP;
  bool changing = false;  // the last frame's content differed from the one before
  uint64_t lastUsed = 0;
};

// FNV-1a over the values that decide a picture's pixels.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void i64(int64_t v) { bytes(&v, sizeof v); }
  // Within a thousandth of a pixel counts as the same.
  void num(double v) { i64(std::llround(v * 1024)); }
  void str(const std::string& s) {
    i64(int64_t(s.size()));
    bytes(s.data(), s.size());
  }
  void colour(SDL_Color c) { bytes(&c, sizeof c); }
};

}  // namespace

struct Renderer::Impl {
  SDL_Renderer* r;
  TraceFn trace;
  Atlas atlas;
  RasterJobs jobs;
  DrawList list{jobs};
  int outW = 0, outH = 0;
  int lastW = 0, lastH = 0;  // of the last frame drawn
  std::vector<SDL_Rect> clipStack;
  std::vector<SDL_Texture*> layers, maskTex;
  int layerW = 0, layerH = 0;
  int depth = 0;
  std::vector<SDL_Texture*> targetStack;
  SDL_BlendMode mulAlpha, premulOver;
  RenderStats* stats = nullptr;

  // Flagged containers' pictures, and while one is being made, the offset of
  // its texture from the output.
  std::unordered_map<const void*, Cached> caches;
  float offX = 0, offY = 0;
  // While a picture is made in a phase of its own: what is drawn moves by
  // this fraction of a pixel.
  float shiftX = 0, shiftY = 0;

  // Batching.
  SDL_Texture* batchTex = nullptr;
  SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;

  Impl(SDL_Renderer* rr, TraceFn t)
      : r(rr), trace(std::move(t)), jobs(atlas, [this](const std::string& s) { say(s); }) {
    atlas.renderer = r;
    atlas.say = [this](const std::string& s) { say(s); };
    list.pictureCovers = [this](const void* owner, const Matrix& P) {
      return pictureCovers(owner, P);
    };
    mulAlpha = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premulOver = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  }

  ~Impl() {
    jobs.clear();  // the pool finishes what it has before it is joined
    atlas.clear();
    for (auto* t : layers) SDL_DestroyTexture(t);
    for (auto* t : maskTex) SDL_DestroyTexture(t);
    for (auto& [o, c] : caches) dropCached(c);
    for (auto* t : letGo) SDL_DestroyTexture(t);
    if (clearPixel) SDL_DestroyTexture(clearPixel);
  }

  // Render targets let go are deleted at the end of the frame, once nothing
  // of it draws into them any more, and taken out of SDL's framebuffer of
  // their size first: SDL keeps one framebuffer for each size, and it holds
  // the last texture drawn into, so with software GL a deleted mask layer or
  // kept picture left the driver holding its pixels.
  std::vector<SDL_Texture*> letGo;
  // Software GL holds deleted textures in the batches it has finished; once
  // enough have gone, they are taken up, at most once a second.
  DriverBatches batches;
  int64_t deletedBytes = 0;
  uint64_t releasedAt = 0;
  static constexpr int64_t kReleaseBytes = 8 << 20;
  static constexpr uint64_t kReleaseFrames = 30;
  bool releaseDeleted() {
    int64_t gone = deletedBytes + atlas.droppedBytes;
    if (gone < kReleaseBytes || atlas.frame < releasedAt + kReleaseFrames) return false;
    deletedBytes = atlas.droppedBytes = 0;
    releasedAt = atlas.frame;
    return batches.release(r);
  }
  SDL_Texture* takeTarget(int w, int h) {
    return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  }
  void giveBack(SDL_Texture* t) {
    if (t) letGo.push_back(t);
  }
  void deleteLetGo() {
    if (letGo.empty()) return;
    SDL_Texture* was = SDL_GetRenderTarget(r);
    for (SDL_Texture* t : letGo) {
      int w = 0, h = 0;
      if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0) deletedBytes += int64_t(w) * h * 4;
      if (SDL_SetRenderTarget(r, t) == 0) letGoOfTarget(r);
      SDL_SetRenderTarget(r, was);
      SDL_DestroyTexture(t);
    }
    letGo.clear();
  }

  void dropPicture(Picture& p) {
    giveBack(p.tex);
    p = Picture{};
  }
  void dropCached(Cached& c) {
    dropPicture(c.now);
    dropPicture(c.spare);
    dropPicture(c.next);
  }

  void say(const std::string& s) {
    if (trace) trace(s);
  }

  SDL_Rect currentClip() const { return clipStack.empty() ? list.view : clipStack.back(); }

  // Whether the cover's command, with the rasters now at hand, really paints
  // the view opaquely (art may show a stand-in raster of another size).
  bool coverHolds() const {
    if (!list.cover) return true;
    const Cmd& c = list.cmds[list.coverCmd];
    if (c.type == CmdType::solid) return c.corner[0].a == 255;
    if (c.type == CmdType::cacheBegin) return true;  // pictureCovers said so
    if (c.type != CmdType::sprite || !c.art) return false;
    auto it = atlas.entries.find(c.key);
    return it != atlas.entries.end() && it->second.opaque &&
           ((c.passes & 1) ? c.mul.a : c.off.a) == 255;
  }

  // ---- emitting

  void flush() {
    if (!idx.empty()) {
      if (batchTex)
        SDL_SetTextureBlendMode(batchTex, batchBlend);
      else
        SDL_SetRenderDrawBlendMode(r, batchBlend);
      SDL_RenderGeometry(r, batchTex, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
      if (batchTex && batchBlend != SDL_BLENDMODE_BLEND)
        SDL_SetTextureBlendMode(batchTex, SDL_BLENDMODE_BLEND);
      if (stats) ++stats->drawCalls;
    }
    verts.clear();
    idx.clear();
  }

  void quad(SDL_Texture* tex, SDL_BlendMode blend, const SDL_FPoint* q, const SDL_Color* c,
            const SDL_FPoint* uv) {
    if (tex != batchTex || blend != batchBlend) {
      flush();
      batchTex = tex;
      batchBlend = blend;
    }
    int b = int(verts.size());
    for (int i = 0; i < 4; ++i)
      verts.push_back(
          {{q[i].x - offX + shiftX, q[i].y - offY + shiftY}, c[i], uv ? uv[i] : SDL_FPoint{0, 0}});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(b + i);
  }

  static bool outside(const SDL_FPoint* q, const SDL_Rect& r) {
    float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}) - 1;
    float x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x}) + 1;
    float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}) - 1;
    float y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y}) + 1;
    return x1 <= r.x || y1 <= r.y || x0 >= r.x + r.w || y0 >= r.y + r.h;
  }

  void sprite(const Cmd& c, const std::string& key, SDL_BlendMode blend, SDL_Color colour) {
    const AtlasEntry* e = atlas.resolve(key, key == c.silKey ? c.base + "|S" : c.base);
    if (!e) return;
    const AtlasPage& pg = atlas.pages[e->page];
    Rect L = e->local;
    Point q[4] = {c.P.apply(Point{L.x0, L.y0}), c.P.apply(Point{L.x1, L.y0}),
                  c.P.apply(Point{L.x1, L.y1}), c.P.apply(Point{L.x0, L.y1})};
    SDL_FPoint fq[4];
    for (int i = 0; i < 4; ++i) fq[i] = {float(q[i].x), float(q[i].y)};
    if (makingPicture && outside(fq, band)) return;
    SDL_Color cs[4] = {colour, colour, colour, colour};
    if (stats) ++stats->sprites;
    float u0 = float(e->rect.x) / pg.w, v0 = float(e->rect.y) / pg.h;
    float u1 = float(e->rect.x + e->rect.w) / pg.w, v1 = float(e->rect.y + e->rect.h) / pg.h;
    SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // Blocks pay where a large raster is mostly empty or opaque; turned art
    // has no rows of pixels along its blocks.
    if (!e->tiles.empty() && blend != SDL_BLENDMODE_NONE && std::abs(c.P.b) < 1e-9 &&
        std::abs(c.P.c) < 1e-9)
      return tiled(*e, pg, c.P, blend, fq, uv, cs);
    quad(pg.tex, blend, fq, cs, uv);
  }

  // A large raster by its blocks: transparent ones left out, opaque ones
  // without blending, the rest as usual. Each run of like blocks in a row is
  // the whole quad drawn under a clip to the pixels whose centres lie in it:
  // every pixel is drawn once, from the same triangles as without blocks, so
  // the picture stays exactly the same.
  void tiled(const AtlasEntry& e, const AtlasPage& pg, const Matrix& P, SDL_BlendMode blend,
             const SDL_FPoint* fq, const SDL_FPoint* uv, const SDL_Color* cs) {
    const Rect& L = e.local;
    const int w = e.rect.w, h = e.rect.h;
    // Pixel columns and rows where the blocks meet.
    auto edge = [](double v) { return int(std::ceil(v - 0.5)); };
    cols.resize(size_t(e.tilesX) + 1);
    rows.resize(size_t(e.tilesY) + 1);
    for (int i = 0; i <= e.tilesX; ++i)
      cols[i] = edge(P.a * (L.x0 + (L.x1 - L.x0) * std::min(w, i * kTile) / w) + P.tx + shiftX);
    for (int j = 0; j <= e.tilesY; ++j)
      rows[j] = edge(P.d * (L.y0 + (L.y1 - L.y0) * std::min(h, j * kTile) / h) + P.ty + shiftY);
    SDL_Rect clip = currentClip();
    if (!SDL_IntersectRect(&clip, &limit(), &clip)) return;
    bool solidOk = blend == SDL_BLENDMODE_BLEND && cs[0].a == 255;
    auto at = [&](int j, int i) {
      auto t = TileClass(e.tiles[size_t(j) * e.tilesX + i]);
      return t == kTileOpaque && !solidOk ? kTileMixed : t;
    };
    auto sameRow = [&](int j, int k) {
      for (int i = 0; i < e.tilesX; ++i)
        if (at(j, i) != at(k, i)) return false;
      return true;
    };
    // Rows of blocks alike go together: a picture opaque inside is three clips.
    runs.clear();
    int64_t saved = 0;
    for (int j = 0; j < e.tilesY;) {
      int j2 = j + 1;
      while (j2 < e.tilesY && sameRow(j, j2)) ++j2;
      for (int i = 0; i < e.tilesX;) {
        TileClass t = at(j, i);
        int k = i + 1;
        while (k < e.tilesX && at(j, k) == t) ++k;
        int x0 = std::min(cols[i], cols[k]), x1 = std::max(cols[i], cols[k]);
        int y0 = std::min(rows[j], rows[j2]), y1 = std::max(rows[j], rows[j2]);
        i = k;
        SDL_Rect run{x0, y0, x1 - x0, y1 - y0}, in{};
        if (!SDL_IntersectRect(&run, &clip, &in)) continue;
        int64_t area = int64_t(in.w) * in.h;
        if (t == kTileEmpty) {
          saved += area;
          continue;
        }
        if (t == kTileOpaque) saved += area / 2;  // no read of what lies below
        runs.push_back({in, t});
      }
      j = j2;
    }
    // Each clip is a draw call of its own: worth it only for what it saves.
    if (saved < int64_t(runs.size()) * kPixelsPerCall) return quad(pg.tex, blend, fq, cs, uv);
    flush();
    for (auto& [in, t] : runs) {
      SDL_Rect c{in.x - int(offX), in.y - int(offY), in.w, in.h};
      SDL_RenderSetClipRect(r, &c);
      quad(pg.tex, t == kTileOpaque ? SDL_BLENDMODE_NONE : blend, fq, cs, uv);
      flush();
    }
    applyClip();
  }
  std::vector<std::pair<SDL_Rect, TileClass>> runs;
  std::vector<int> cols, rows;  // block edges of the raster being drawn

  void applyClip() {
    SDL_Rect c = currentClip();
    if (!SDL_IntersectRect(&c, &limit(), &c)) c = {0, 0, 0, 0};
    c.x -= int(offX);
    c.y -= int(offY);
    SDL_RenderSetClipRect(r, &c);
  }

  // ---- repainting what changed

  // The part of the output that changes, from this frame's commands and the
  // last frame's (see changedArea). Empty: nothing changed.
  SDL_Rect damage{};
  bool makingPicture = false;
  SDL_Rect band{};  // while a kept picture is made: the rows being made now
  // What may be drawn: the damaged part of the screen, or the band of the
  // kept picture being made.
  const SDL_Rect& limit() const { return makingPicture ? band : damage; }
  std::vector<CmdFace> lastFaces;  // the last frame's commands, for the changed area
  std::vector<SDL_Rect> areas;     // this frame's changed area, rectangle by rectangle

  // The whole pixels an opaque upright rectangle paints; empty for the rest.
  static SDL_Rect opaqueRect(const Cmd& c) {
    if (c.type != CmdType::solid) return {0, 0, 0, 0};
    for (const SDL_Color& k : c.corner)
      if (k.a != 255) return {0, 0, 0, 0};
    const SDL_FPoint* q = c.quad;
    bool upright = (q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x) ||
                   (q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y);
    if (!upright) return {0, 0, 0, 0};
    float x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
    float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
    int ix0 = int(std::ceil(x0)), iy0 = int(std::ceil(y0));
    int ix1 = int(std::floor(x1)), iy1 = int(std::floor(y1));
    if (ix1 <= ix0 || iy1 <= iy0) return {0, 0, 0, 0};
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
  }

  bool touchesBand(const Cmd& c) {
    SDL_Rect r = cmdRect(c), in{};
    return r.w <= 0 || SDL_IntersectRect(&r, &band, &in);
  }

  SDL_Rect cmdRect(const Cmd& c) {
    auto box = [](const SDL_FPoint* q, int n) {
      float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
      for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, q[i].x), x1 = std::max(x1, q[i].x);
        y0 = std::min(y0, q[i].y), y1 = std::max(y1, q[i].y);
      }
      // A pixel beside the edge: filtering and antialiasing reach it.
      int ix = int(std::floor(x0)) - 2, iy = int(std::floor(y0)) - 2;
      return SDL_Rect{ix, iy, int(std::ceil(x1)) + 2 - ix, int(std::ceil(y1)) + 2 - iy};
    };
    if (c.type == CmdType::solid) return box(c.quad, 4);
    if (c.type == CmdType::sprite) {
      const AtlasEntry* e = atlas.resolve(c.key, c.base);
      if (!e) e = atlas.resolve(c.silKey, c.base + "|S");
      if (!e) return {0, 0, 0, 0};
      const Rect& L = e->local;
      SDL_FPoint q[4];
      Point p[4] = {c.P.apply(Point{L.x0, L.y0}), c.P.apply(Point{L.x1, L.y0}),
                    c.P.apply(Point{L.x1, L.y1}), c.P.apply(Point{L.x0, L.y1})};
      for (int i = 0; i < 4; ++i) q[i] = {float(p[i].x), float(p[i].y)};
      return box(q, 4);
    }
    if (c.type == CmdType::cacheBegin) {
      // What of the picture shows: it holds more than that for a drag.
      int x0 = int(std::floor(c.need.x0)) - 1, y0 = int(std::floor(c.need.y0)) - 1;
      return SDL_Rect{x0, y0, int(std::ceil(c.need.x1)) + 1 - x0,
                      int(std::ceil(c.need.y1)) + 1 - y0};
    }
    return c.clip;  // clips and layers: what they hold
  }

  uint64_t cmdSig(const Cmd& c) {
    Hasher h;
    h.i64(int(c.type));
    h.bytes(&c.clip, sizeof c.clip);
    if (c.type == CmdType::sprite) {
      for (double v : {c.P.a, c.P.b, c.P.c, c.P.d, c.P.tx, c.P.ty}) h.num(v);
      h.i64(c.passes | (c.silAdd ? 4 : 0) | (c.opaque ? 8 : 0));
      h.colour(c.mul);
      h.colour(c.off);
      for (int pass : {1, 2}) {
        if (!(c.passes & pass)) continue;
        const AtlasEntry* e =
            atlas.resolve(pass == 1 ? c.key : c.silKey, pass == 1 ? c.base : c.base + "|S");
        h.i64(e ? int64_t(reinterpret_cast<uintptr_t>(atlas.pages[e->page].tex)) : -1);
        if (e) h.bytes(&e->rect, sizeof e->rect);
      }
    } else if (c.type == CmdType::solid) {
      for (int k = 0; k < 4; ++k) {
        h.num(c.quad[k].x);
        h.num(c.quad[k].y);
        h.colour(c.corner[k]);
      }
    } else if (c.type == CmdType::cacheBegin) {
      for (double v : {c.P.a, c.P.b, c.P.c, c.P.d, c.P.tx, c.P.ty}) h.num(v);
    }
    return h.h;
  }

  // Sets `damage`; false when all of the output is to be repainted.
  bool findDamage(bool partial) {
    std::vector<uint64_t> sigs(list.cmds.size());
    std::vector<SDL_Rect> rects(list.cmds.size());
    for (size_t i = 0; i < list.cmds.size(); ++i) {
      const Cmd& c = list.cmds[i];
      sigs[i] = cmdSig(c);
      rects[i] = cmdRect(c);
    }
    for (size_t i = 0; i < list.cmds.size(); ++i) {
      const Cmd& c = list.cmds[i];
      if (c.type != CmdType::cacheBegin) continue;
      // A flagged container changes what of it shows, however far its
      // content reaches beyond; one still on its way is drawn again.
      Hasher h;
      for (size_t j = i; j <= c.end && j < sigs.size(); ++j) {
        h.i64(int64_t(sigs[j]));
        if (j > i) rects[j] = {0, 0, 0, 0};
      }
      auto k = caches.find(c.owner);
      if (k != caches.end() && k->second.provisional) h.i64(int64_t(atlas.frame));
      sigs[i] = h.h;
    }
    damage = {0, 0, outW, outH};
    std::vector<CmdFace> faces(sigs.size());
    int inside = 0;  // layers and pictures open: what is drawn there is not the output
    const SDL_Rect output{0, 0, outW, outH};
    for (size_t i = 0; i < sigs.size(); ++i) {
      // Beyond the output nothing is repainted: clipped, a rectangle is cut
      // more often by what hides part of it.
      if (rects[i].w > 0 && rects[i].h > 0 && !SDL_IntersectRect(&rects[i], &output, &rects[i]))
        rects[i] = {0, 0, 0, 0};
      const Cmd& c = list.cmds[i];
      faces[i] = {c.type, sigs[i], rects[i], inside == 0 ? opaqueRect(c) : SDL_Rect{0, 0, 0, 0}};
      if (c.type == CmdType::layerBegin || c.type == CmdType::cacheBegin) ++inside;
      if ((c.type == CmdType::layerEnd || c.type == CmdType::cacheEnd) && inside > 0) --inside;
    }
    areas.clear();
    if (partial) {
      // A few rectangles apart, each repainted in a pass of its own.
      SDL_Rect all = damage;
      damage = {0, 0, 0, 0};
      for (SDL_Rect a : changedAreas(lastFaces, faces, kMostAreas))
        if (SDL_IntersectRect(&a, &all, &a)) {
          areas.push_back(a);
          if (damage.w <= 0)
            damage = a;
          else
            SDL_UnionRect(&damage, &a, &damage);
        }
    } else {
      areas = {damage};
    }
    // A kept picture is drawn, and made again, once a frame: one pass then.
    bool kept = std::any_of(list.cmds.begin(), list.cmds.end(),
                            [](const Cmd& c) { return c.type == CmdType::cacheBegin; });
    if (kept && areas.size() > 1) areas = {damage};
    lastFaces = std::move(faces);
    return partial;
  }

  void ensureLayers(int d) {
    if (layerW != outW || layerH != outH) {
      for (auto* t : layers) giveBack(t);
      for (auto* t : maskTex) giveBack(t);
      layers.clear();
      maskTex.clear();
      layerW = outW;
      layerH = outH;
    }
    while (int(layers.size()) <= d) {
      auto mk = [&]() {
        SDL_Texture* t = takeTarget(outW, outH);
        if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        return t;
      };
      layers.push_back(mk());
      maskTex.push_back(mk());
    }
  }

  // The software driver keeps, for a texture drawn into, what that drawing
  // read (the rasters' pages and large pictures) until the texture is drawn
  // into again, even once those are deleted: the mask layers and kept
  // pictures of one screen held tens of megabytes of the pages of screens
  // long gone. So at the end of a frame every texture drawn into gets one
  // transparent pixel drawn from a texture of its own.
  std::vector<SDL_Texture*> drawnInto;
  SDL_Texture* clearPixel = nullptr;
  void noteTarget(SDL_Texture* t) {
    if (t && std::find(drawnInto.begin(), drawnInto.end(), t) == drawnInto.end())
      drawnInto.push_back(t);
  }
  void letGoOfWhatTargetsRead() {
    if (drawnInto.empty()) return;
    if (!clearPixel) {
      clearPixel = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
      uint32_t none = 0;
      if (clearPixel) SDL_UpdateTexture(clearPixel, nullptr, &none, 4);
      SDL_SetTextureBlendMode(clearPixel, SDL_BLENDMODE_BLEND);
    }
    if (clearPixel) {
      flush();
      SDL_Texture* was = SDL_GetRenderTarget(r);
      SDL_RenderSetClipRect(r, nullptr);
      SDL_Rect one{0, 0, 1, 1};
      for (auto* t : drawnInto) {
        SDL_SetRenderTarget(r, t);
        SDL_RenderCopy(r, clearPixel, nullptr, &one);
      }
      SDL_SetRenderTarget(r, was);
      SDL_RenderCopy(r, clearPixel, nullptr, &one);
      SDL_RenderFlush(r);
    }
    drawnInto.clear();
  }
  void setTarget(SDL_Texture* t) {
    flush();
    noteTarget(t);
    SDL_SetRenderTarget(r, t);
    applyClip();
  }

  // Clears only the layer's rectangle, the one part of it that is read back
  // (a whole-target clear per layer costs a full screen of fill each).
  void clearTarget(const SDL_Rect& rc) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &rc);
  }

  void emit() {
    clipStack.clear();
    applyClip();
    emitRange(0, list.cmds.size());
    flush();
    SDL_RenderSetClipRect(r, nullptr);
  }

  void emitRange(size_t from, size_t to) {
    std::vector<SDL_Rect> layerRects;
    std::vector<bool> layerOk;
    for (size_t i = from; i < to; ++i) {
      const Cmd& c = list.cmds[i];
      switch (c.type) {
        case CmdType::cacheBegin:
          if (drawCached(i)) i = c.end;  // else its content follows as usual
          break;
        case CmdType::cacheEnd:
          break;
        case CmdType::solid:
          // Opaque fills need no blending (much cheaper on software GL).
          quad(nullptr, c.corner[0].a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, c.quad,
               c.corner, nullptr);
          break;
        case CmdType::sprite:
          // A band of a kept picture being made: what lies beside it is left out.
          if (makingPicture && !touchesBand(c)) break;
          if (c.passes & 1)
            sprite(c, c.key, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, c.mul);
          if (c.passes & 2)
            sprite(c, c.silKey, c.silAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, c.off);
          break;
        case CmdType::clipPush:
          flush();
          clipStack.push_back(c.clip);
          applyClip();
          break;
        case CmdType::clipPop:
          flush();
          clipStack.pop_back();
          applyClip();
          break;
        case CmdType::layerBegin: {
          flush();
          ensureLayers(depth);
          bool ok = layers[depth] && maskTex[depth];
          layerOk.push_back(ok);
          // Only the part of the layer that is repainted is cleared and composed.
          SDL_Rect lr{};
          if (!SDL_IntersectRect(&c.clip, &limit(), &lr)) lr = {0, 0, 0, 0};
          layerRects.push_back(lr);
          clipStack.push_back(lr);
          if (ok) {
            targetStack.push_back(SDL_GetRenderTarget(r));
            setTarget(maskTex[depth]);
            clearTarget(lr);
          }
          ++depth;
          if (stats) ++stats->layers;
          break;
        }
        case CmdType::maskBegin:
          if (layerOk.back()) {
            setTarget(layers[depth - 1]);
            clearTarget(layerRects.back());
          }
          break;
        case CmdType::layerEnd: {
          flush();
          --depth;
          SDL_Rect rc = layerRects.back();
          bool ok = layerOk.back();
          layerRects.pop_back();
          layerOk.pop_back();
          if (ok) {
            // Content times the mask's alpha, then over what lies below. A
            // renderer without these blend modes shows the content unmasked.
            if (SDL_SetTextureBlendMode(maskTex[depth], mulAlpha) == 0)
              SDL_RenderCopy(r, maskTex[depth], &rc, &rc);
            clipStack.pop_back();
            setTarget(targetStack.back());
            targetStack.pop_back();
            if (SDL_SetTextureBlendMode(layers[depth], premulOver) != 0)
              SDL_SetTextureBlendMode(layers[depth], SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(r, layers[depth], &rc, &rc);
            if (stats) ++stats->drawCalls;
          } else {
            clipStack.pop_back();
            applyClip();
          }
          break;
        }
      }
    }
  }

  // ---- kept pictures of flagged containers

  // What decides the picture's pixels, but for where the container stands:
  // every command inside relative to it, and the rasters they would draw now.
  // The rasters drawn go into their own hash: a moving picture may show
  // stand-ins a little longer.
  // exact: every raster drawn is the one asked for, no stand-in.
  uint64_t signature(size_t at, uint64_t* rasters, bool* exact,
                     std::vector<uint64_t>* each = nullptr) {
    *exact = true;
    const Cmd& b = list.cmds[at];
    Hasher h, hr;
    h.num(b.P.a);
    h.num(b.P.b);
    h.num(b.P.c);
    h.num(b.P.d);
    int ox = int(std::floor(b.P.tx)), oy = int(std::floor(b.P.ty));
    h.i64(b.clip.x - ox);
    h.i64(b.clip.y - oy);
    h.i64(b.clip.w);
    h.i64(b.clip.h);
    if (each) each->clear();
    for (size_t i = at + 1; i < b.end; ++i) {
      const Cmd& c = list.cmds[i];
      Hasher hc, hcr;  // this command's content and rasters
      hc.i64(int(c.type));
      if (c.type == CmdType::sprite) {
        hc.num(c.P.a);
        hc.num(c.P.b);
        hc.num(c.P.c);
        hc.num(c.P.d);
        hc.num(c.P.tx - b.P.tx);
        hc.num(c.P.ty - b.P.ty);
        hc.i64(c.passes | (c.silAdd ? 4 : 0) | (c.opaque ? 8 : 0));
        hc.colour(c.mul);
        hc.colour(c.off);
        for (int pass : {1, 2}) {
          if (!(c.passes & pass)) continue;
          const std::string& key = pass == 1 ? c.key : c.silKey;
          hc.str(key);
          const AtlasEntry* e = atlas.resolve(key, pass == 1 ? c.base : c.base + "|S");
          if (!atlas.entries.count(key) && !jobs.failed.count(c.base)) *exact = false;
          if (!e) {
            hcr.i64(-1);
            continue;
          }
          hcr.i64(e->page);
          hcr.bytes(&e->rect, sizeof e->rect);
          hcr.num(e->local.x0);
          hcr.num(e->local.y0);
          hcr.num(e->local.x1);
          hcr.num(e->local.y1);
          hcr.i64(int64_t(reinterpret_cast<uintptr_t>(atlas.pages[e->page].tex)));
        }
      } else if (c.type == CmdType::solid) {
        for (int k = 0; k < 4; ++k) {
          hc.num(c.quad[k].x - b.P.tx);
          hc.num(c.quad[k].y - b.P.ty);
          hc.colour(c.corner[k]);
        }
      } else if (c.type == CmdType::clipPush) {
        hc.i64(c.clip.x - ox);
        hc.i64(c.clip.y - oy);
        hc.i64(c.clip.w);
        hc.i64(c.clip.h);
      }
      h.i64(int64_t(hc.h));
      hr.i64(int64_t(hcr.h));
      if (each) each->push_back(hc.h ^ (hcr.h * 1099511628211ull));
    }
    *rasters = hr.h;
    return h.h;
  }

  // Draws a flagged container from its picture, made again when what is
  // inside changed; false when its content is to be drawn as usual (masks
  // inside, or content that keeps changing from frame to frame).
  bool drawCached(size_t at) {
    const Cmd& b = list.cmds[at];
    for (size_t i = at + 1; i < b.end; ++i)
      if (list.cmds[i].type == CmdType::layerBegin) return false;
    Cached& k = caches[b.owner];
    k.lastUsed = atlas.frame;
    uint64_t rasters = 0;
    bool exact = true;
    uint64_t sig = signature(at, &rasters, &exact);
    bool first = k.lastSig == 0;
    // Not as in the last frame.
    bool changing = !first && (sig != k.lastSig || rasters != k.lastRasters);
    bool changingBefore = k.changing;
    bool moved = !first && (b.P.tx != k.lastP.tx || b.P.ty != k.lastP.ty);
    bool resizing = !first && !sameLinear(b.P, k.lastP);
    k.lastSig = sig;
    k.lastRasters = rasters;
    k.lastP = b.P;
    k.changing = changing;
    k.provisional = false;
    Picture& now = k.now;
    if (!now.pending.empty()) {
      // Drawn with what the content is now, so only through the picture's
      // own scale: once that is gone the picture is soon made again anyway.
      if (sameLinear(b.P, now.P))
        drawPending(now, at, moved);
      else
        now.pending.clear();
    }
    if (now.tex && sameLinear(b.P, now.P) && sig == now.sig) {
      // Whole pixels moved: the same picture, shifted. Off by a fraction of a
      // pixel while it moves, made again at its own place once it holds still.
      bool samePhase = b.P.tx - std::floor(b.P.tx) == now.P.tx - std::floor(now.P.tx) &&
                       b.P.ty - std::floor(b.P.ty) == now.P.ty - std::floor(now.P.ty);
      int dx = int(std::floor(b.P.tx)) - int(std::floor(now.P.tx));
      int dy = int(std::floor(b.P.ty)) - int(std::floor(now.P.ty));
      SDL_Rect shifted{now.rect.x + dx, now.rect.y + dy, now.rect.w, now.rect.h};
      // While it moves, sharper rasters wait a few frames: each new picture
      // costs a whole frame of drawing.
      bool moving = moved && jobs.holdResizes;
      bool sharp = rasters == now.rasters || (moving && atlas.frame - now.madeAt < kStandInFrames);
      if (holds(shifted, b.need) && sharp && (samePhase || moving)) {
        if (!samePhase || rasters != now.rasters) jobs.heldBack = true;
        dropPicture(k.next);
        k.settling = 0;
        blit(now, Matrix{1, 0, 0, 1, double(dx), double(dy)});
        return true;
      }
    }
    if (jobs.holdResizes && resizing) {
      // A zoom: the picture it has, scaled, while the size keeps changing.
      k.settling = 0;
      if (const Picture* pic = standIn(k, b)) {
        jobs.heldBack = true;
        k.provisional = true;
        blit(*pic, b.P * pic->P.inverted());
        return true;
      }
      return false;
    }
    // Something inside changed, the picture the same size and in the same
    // place: only that part of it is made again. While it is dragged, off by
    // a fraction of a pixel (made again at its own place once it holds
    // still) rather than made again whole in the middle of the drag.
    if (patch(at, sig, rasters, moved && jobs.holdResizes)) {
      blit(k.now, b.P * k.now.P.inverted());
      return true;
    }
    // The same content at another scale, place or sharpness: the picture it
    // has shows while the new one waits for its rasters and is made band by
    // band. New content (a piece coloured) is drawn at once.
    if (jobs.holdResizes && !newContent(k, b, sig)) {
      if (const Picture* pic = standIn(k, b)) {
        jobs.heldBack = true;
        k.provisional = true;
        if (!exact && k.settling < kSettleFrames) {
          ++k.settling;
        } else if (makeBand(at, sig, rasters, false)) {
          k.provisional = false;
          blit(k.now, b.P * k.now.P.inverted());
          return true;
        }
        blit(*pic, b.P * pic->P.inverted());
        return true;
      }
    }
    k.settling = 0;
    // Changing again right after a change: drawn as usual until it settles.
    if (jobs.holdResizes && changing && changingBefore) {
      dropPicture(k.next);
      jobs.heldBack = true;
      return false;
    }
    // Dragged past the part the picture holds before the next one was made:
    // the next part, most of it copied from this one.
    if ((!resizing && scroll(at, sig, rasters)) || makeBand(at, sig, rasters, true)) {
      blit(k.now, b.P * k.now.P.inverted());
      return true;
    }
    return false;
  }

  // Whether the container's picture drawn through P this frame holds all of
  // the view: the sharp picture of this scale, shifted by whole pixels, and
  // no zoom under way (a stand-in of another scale may leave gaps).
  bool pictureCovers(const void* owner, const Matrix& P) const {
    auto it = caches.find(owner);
    if (it == caches.end()) return false;
    const Cached& k = it->second;
    const Picture& now = k.now;
    if (!now.tex || !sameLinear(P, now.P) || !sameLinear(P, k.lastP)) return false;
    int dx = int(std::floor(P.tx)) - int(std::floor(now.P.tx));
    int dy = int(std::floor(P.ty)) - int(std::floor(now.P.ty));
    SDL_Rect shifted{now.rect.x + dx, now.rect.y + dy, now.rect.w, now.rect.h};
    const SDL_Rect& v = list.view;
    return holds(shifted,
                 stage::Rect{double(v.x), double(v.y), double(v.x + v.w), double(v.y + v.h)});
  }

  // Another picture of the same size and place shows something else: what
  // is inside changed, not its scale or place.
  static bool newContent(const Cached& k, const Cmd& b, uint64_t sig) {
    const SDL_Rect rel = relative(b.clip, b.P);
    for (const Picture* pic : {&k.now, &k.spare, &k.next})
      if (pic->tex && sameLinear(pic->P, b.P) && rectsEqual(pic->rel, rel) && pic->sig != sig)
        return true;
    return false;
  }

  // Whether a picture it has may stand in for the container's content this
  // frame, so that nothing inside need be waited for.
  bool mayStandIn(size_t at) {
    const Cmd& b = list.cmds[at];
    auto k = caches.find(b.owner);
    if (k == caches.end() || !standIn(k->second, b)) return false;
    uint64_t rasters = 0;
    bool exact = true;
    return !newContent(k->second, b, signature(at, &rasters, &exact));
  }

  static bool samePhase(const Matrix& a, const Matrix& b) {
    return a.tx - std::floor(a.tx) == b.tx - std::floor(b.tx) &&
           a.ty - std::floor(a.ty) == b.ty - std::floor(b.ty);
  }

  // Where each command inside lies, as a picture's rel.
  std::vector<SDL_Rect> partRects(size_t at) {
    const Cmd& b = list.cmds[at];
    int ox = int(std::floor(b.P.tx)), oy = int(std::floor(b.P.ty));
    std::vector<SDL_Rect> rects;
    for (size_t i = at + 1; i < b.end; ++i) {
      SDL_Rect r = cmdRect(list.cmds[i]);
      rects.push_back({r.x - ox, r.y - oy, r.w, r.h});
    }
    return rects;
  }

  bool patch(size_t at, uint64_t sig, uint64_t rasters, bool moving) {
    const Cmd& b = list.cmds[at];
    Cached& k = caches[b.owner];
    Picture& pic = k.now;
    if (!pic.tex || pic.parts.empty() || !sameLinear(pic.P, b.P) ||
        (!moving && !samePhase(pic.P, b.P)) || !rectsEqual(pic.rel, relative(b.clip, b.P)))
      return false;
    if (sig == pic.sig && rasters == pic.rasters) return false;
    uint64_t r2 = 0;
    bool exact = true;
    std::vector<uint64_t> parts;
    signature(at, &r2, &exact, &parts);
    std::vector<SDL_Rect> rects = partRects(at);
    // Past the longest runs of like commands at either end.
    size_t n = parts.size(), o = pic.parts.size(), pre = 0, suf = 0;
    while (pre < n && pre < o && parts[pre] == pic.parts[pre]) ++pre;
    while (suf < n - pre && suf < o - pre && parts[n - 1 - suf] == pic.parts[o - 1 - suf]) ++suf;
    SDL_Rect area{0, 0, 0, 0};
    auto add = [&](const SDL_Rect& r) {
      if (r.w <= 0 || r.h <= 0) return;
      if (area.w <= 0)
        area = r;
      else
        SDL_UnionRect(&area, &r, &area);
    };
    for (size_t i = pre; i < n - suf; ++i) add(rects[i]);
    for (size_t i = pre; i < o - suf; ++i) add(pic.partRects[i]);
    // In the picture's own pixels.
    SDL_Rect in{area.x - pic.rel.x, area.y - pic.rel.y, area.w, area.h};
    SDL_Rect all{0, 0, pic.rect.w, pic.rect.h};
    if (area.w > 0 && !SDL_IntersectRect(&in, &all, &in)) in = {0, 0, 0, 0};
    if (in.w > 0 && in.h > 0) {
      // What shows now is drawn now; the rest of the change (a large piece
      // coloured reaches far beyond a zoomed view) follows band by band.
      int dx = int(std::floor(b.P.tx)) - int(std::floor(pic.P.tx));
      int dy = int(std::floor(b.P.ty)) - int(std::floor(pic.P.ty));
      const SDL_Rect& v = list.view;
      SDL_Rect seen{v.x - pic.rect.x - dx, v.y - pic.rect.y - dy, v.w, v.h}, now{};
      if (SDL_IntersectRect(&in, &seen, &now)) {
        drawInto(pic, at, now, false);
        // Beside it: the bands above and below, then the sides.
        const SDL_Rect around[4] = {{in.x, in.y, in.w, now.y - in.y},
                                    {in.x, now.y + now.h, in.w, in.y + in.h - now.y - now.h},
                                    {in.x, now.y, now.x - in.x, now.h},
                                    {now.x + now.w, now.y, in.x + in.w - now.x - now.w, now.h}};
        for (const SDL_Rect& r : around)
          if (r.w > 0 && r.h > 0) pic.pending.push_back(r);
      } else {
        pic.pending.push_back(in);
      }
      if (stats) ++stats->remade;
    }
    // The whole picture kept for a zoom's way back shows what was: it would
    // stand in with the pieces' old colours while the zoom goes back.
    if (sig != pic.sig) dropPicture(k.spare);
    pic.sig = sig;
    pic.rasters = rasters;
    pic.parts = std::move(parts);
    pic.partRects = std::move(rects);
    return true;
  }

  // A new picture for another part of the content at the same scale (a drag
  // went past the margin): what it shares with the picture now is copied
  // across, and only what comes in, or what changed, is drawn from the
  // pieces. It is made in the old picture's phase, so the copy is exact and
  // the pieces meet it without a seam; like any shifted picture it shows a
  // fraction of a pixel off while it moves and is made again at its own
  // place once still. False: made the usual way.
  bool scroll(size_t at, uint64_t sig, uint64_t rasters) {
    const Cmd& b = list.cmds[at];
    Cached& k = caches[b.owner];
    Picture& old = k.now;
    const SDL_Rect rel = relative(b.clip, b.P);
    if (!old.tex || !old.pending.empty() || old.parts.empty() || !sameLinear(old.P, b.P) ||
        rectsEqual(old.rel, rel) || rel.w <= 0 || rel.h <= 0)
      return false;
    SDL_Rect both{};
    if (!SDL_IntersectRect(&old.rel, &rel, &both) ||
        int64_t(both.w) * both.h * 2 < int64_t(rel.w) * rel.h)
      return false;  // too little in common to be worth a copy
    std::vector<uint64_t> parts;
    uint64_t r2 = 0;
    bool exact = true;
    signature(at, &r2, &exact, &parts);
    std::vector<SDL_Rect> rects = partRects(at);
    std::vector<SDL_Rect> changed;
    if (!changedParts(old, parts, rects, &changed)) return false;

    Picture pic;
    targetSize(rel.w, rel.h, &pic.texW, &pic.texH);
    pic.tex = takeTarget(pic.texW, pic.texH);
    if (!pic.tex) return false;
    SDL_SetTextureScaleMode(pic.tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(pic.tex, premulOver);
    pic.P = old.P;  // the old phase, moved by the whole pixels the container moved
    pic.P.tx += std::floor(b.P.tx) - std::floor(old.P.tx);
    pic.P.ty += std::floor(b.P.ty) - std::floor(old.P.ty);
    pic.rect = b.clip;
    pic.rel = rel;
    pic.sig = sig;
    pic.rasters = rasters;
    pic.whole = b.clip.x <= b.box.x0 && b.clip.y <= b.box.y0 && b.clip.x + b.clip.w >= b.box.x1 &&
                b.clip.y + b.clip.h >= b.box.y1;
    pic.parts = std::move(parts);
    pic.partRects = std::move(rects);

    // The shared part, pixel for pixel.
    flush();
    SDL_Texture* outer = SDL_GetRenderTarget(r);
    noteTarget(pic.tex);
    SDL_SetRenderTarget(r, pic.tex);
    SDL_RenderSetClipRect(r, nullptr);
    // What filtering reads just beyond its right and bottom edges; all
    // else is drawn over.
    clearTarget({rel.w, 0, 1, std::min(pic.texH, rel.h + 1)});
    clearTarget({0, rel.h, std::min(pic.texW, rel.w + 1), 1});
    const SDL_Rect from{both.x - old.rel.x, both.y - old.rel.y, both.w, both.h};
    const SDL_Rect to{both.x - rel.x, both.y - rel.y, both.w, both.h};
    if (!copyTexels(r, old.tex, from, pic.tex, to.x, to.y)) {
      SDL_SetTextureBlendMode(old.tex, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(r, old.tex, &from, &to);
      SDL_SetTextureBlendMode(old.tex, premulOver);
    }
    SDL_SetRenderTarget(r, outer);
    applyClip();

    // Around it, and what changed within it, from the pieces.
    std::vector<SDL_Rect> areas = {{0, 0, rel.w, to.y},
                                   {0, to.y + to.h, rel.w, rel.h - to.y - to.h},
                                   {0, to.y, to.x, to.h},
                                   {to.x + to.w, to.y, rel.w - to.x - to.w, to.h}};
    SDL_Rect inside{};
    for (const SDL_Rect& c : changed) {
      SDL_Rect mine{c.x - rel.x, c.y - rel.y, c.w, c.h}, in{};
      if (!SDL_IntersectRect(&mine, &to, &in)) continue;
      if (inside.w <= 0)
        inside = in;
      else
        SDL_UnionRect(&inside, &in, &inside);
    }
    areas.push_back(inside);
    for (const SDL_Rect& a : areas)
      if (a.w > 0 && a.h > 0) drawInto(pic, at, a, false, true);

    dropPicture(k.next);
    dropPicture(old);
    k.now = pic;
    k.now.madeAt = atlas.frame;
    k.settling = 0;
    if (stats) ++stats->remade;
    return true;
  }

  // Where the commands now differ from those the picture was made from, as
  // rects (rel), ignoring commands that only came in or went out of it. False
  // when the ones both have are not in the same order.
  static bool changedParts(const Picture& pic, const std::vector<uint64_t>& parts,
                           const std::vector<SDL_Rect>& rects, std::vector<SDL_Rect>* changed) {
    std::unordered_map<uint64_t, int> had, has;
    for (uint64_t h : pic.parts) ++had[h];
    for (uint64_t h : parts) ++has[h];
    std::vector<uint64_t> keptNow, keptBefore;
    for (size_t i = 0; i < parts.size(); ++i) {
      auto it = had.find(parts[i]);
      if (it != had.end() && it->second > 0) {
        --it->second;
        keptNow.push_back(parts[i]);
      } else {
        changed->push_back(rects[i]);
      }
    }
    for (size_t i = 0; i < pic.parts.size(); ++i) {
      auto it = has.find(pic.parts[i]);
      if (it != has.end() && it->second > 0) {
        --it->second;
        keptBefore.push_back(pic.parts[i]);
      } else {
        changed->push_back(pic.partRects[i]);
      }
    }
    return keptNow == keptBefore;
  }

  // Draws what a change left to be drawn beside the view: about a band's
  // worth, or all of it (the picture is about to show more than the view).
  void drawPending(Picture& pic, size_t at, bool all) {
    int64_t budget = all ? INT64_MAX : kBandPixels;
    while (!pic.pending.empty() && budget > 0) {
      SDL_Rect r = pic.pending.back();
      int rows = int(std::clamp<int64_t>(budget / std::max(1, r.w), 1, r.h));
      SDL_Rect part{r.x, r.y, r.w, rows};
      if (rows < r.h)
        pic.pending.back() = {r.x, r.y + rows, r.w, r.h - rows};
      else
        pic.pending.pop_back();
      drawInto(pic, at, part, false);
      budget -= int64_t(part.w) * part.h;
    }
    if (!pic.pending.empty()) jobs.heldBack = true;  // another frame, to go on
  }

  // Draws the content into `in` (the picture's own pixels), cleared first;
  // edge: the pixels just beyond the picture too, which filtering reads at
  // its edge. The container may have moved by whole pixels since the
  // picture was begun; ownPhase: by a fraction of one too, drawn as where
  // the picture was made.
  void drawInto(const Picture& pic, size_t at, const SDL_Rect& in, bool edge,
                bool ownPhase = false) {
    const Cmd& b = list.cmds[at];
    int dx = int(std::floor(b.P.tx)) - int(std::floor(pic.P.tx));
    int dy = int(std::floor(b.P.ty)) - int(std::floor(pic.P.ty));
    if (ownPhase) {
      shiftX = float((pic.P.tx - std::floor(pic.P.tx)) - (b.P.tx - std::floor(b.P.tx)));
      shiftY = float((pic.P.ty - std::floor(pic.P.ty)) - (b.P.ty - std::floor(b.P.ty)));
    }
    flush();
    SDL_Texture* outer = SDL_GetRenderTarget(r);
    noteTarget(pic.tex);
    SDL_SetRenderTarget(r, pic.tex);
    makingPicture = true;
    float keepX = offX, keepY = offY;
    offX = float(pic.rect.x + dx);
    offY = float(pic.rect.y + dy);
    band = {in.x + pic.rect.x + dx, in.y + pic.rect.y + dy, in.w, in.h};
    clipStack.push_back(band);
    applyClip();
    if (edge)
      clearTarget({0, 0, std::min(pic.texW, pic.rect.w + 1), std::min(pic.texH, pic.rect.h + 1)});
    clearTarget(in);
    emitRange(at + 1, b.end);
    flush();
    clipStack.pop_back();
    offX = keepX;
    offY = keepY;
    shiftX = shiftY = 0;
    makingPicture = false;
    SDL_SetRenderTarget(r, outer);
    applyClip();
  }

  // A kept picture's texture is its size rounded up to a step: SDL keeps a
  // framebuffer for each size a target ever had (the texture is taken out
  // of it after drawing), and a zoom or a drag passes through many sizes.
  static void targetSize(int w, int h, int* tw, int* th) {
    constexpr int kStep = 128;
    *tw = (w + kStep - 1) / kStep * kStep;
    *th = (h + kStep - 1) / kStep * kStep;
  }

  static SDL_Rect relative(const SDL_Rect& r, const Matrix& P) {
    return {r.x - int(std::floor(P.tx)), r.y - int(std::floor(P.ty)), r.w, r.h};
  }
  static bool rectsEqual(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
  }

  // A picture of this container that covers what shows now, drawn through
  // where it was made to where things are now.
  const Picture* standIn(const Cached& k, const Cmd& b) const {
    for (const Picture* pic : {&k.now, &k.spare}) {
      if (!pic->tex) continue;
      Matrix M = b.P * pic->P.inverted();
      Rect r = M.apply(Rect{double(pic->rect.x), double(pic->rect.y),
                            double(pic->rect.x + pic->rect.w), double(pic->rect.y + pic->rect.h)});
      if (r.x0 <= b.need.x0 + 1 && r.y0 <= b.need.y0 + 1 && r.x1 >= b.need.x1 - 1 &&
          r.y1 >= b.need.y1 - 1)
        return pic;
    }
    return nullptr;
  }

  // Makes the next picture one band further (all of it when `all`); true
  // once it is done and has become the picture now.
  bool makeBand(size_t at, uint64_t sig, uint64_t rasters, bool all) {
    const Cmd& b = list.cmds[at];
    Cached& k = caches[b.owner];
    const SDL_Rect R = b.clip;
    if (R.w <= 0 || R.h <= 0) return false;
    Picture& pic = k.next;
    // A picture begun for other content, size or rasters starts again.
    if (pic.tex && !(sameLinear(pic.P, b.P) && pic.sig == sig && pic.rasters == rasters &&
                     rectsEqual(pic.rel, relative(R, b.P))))
      dropPicture(pic);
    if (!pic.tex) {
      targetSize(R.w, R.h, &pic.texW, &pic.texH);
      pic.tex = takeTarget(pic.texW, pic.texH);
      if (!pic.tex) return false;
      SDL_SetTextureScaleMode(pic.tex, SDL_ScaleModeLinear);
      if (SDL_SetTextureBlendMode(pic.tex, premulOver) != 0) {
        list.keepPictures = false;  // no premultiplied composition here: draw as usual
        dropPicture(pic);
        return false;
      }
      pic.rect = R;
      pic.rel = relative(R, b.P);
      pic.P = b.P;
      pic.sig = sig;
      pic.rasters = rasters;
      pic.whole =
          R.x <= b.box.x0 && R.y <= b.box.y0 && R.x + R.w >= b.box.x1 && R.y + R.h >= b.box.y1;
      uint64_t r2 = 0;
      bool exact = true;
      signature(at, &r2, &exact, &pic.parts);
      pic.partRects = partRects(at);
      k.nextRows = 0;
    }
    int rows = all ? R.h : int(std::max<int64_t>(16, kBandPixels / std::max(1, R.w)));
    int y0 = k.nextRows, y1 = std::min(R.h, y0 + rows);
    drawInto(pic, at, {0, y0, R.w, y1 - y0}, y0 == 0);
    k.nextRows = y1;
    if (y1 < R.h) return false;
    // Done: the picture now, the one before kept for the way back of a zoom
    // if it holds everything.
    if (k.now.tex && !sameLinear(k.now.P, pic.P) && k.now.whole) {
      dropPicture(k.spare);
      k.spare = k.now;
    } else {
      dropPicture(k.now);
    }
    k.now = pic;
    k.now.madeAt = atlas.frame;
    pic = Picture{};
    k.settling = 0;
    if (stats) ++stats->remade;
    return true;
  }

  // The picture through M (its output pixels when made to where they go now).
  void blit(const Picture& pic, const Matrix& M) {
    const SDL_Rect& R = pic.rect;
    Point q[4] = {M.apply(Point{double(R.x), double(R.y)}),
                  M.apply(Point{double(R.x + R.w), double(R.y)}),
                  M.apply(Point{double(R.x + R.w), double(R.y + R.h)}),
                  M.apply(Point{double(R.x), double(R.y + R.h)})};
    SDL_FPoint fq[4];
    for (int i = 0; i < 4; ++i) fq[i] = {float(q[i].x), float(q[i].y)};
    float u = float(R.w) / std::max(1, pic.texW), v = float(R.h) / std::max(1, pic.texH);
    SDL_FPoint uv[4] = {{0, 0}, {u, 0}, {u, v}, {0, v}};
    SDL_Color white{255, 255, 255, 255};
    SDL_Color cs[4] = {white, white, white, white};
    quad(pic.tex, premulOver, fq, cs, uv);
    if (stats) {
      ++stats->sprites;
      ++stats->cached;
    }
  }

  // Pictures of containers that were not walked this frame go.
  void dropUnusedPictures() {
    for (auto it = caches.begin(); it != caches.end();) {
      if (!list.walkedSince(it->first, atlas.frame)) {
        list.forget(it->first);
        dropCached(it->second);
        it = caches.erase(it);
      } else {
        ++it;
      }
    }
  }
};

Renderer::Renderer(SDL_Renderer* r, TraceFn trace)
    : impl_(std::make_unique<Impl>(r, std::move(trace))) {}
Renderer::~Renderer() = default;

SDL_Rect Renderer::fit(int outW, int outH) {
  double s = std::min(outW / stage::kStageWidth, outH / stage::kStageHeight);
  int w = std::max(1, int(std::lround(stage::kStageWidth * s)));
  int h = std::max(1, int(std::lround(stage::kStageHeight * s)));
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

bool Renderer::probeKeepsFrame(SDL_Renderer* r) {
  if (!r || SDL_GetRenderTarget(r)) return false;
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 1, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  SDL_SetRenderDrawColor(r, 0, 1, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  uint32_t px = 0;
  SDL_Rect one{0, 0, 1, 1};
  if (SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return false;
  return (px & 0xFFFFFF) == 0x000100;  // the last frame, not the one before or nothing
}

bool Renderer::wantsRedraw() {
  if (!impl_->r) return false;
  impl_->jobs.collectFinished({});
  return impl_->jobs.finishedSinceDraw || impl_->jobs.heldBack;
}

void Renderer::finishRasters() {
  auto& m = *impl_;
  std::set<std::string> all;
  for (const auto& [key, job] : m.jobs.jobs) all.insert(key);
  m.jobs.collectFinished(all);
}

void Renderer::clearCache() {
  auto& m = *impl_;
  m.jobs.clear();
  m.atlas.clear();
  for (auto& [o, k] : m.caches) m.dropCached(k);
  m.caches.clear();
}

void Renderer::attach(SDL_Renderer* r) {
  impl_->r = r;
  impl_->atlas.renderer = r;
}

void Renderer::prefetch(stage::Stage& stage, int outW, int outH) {
  auto& m = *impl_;
  stats_ = {};
  m.stats = &stats_;
  m.jobs.stats = &stats_;
  m.list.stats = &stats_;
  ++m.atlas.frame;
  m.list.frame = m.atlas.frame;
  m.atlas.trimAtlas();
  m.outW = std::max(1, outW);
  m.outH = std::max(1, outH);
  m.list.setOutput(m.outW, m.outH);
  m.list.walk(stage, true);
}

void Renderer::draw(stage::Stage& stage, int outW, int outH, bool waitForAll) {
  auto& m = *impl_;
  if (!m.r) return;
  // Before the walk: the driver's threads take the batches up while it runs.
  const bool released = m.releaseDeleted();
  m.jobs.beginDraw(!waitForAll);
  prefetch(stage, outW, outH);
  stats_.released = released;
  auto& cmds = m.list.cmds;

  // Wait for what has nothing to stand in for it.
  auto collect = [&] {
    std::set<std::string> wait;
    for (size_t i = 0; i < cmds.size(); ++i) {
      const Cmd& c = cmds[i];
      // A kept picture that covers what shows stands in for what is inside.
      if (c.type == CmdType::cacheBegin) {
        if (!waitForAll && m.mayStandIn(i)) i = c.end;
        continue;
      }
      if (c.type != CmdType::sprite) continue;
      for (const std::string* k : {&c.key, &c.silKey}) {
        if (k->empty() || !m.jobs.jobs.count(*k)) continue;
        std::string base = *k == c.silKey ? c.base + "|S" : c.base;
        if (waitForAll || !m.atlas.latest.count(base)) wait.insert(*k);
      }
    }
    m.jobs.collectFinished(wait);
    for (const Cmd& c : cmds)
      if (c.type == CmdType::sprite && !c.silKey.empty() && !m.atlas.entries.count(c.silKey))
        m.jobs.whitenMissing(c.silKey, c.base + "|S", c.key, c.base);
  };
  collect();
  if (!m.coverHolds()) {
    m.list.walk(stage, false);
    collect();
  } else if (m.list.cover) {
    // An opaque picture over the whole view; its transparent pad lies outside
    // the view's clip.
    Cmd& c = cmds[m.list.coverCmd];
    c.opaque = c.type == CmdType::sprite && c.passes == 1;
  }
  m.jobs.finishedSinceDraw = false;

  const SDL_Rect& view = m.list.view;
  bool partial =
      keepsFrame_ && !whole_ && !SDL_GetRenderTarget(m.r) && m.outW == m.lastW && m.outH == m.lastH;
  whole_ = SDL_GetRenderTarget(m.r) != nullptr;  // the window's next frame repaints all
  m.lastW = m.outW;
  m.lastH = m.outH;
  m.findDamage(partial);
  stats_.repainted = 0;
  const SDL_Rect whole = m.damage;
  for (const SDL_Rect& area : m.areas) {
    m.damage = area;
    stats_.repainted += int64_t(area.w) * area.h;
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(m.r, nullptr);
    SDL_SetRenderDrawColor(m.r, 0, 0, 0, 255);
    if (partial && int64_t(m.damage.w) * m.damage.h < int64_t(m.outW) * m.outH)
      SDL_RenderFillRect(m.r, &m.damage);
    else
      SDL_RenderClear(m.r);
    SDL_RenderSetClipRect(m.r, &m.damage);
    // The stage is white where nothing covers it; most scenes start with an
    // opaque background over all of it, and then that fill is skipped.
    bool covered = m.list.cover != nullptr;
    if (!covered && !cmds.empty() && cmds[0].type == CmdType::solid && cmds[0].corner[0].a == 255) {
      const auto* q = cmds[0].quad;
      float x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
      float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
      covered = q[0].y == q[1].y && q[1].x == q[2].x && x0 <= view.x && y0 <= view.y &&
                x1 >= view.x + view.w && y1 >= view.y + view.h;
    }
    if (!covered) {
      SDL_SetRenderDrawColor(m.r, 255, 255, 255, 255);
      SDL_RenderFillRect(m.r, &view);
    }
    if (m.damage.w > 0 && m.damage.h > 0) m.emit();
  }
  m.letGoOfWhatTargetsRead();
  m.damage = whole;
  stats_.pages = 0;
  stats_.textureBytes = 0;
  for (const auto& pg : m.atlas.pages)
    if (pg.tex) {
      ++stats_.pages;
      stats_.textureBytes += int64_t(pg.w) * pg.h * 4;
    }
  m.dropUnusedPictures();
  // Mask layers are two textures the size of the output each: they go with
  // the last screen that needed them.
  if (!m.layers.empty() && std::none_of(cmds.begin(), cmds.end(), [](const Cmd& c) {
        return c.type == CmdType::layerBegin;
      })) {
    for (auto* t : m.layers) m.giveBack(t);
    for (auto* t : m.maskTex) m.giveBack(t);
    m.layers.clear();
    m.maskTex.clear();
  }
  for (const auto& [o, k] : m.caches)
    for (const Picture* pic : {&k.now, &k.spare, &k.next})
      if (pic->tex) {
        ++stats_.pages;
        stats_.textureBytes += int64_t(pic->texW) * pic->texH * 4;
      }
  // Only now, with nothing of this frame left to draw into them, may they go.
  m.deleteLetGo();
  int64_t layerBytes = int64_t(m.layerW) * m.layerH * 4;
  // letGo is empty by now; counted, a target that failed to go would show.
  stats_.pages += int(m.layers.size() + m.maskTex.size() + m.letGo.size());
  stats_.textureBytes += layerBytes * int64_t(m.layers.size() + m.maskTex.size());
  m.jobs.startLater();
}

}  // namespace media
