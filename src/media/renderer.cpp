#include "media/renderer.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "media/atlas.h"
#include "media/raster.h"
#ifdef __EMSCRIPTEN__
#include "media/web/web_pool.h"
#endif

namespace media {
namespace {

using stage::Matrix;
using stage::Point;
using stage::Rect;

constexpr int kPage = 1024;    // atlas page side
constexpr int kMaxPages = 16;  // before the least recently used is emptied
// Rasters too big for a page with its gutter get a texture of their own.
constexpr int kDedicatedMin = kPage - 2 * media::AtlasPacker::kGutter;
constexpr int64_t kDedicatedBudget = 48ll << 20;
constexpr int kMaxSide = 2048;          // larger art is rasterised in its visible part only
constexpr uint64_t kStandInFrames = 8;  // a moving kept picture waits this long for sharper rasters

#ifdef __EMSCRIPTEN__
using Pool = web::Pool;  // one thread: jobs run between frames
int cpuCount() {
  return 1;
}
#else
int cpuCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

class Pool {
 public:
  explicit Pool(int n) {
    for (int i = 0; i < n; ++i) threads_.emplace_back([this] { run(); });
  }
  ~Pool() {
    {
      std::lock_guard l(mu_);
      q_.clear();  // nobody waits for these any more
      stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }
  std::shared_future<Raster> submit(std::function<Raster()> fn) {
    auto task = std::make_shared<std::packaged_task<Raster()>>(std::move(fn));
    std::shared_future<Raster> f = task->get_future().share();
    {
      std::lock_guard l(mu_);
      q_.push_back([task] { (*task)(); });
    }
    cv_.notify_one();
    return f;
  }

 private:
  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock l(mu_);
        cv_.wait(l, [&] { return stop_ || !q_.empty(); });
        if (q_.empty()) return;
        job = std::move(q_.front());
        q_.pop_front();
      }
      job();
    }
  }
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> q_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};
#endif

struct Page {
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

struct Entry {
  int page = -1;
  SDL_Rect rect{};
  Rect local;  // art: fractions of the box; others: local units
  uint64_t lastUsed = 0;
  bool opaque = false;  // full alpha over the whole box
};

// What a job reports, handed to the trace on the drawing thread.
struct JobNotes {
  std::string error;
  std::vector<std::string> lines;
};

struct Job {
  std::shared_future<Raster> result;
  std::string base;  // what fallbacks are looked up by
  std::string what;  // for the trace line on failure
  std::shared_ptr<JobNotes> notes;
};

enum class CmdType {
  sprite,
  solid,
  clipPush,
  clipPop,
  layerBegin,
  maskBegin,
  layerEnd,
  cacheBegin,  // a flagged container's content follows, up to its cacheEnd
  cacheEnd,
};

struct Cmd {
  CmdType type;
  Matrix P;         // local units to output pixels
  std::string key;  // raster
  std::string silKey;
  std::string base;  // fallback lookup
  Rect box;          // art: the box the fractions refer to
  bool art = false;
  int passes = 0;  // bit 1: colour pass, bit 2: silhouette pass
  bool silAdd = false;
  bool opaque = false;  // paints its whole quad opaquely: no blending needed
  SDL_Color mul{255, 255, 255, 255}, off{0, 0, 0, 255};
  SDL_FPoint quad[4]{};   // solid: the corners
  SDL_Color corner[4]{};  // solid: the colour at each corner
  SDL_Rect clip{};        // clip and layer: pixel rectangle; cache: what its picture holds
  // cacheBegin: the container, its content's pixel bounds within the clip,
  // and the index of its cacheEnd.
  const void* owner = nullptr;
  Rect need;
  size_t end = 0;
};

// A flagged container's kept picture.
struct Picture {
  SDL_Texture* tex = nullptr;
  SDL_Rect rect{};                // output pixels when made
  Matrix P;                       // the container's pixel matrix when made
  uint64_t sig = 0, rasters = 0;  // content and the rasters it was made from
  uint64_t madeAt = 0;            // frame
  bool whole = false;             // holds all of the content, not just the part near the view
};

struct Cached {
  Picture now, spare;  // spare: a whole picture of an earlier size, for zooms
  // What the walk asked for last: the rectangle relative to the container's
  // whole pixel, at that linear part.
  SDL_Rect walkRel{};
  Matrix walkP;
  bool walked = false;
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

SDL_Color col(double r, double g, double b, double a) {
  auto c = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return {c(r), c(g), c(b), c(a)};
}

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4g", v);
  return b;
}

std::string hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

std::string shapeKey(const stage::ShapeDef& d) {
  std::string k = std::to_string(int(d.kind)) + "|" + num(d.box.x0) + "," + num(d.box.y0) + "," +
                  num(d.box.x1) + "," + num(d.box.y1) + "|" + num(d.radius) + "|";
  for (auto& p : d.points) k += num(p.x) + "," + num(p.y) + ";";
  k += "|" + hex(d.fill.color) + "," + num(d.fill.alpha) + "," +
       (d.fill.color2 ? hex(*d.fill.color2) : "-") + "," + num(d.fill.angle);
  k += "|" + hex(d.stroke.color) + "," + num(d.stroke.width) + "," + num(d.stroke.alpha);
  return k;
}

std::string textKey(const stage::TextDef& d) {
  return d.text + "|" + num(d.box.x0) + "," + num(d.box.y0) + "," + num(d.box.x1) + "," +
         num(d.box.y1) + "|" + num(d.size) + "|" + hex(d.color) + "|" +
         std::to_string(int(d.align)) + (d.bold ? "b" : "") + "|" +
         (d.outline ? hex(*d.outline) : "-") + "," + num(d.outlineWidth);
}

double colLen(double a, double b) {
  return std::sqrt(a * a + b * b);
}

// Rectangles without stroke are drawn as coloured geometry: a two-colour
// linear gradient is linear across the quad, so vertex colours give it exactly.
bool plainRect(const stage::ShapeDef& d) {
  return (d.kind == stage::ShapeKind::rect ||
          (d.kind == stage::ShapeKind::roundRect && d.radius <= 0)) &&
         !(d.stroke.width > 0 && d.stroke.alpha > 0);
}

std::string artBase(const stage::ArtAsset& asset) {
  return "A|" + asset.id + "|" + std::to_string(asset.svg.size());
}

uint8_t alpha255(double a) {
  return uint8_t(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}

bool axisAligned(const Matrix& P) {
  return std::abs(P.b) < 1e-9 && std::abs(P.c) < 1e-9;
}

}  // namespace

struct Renderer::Impl {
  SDL_Renderer* r;
  TraceFn trace;
  Pool pool{std::clamp(cpuCount(), 2, 4)};
  std::vector<Page> pages;  // atlas pages and dedicated textures
  std::unordered_map<std::string, Entry> entries;
  std::unordered_map<std::string, std::string> latest;  // base -> key of the latest ready raster
  std::unordered_map<std::string, Job> jobs;
  std::unordered_set<std::string> failed;  // bases that cannot be drawn
  // Art whose latest raster had full alpha over its box: a likely cover.
  std::unordered_set<std::string> opaqueBases;
  std::vector<Cmd> cmds;
  std::unordered_set<const stage::DisplayObject*> masks;
  // The topmost object that paints the whole view opaquely; what is painted
  // before it is left out. Its ancestors are still walked to reach it.
  const stage::DisplayObject* cover = nullptr;
  std::vector<const stage::DisplayObject*> coverChain;
  bool hiding = false;         // walking what lies under the cover
  size_t coverCmd = SIZE_MAX;  // its command, once reached
  uint64_t frame = 0;
  int outW = 0, outH = 0;
  SDL_Rect view{};
  double pix = 1;  // output pixels per stage unit
  std::vector<SDL_Rect> clipStack;
  std::vector<SDL_Texture*> layers, maskTex;
  int layerW = 0, layerH = 0;
  int depth = 0;
  std::vector<SDL_Texture*> targetStack;
  bool finishedSinceDraw = false;
  SDL_BlendMode mulAlpha, premulOver;
  RenderStats* stats = nullptr;

  // Flagged containers' pictures, and while one is being made, the offset of
  // its texture from the output.
  std::unordered_map<const void*, Cached> caches;
  int cacheDepth = 0;     // walking inside a flagged container
  bool cacheOff = false;  // the driver cannot compose premultiplied pictures
  float offX = 0, offY = 0;

  // Batching.
  SDL_Texture* batchTex = nullptr;
  SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;

  Impl(SDL_Renderer* rr, TraceFn t) : r(rr), trace(std::move(t)) {
    mulAlpha = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premulOver = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  }

  ~Impl() {
    jobs.clear();  // the pool finishes what it has before it is joined
    for (auto& p : pages)
      if (p.tex) SDL_DestroyTexture(p.tex);
    for (auto* t : layers) SDL_DestroyTexture(t);
    for (auto* t : maskTex) SDL_DestroyTexture(t);
    for (auto& [o, c] : caches) dropCached(c);
  }

  static void dropPicture(Picture& p) {
    if (p.tex) SDL_DestroyTexture(p.tex);
    p = Picture{};
  }
  static void dropCached(Cached& c) {
    dropPicture(c.now);
    dropPicture(c.spare);
  }

  void say(const std::string& s) {
    if (trace) trace(s);
  }

  // ---- rasters

  // Looks the raster up, starting a job when it is neither made nor being made.
  void want(const std::string& key, const std::string& base, const std::string& what,
            std::function<Raster(JobNotes*)> make) {
    if (failed.count(base)) return;
    bool hold = holdWhileResizing(key, base);  // also notes the size asked for
    auto it = entries.find(key);
    if (it != entries.end()) {
      it->second.lastUsed = frame;
      if (it->second.page >= 0) pages[it->second.page].lastUsed = frame;
      return;
    }
    if (jobs.count(key)) return;
    if (hold) {
      heldBack = true;
      return;
    }
    if (nearOnly) {
      later.push_back({key, base, what, std::move(make)});
      return;
    }
    auto notes = std::make_shared<JobNotes>();
    Job j;
    j.base = base;
    j.what = what;
    j.notes = notes;
    j.result = pool.submit([make = std::move(make), notes] {
      Raster r = make(notes.get());
      trimTransparent(r);
      return r;
    });
    jobs.emplace(key, std::move(j));
    if (stats) ++stats->rasterised;
  }

  // While an object's size keeps changing from frame to frame (a zoom, a
  // growing tween) the raster it already has is drawn scaled: making a new
  // one for every step costs far more than a frame. The sharp raster is made
  // once the size holds still for a frame. A pan (same size, another visible
  // part) is no resize.
  bool holdResizes = true;  // off while a frame must be complete (waitForAll)
  bool heldBack = false;    // this draw held a raster back: draw again soon
  const stage::DisplayObject* drawing = nullptr;
  std::unordered_map<std::string, std::string> sizesNow, sizesBefore;  // object+base -> size

  static std::string sizePart(const std::string& key, const std::string& base) {
    if (key.size() <= base.size() + 1 || key.compare(0, base.size(), base) != 0 ||
        key[base.size()] != '|')
      return {};
    size_t end = key.find('|', base.size() + 1);
    return key.substr(base.size() + 1,
                      end == std::string::npos ? std::string::npos : end - base.size() - 1);
  }

  bool holdWhileResizing(const std::string& key, const std::string& base) {
    std::string size = sizePart(key, base);
    if (size.empty() || !drawing) return false;
    std::string id = std::to_string(reinterpret_cast<uintptr_t>(drawing)) + "/" + base;
    sizesNow[id] = size;
    if (!holdResizes || !latest.count(base)) return false;
    auto before = sizesBefore.find(id);
    return before != sizesBefore.end() && before->second != size;
  }

  // Off-screen objects near the view get their rasters after everything on
  // screen (a page sliding in is then ready); far ones get none.
  bool nearOnly = false;
  struct Later {
    std::string key, base, what;
    std::function<Raster(JobNotes*)> make;
  };
  std::vector<Later> later;

  // 0 on screen, 1 near it, 2 far.
  int visibility(const Rect& px) const {
    SDL_Rect c = currentClip();
    if (px.empty()) return 2;
    if (px.x1 >= c.x && px.x0 <= c.x + c.w && px.y1 >= c.y && px.y0 <= c.y + c.h) return 0;
    double mx = view.w, my = view.h;
    if (px.x1 >= view.x - mx && px.x0 <= view.x + view.w + mx && px.y1 >= view.y - my &&
        px.y0 <= view.y + view.h + my)
      return 1;
    return 2;
  }

  void startLater() {
    for (auto& l : later) {
      nearOnly = false;
      want(l.key, l.base, l.what, std::move(l.make));
    }
    later.clear();
  }

  void collectFinished(const std::set<std::string>& mustWait) {
#ifdef __EMSCRIPTEN__
    pool.pump();  // nothing can be waited for on the page's one thread
    const std::set<std::string> none;
    const auto& waitFor = none;
    (void)mustWait;
#else
    const auto& waitFor = mustWait;
#endif
    for (auto it = jobs.begin(); it != jobs.end();) {
      bool wait = waitFor.count(it->first) > 0;
      if (!wait &&
          it->second.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        ++it;
        continue;
      }
      const Raster& ras = it->second.result.get();
      for (auto& line : it->second.notes->lines) say(line);
      if (!ras.ok()) {
        // Empty text or a shape too thin to show is no failure worth a line.
        if (failed.insert(it->second.base).second && !it->second.notes->error.empty())
          say("art: " + it->second.what + " cannot be drawn (" + it->second.notes->error +
              "), skipped");
      } else if (upload(it->first, ras)) {
        latest[it->second.base] = it->first;
        if (ras.opaque)
          opaqueBases.insert(it->second.base);
        else
          opaqueBases.erase(it->second.base);
      }
      finishedSinceDraw = true;
      it = jobs.erase(it);
    }
  }

  bool upload(const std::string& key, const Raster& ras) {
    int page = -1;
    SDL_Rect rect{};
    if (ras.w >= kDedicatedMin || ras.h >= kDedicatedMin) {
      page = newTexture(ras.w, ras.h, true);
      if (page < 0) return false;
      rect = {0, 0, ras.w, ras.h};
    } else {
      for (size_t i = 0; i < pages.size() && page < 0; ++i)
        if (pages[i].tex && !pages[i].dedicated && pages[i].place(ras.w, ras.h, rect))
          page = int(i);
      if (page < 0) {
        int atlasCount = 0;
        for (auto& p : pages) atlasCount += p.tex && !p.dedicated;
        if (atlasCount >= kMaxPages) evictOldestPage();
        page = newTexture(kPage, kPage, false);
        if (page < 0 || !pages[page].place(ras.w, ras.h, rect)) return false;
      }
    }
    Page& pg = pages[page];
    if (!pg.dedicated && pg.packer.usedHeight() > pg.clearedTo) {
      // Filtering at a raster's border reads its gutter: keep it zero.
      int used = pg.packer.usedHeight();
      std::vector<uint32_t> zero(size_t(pg.w) * (used - pg.clearedTo), 0);
      SDL_Rect band{0, pg.clearedTo, pg.w, used - pg.clearedTo};
      SDL_UpdateTexture(pg.tex, &band, zero.data(), pg.w * 4);
      pg.clearedTo = used;
    }
    SDL_UpdateTexture(pg.tex, &rect, ras.px.data(), ras.w * 4);
    Entry e;
    e.page = page;
    e.rect = rect;
    e.local = ras.local;
    e.lastUsed = frame;
    e.opaque = ras.opaque;
    pages[page].lastUsed = frame;
    entries[key] = e;
    if (pages[page].dedicated) trimDedicated();
    return true;
  }

  int newTexture(int w, int h, bool dedicated) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
      say(std::string("draw: cannot make a texture: ") + SDL_GetError());
      return -1;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Page p;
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

  void dropPage(int i) {
    for (auto it = entries.begin(); it != entries.end();)
      it = it->second.page == i ? entries.erase(it) : std::next(it);
    for (auto it = latest.begin(); it != latest.end();)
      it = entries.count(it->second) ? std::next(it) : latest.erase(it);
    SDL_DestroyTexture(pages[i].tex);
    pages[i] = Page{};
  }

  void evictOldestPage() {
    int best = -1;
    for (size_t i = 0; i < pages.size(); ++i) {
      auto& p = pages[i];
      if (!p.tex || p.dedicated || p.lastUsed >= frame) continue;
      if (best < 0 || p.lastUsed < pages[best].lastUsed) best = int(i);
    }
    if (best >= 0) dropPage(best);
  }

  // Pages beyond the budget come when every page held a raster of the frame
  // (live rasters scattered among stale ones). While the last frame's rasters
  // would fill at most half the budget, the page that drew least of them is
  // emptied before the walk: what of it is on screen is made again, and the
  // frame waits for it (nothing stands in for it any more).
  void trimAtlas() {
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
        if (!pages[i].tex || pages[i].dedicated) continue;
        if (victim < 0 || live[i] < live[victim] ||
            (live[i] == live[victim] && pages[i].lastUsed < pages[victim].lastUsed))
          victim = int(i);
      }
      dropPage(victim);
    }
  }

  void trimDedicated() {
    for (;;) {
      int64_t bytes = 0;
      int oldest = -1;
      for (size_t i = 0; i < pages.size(); ++i) {
        auto& p = pages[i];
        if (!p.tex || !p.dedicated) continue;
        bytes += int64_t(p.w) * p.h * 4;
        if (p.lastUsed < frame && (oldest < 0 || p.lastUsed < pages[oldest].lastUsed))
          oldest = int(i);
      }
      if (bytes <= kDedicatedBudget || oldest < 0) return;
      dropPage(oldest);
    }
  }

  // The entry to draw for a key: itself, or the latest raster of the same thing.
  const Entry* resolve(const std::string& key, const std::string& base) {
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

  // ---- walking the tree

  SDL_Rect currentClip() const {
    return clipStack.empty() ? view : clipStack.back();
  }

  Matrix toPixels(const Matrix& m) const {
    Matrix s{pix, 0, 0, pix, double(view.x), double(view.y)};
    return s * m;
  }

  void collectMasks(const stage::DisplayObject& o) {
    if (o.mask()) masks.insert(o.mask().get());
    if (auto* c = dynamic_cast<const stage::Container*>(&o))
      for (auto& ch : c->children()) collectMasks(*ch);
  }

  struct Paint {
    stage::ColorTransform ct;
    double alpha = 1;
    bool asMask = false;  // drawing a mask: shapes by area, no colour
  };

  void visit(stage::DisplayObject& o, const Matrix& parent, const Paint& pp,
             bool isMaskRoot = false, bool maskLaid = false) {
    if (!isMaskRoot && (!o.visible() || masks.count(&o))) return;
    bool own = true;
    if (hiding) {
      if (&o == cover) {
        hiding = false;
        coverCmd = cmds.size();
      } else if (std::find(coverChain.begin(), coverChain.end(), &o) != coverChain.end()) {
        own = false;  // an ancestor: its own content lies under the cover
      } else {
        if (stats) ++stats->hidden;
        return;
      }
    }
    Matrix m = parent * o.localMatrix();
    Paint p = pp;
    if (!p.asMask) {
      p.ct = pp.ct.concat(o.colorTransform());
      p.alpha = pp.alpha * o.alpha();
      if (p.alpha <= 0.002 && p.ct.ao <= 0) return;
    }
    int close = 0;
    if (o.mask() && !p.asMask && !maskLaid) {
      close = beginMask({&o}, *o.mask());
      if (close < 0) return;  // nothing of the object shows
    }
    size_t cacheAt = own && !p.asMask ? beginCache(o, m) : SIZE_MAX;
    if (own) drawOwn(o, m, p);
    if (&o == cover && cmds.size() == coverCmd) coverCmd = SIZE_MAX;  // it drew nothing
    if (auto* c = o.asContainer()) visitChildren(*c, m, p);
    if (cacheAt != SIZE_MAX) endCache(cacheAt);
    endMask(close);
  }

  static bool flagged(stage::DisplayObject& o) {
    if (!o.asContainer()) return false;
    const std::any* v = o.findVar(kCacheAsBitmap);
    return v && v->type() == typeid(bool) && std::any_cast<bool>(*v);
  }

  // A flagged container's content is walked against the rectangle its
  // picture holds rather than the clip: the part beside the view is in it
  // too, so a drag shows what it brings in without a new picture. The
  // rectangle is kept while it still holds what shows.
  size_t beginCache(stage::DisplayObject& o, const Matrix& m) {
    if (cacheOff || cacheDepth > 0 || !flagged(o)) return SIZE_MAX;
    Matrix P = toPixels(m);
    // Its own mask clips what shows, not what the picture holds.
    Rect stageRect = o.stageMatrix().apply(o.contentBounds());
    if (auto* c = o.asContainer())
      for (auto& ch : c->children())
        if (ch->visible()) stageRect.add(ch->stageBounds());
    Rect content = toPixels(Matrix{}).apply(stageRect);
    if (content.empty()) return SIZE_MAX;
    const double ink = 24 * pix;  // strokes and outlines beyond the bounds
    content = {content.x0 - ink, content.y0 - ink, content.x1 + ink, content.y1 + ink};
    SDL_Rect cl = currentClip();
    Rect need{std::max(content.x0, double(cl.x)), std::max(content.y0, double(cl.y)),
              std::min(content.x1, double(cl.x + cl.w)), std::min(content.y1, double(cl.y + cl.h))};
    if (!(need.x1 > need.x0) || !(need.y1 > need.y0)) return SIZE_MAX;
    Cached& k = caches[&o];
    k.lastUsed = frame;
    int ox = int(std::floor(P.tx)), oy = int(std::floor(P.ty));
    SDL_Rect rect{k.walkRel.x + ox, k.walkRel.y + oy, k.walkRel.w, k.walkRel.h};
    if (!k.walked || !sameLinear(k.walkP, P) || !holds(rect, need)) {
      // A margin of a third of the view round what shows, within the content:
      // a drag of that much needs no new picture.
      double mx = view.w / 3.0, my = view.h / 3.0;
      int x0 = int(std::floor(std::max(content.x0, need.x0 - mx)));
      int y0 = int(std::floor(std::max(content.y0, need.y0 - my)));
      int x1 = int(std::ceil(std::min(content.x1, need.x1 + mx)));
      int y1 = int(std::ceil(std::min(content.y1, need.y1 + my)));
      rect = {x0, y0, x1 - x0, y1 - y0};
      k.walkRel = {x0 - ox, y0 - oy, rect.w, rect.h};
      k.walkP = P;
      k.walked = true;
    }
    ++cacheDepth;
    Cmd c{CmdType::cacheBegin};
    c.P = P;
    c.owner = &o;
    c.clip = rect;
    c.need = need;
    c.box = content;
    size_t at = cmds.size();
    cmds.push_back(c);
    clipStack.push_back(rect);
    return at;
  }

  void endCache(size_t at) {
    --cacheDepth;
    clipStack.pop_back();
    if (cmds.size() == at + 1) {
      cmds.pop_back();  // nothing inside
      return;
    }
    cmds.push_back({CmdType::cacheEnd});
    cmds[at].end = cmds.size() - 1;
  }

  static bool sameLinear(const Matrix& a, const Matrix& b) {
    const double e = 1e-9;
    return std::abs(a.a - b.a) < e && std::abs(a.b - b.b) < e && std::abs(a.c - b.c) < e &&
           std::abs(a.d - b.d) < e;
  }

  static bool holds(const SDL_Rect& r, const Rect& need) {
    return r.x <= need.x0 + 1e-6 && r.y <= need.y0 + 1e-6 && r.x + r.w >= need.x1 - 1e-6 &&
           r.y + r.h >= need.y1 - 1e-6;
  }

  void endMask(int close) {
    if (close == 1) cmds.push_back({CmdType::clipPop});
    if (close == 2) cmds.push_back({CmdType::layerEnd});
    if (close > 0) clipStack.pop_back();
  }

  // Siblings in a row under one mask share its layer: one layer costs two
  // fills and two copies of the mask's rectangle, however many siblings it holds.
  void visitChildren(stage::Container& c, const Matrix& m, const Paint& p) {
    const auto& kids = c.children();
    for (size_t i = 0; i < kids.size(); ++i) {
      auto* mask = kids[i]->mask().get();
      size_t end = i + 1;
      if (mask && !p.asMask && !hiding)
        while (end < kids.size() && kids[end]->mask().get() == mask) ++end;
      if (end - i < 2) {
        visit(*kids[i], m, p);
        continue;
      }
      std::vector<stage::DisplayObject*> run;
      for (size_t k = i; k < end; ++k) run.push_back(kids[k].get());
      int close = beginMask(run, *mask);
      if (close >= 0) {
        for (auto* o : run) visit(*o, m, p, false, true);
        endMask(close);
      }
      i = end - 1;
    }
  }

  bool coversView(const Rect& px) const {
    const double e = 1e-3;
    return px.x0 <= view.x + e && px.y0 <= view.y + e && px.x1 >= view.x + view.w - e &&
           px.y1 >= view.y + view.h - e;
  }

  // Finds the topmost object, in paint order, that surely paints every pixel
  // of the view opaquely, judged as visit() will draw it. Nothing under a
  // mask counts: it shows only within the mask.
  void findCover(stage::DisplayObject& o, const Matrix& parent, const Paint& pp) {
    if (!o.visible() || masks.count(&o) || o.mask()) return;
    Matrix m = parent * o.localMatrix();
    Paint p = pp;
    p.ct = pp.ct.concat(o.colorTransform());
    p.alpha = pp.alpha * o.alpha();
    if (p.alpha <= 0.002 && p.ct.ao <= 0) return;
    const auto& ct = p.ct;
    if (auto* s = dynamic_cast<stage::Shape*>(&o)) {
      const auto& d = s->def();
      Matrix P = toPixels(m);
      if (plainRect(d) && !d.box.empty() && d.fill.alpha > 0 && axisAligned(P) &&
          alpha255(d.fill.alpha * p.alpha * ct.am + ct.ao / 255) == 255 &&
          coversView(P.apply(d.box)))
        cover = &o;
    } else if (auto* a = dynamic_cast<stage::Art*>(&o)) {
      const Rect& box = a->box();
      if (a->asset() && !box.empty() && opaqueBases.count(artBase(*a->asset()))) {
        Matrix P = toPixels(m);
        if (axisAligned(P) && alpha255(p.alpha * ct.am + ct.ao / 255) == 255 &&
            coversView(P.apply(box)))
          cover = &o;
      }
    }
    if (auto* c = o.asContainer())
      for (auto& ch : c->children()) findCover(*ch, m, p);
  }

  // Builds the frame's commands; with cull, what lies under a cover is left out.
  void walk(stage::Stage& stage, bool cull) {
    cmds.clear();
    later.clear();
    masks.clear();
    clipStack.clear();
    cover = nullptr;
    coverChain.clear();
    coverCmd = SIZE_MAX;
    hiding = false;
    if (stats) stats->hidden = 0;
    collectMasks(stage);
    Paint p;
    if (cull)
      for (auto& ch : stage.children()) findCover(*ch, Matrix{}, p);
    if (cover) {
      for (auto* a = cover->parent(); a && a != &stage; a = a->parent()) coverChain.push_back(a);
      hiding = true;
    }
    visitChildren(stage, Matrix{}, p);
    // The walk did not draw it after all: draw everything.
    if (cover && (hiding || coverCmd >= cmds.size())) walk(stage, false);
  }

  // Whether the cover's command, with the rasters now at hand, really paints
  // the view opaquely (art may show a stand-in raster of another size).
  bool coverHolds() const {
    if (!cover) return true;
    const Cmd& c = cmds[coverCmd];
    if (c.type == CmdType::solid) return c.corner[0].a == 255;
    if (c.type != CmdType::sprite || !c.art) return false;
    auto it = entries.find(c.key);
    return it != entries.end() && it->second.opaque && ((c.passes & 1) ? c.mul.a : c.off.a) == 255;
  }

  // Leaves that make up a mask, with their matrices.
  void maskLeaves(stage::DisplayObject& o, const Matrix& m,
                  std::vector<std::pair<stage::DisplayObject*, Matrix>>& out) {
    Matrix mm = m * o.localMatrix();
    if (dynamic_cast<stage::Shape*>(&o) || dynamic_cast<stage::Art*>(&o) ||
        dynamic_cast<stage::TextField*>(&o))
      out.push_back({&o, mm});
    if (auto* c = o.asContainer())
      for (auto& ch : c->children())
        if (ch->visible()) maskLeaves(*ch, mm, out);
  }

  // Whether anything of o can lie within the mask's pixel bounds. Bounds leave
  // out strokes and outlines: the margin covers them.
  bool meetsMask(stage::DisplayObject& o, const Rect& maskPx) {
    constexpr double kInkMargin = 24;  // stage units
    if (!o.visible() || masks.count(&o)) return false;
    Rect r = o.stageMatrix().apply(o.contentBounds());
    if (auto* c = o.asContainer())
      for (auto& ch : c->children())
        if (ch->visible()) r.add(ch->stageBounds());
    if (r.empty()) return false;
    Rect px = toPixels(Matrix{}).apply(r);
    double m = kInkMargin * pix;
    return Rect{px.x0 - m, px.y0 - m, px.x1 + m, px.y1 + m}.overlaps(maskPx);
  }

  // 0: no mask after all, 1: a clip to pop, 2: a layer to end, -1: hidden.
  int beginMask(const std::vector<stage::DisplayObject*>& content, stage::DisplayObject& mask) {
    Matrix parent = mask.parent() ? mask.parent()->stageMatrix() : Matrix{};
    std::vector<std::pair<stage::DisplayObject*, Matrix>> leaves;
    maskLeaves(mask, parent, leaves);
    if (leaves.empty()) return -1;
    Rect bounds;
    for (auto& [obj, mm] : leaves) bounds.add(toPixels(mm).apply(obj->contentBounds()));
    // Wholly outside the mask it shows nothing: no layer is spent on it.
    if (std::none_of(content.begin(), content.end(),
                     [&](stage::DisplayObject* o) { return meetsMask(*o, bounds); }))
      return -1;
    if (leaves.size() == 1) {
      auto* s = dynamic_cast<stage::Shape*>(leaves[0].first);
      Matrix P = toPixels(leaves[0].second);
      if (s &&
          (s->def().kind == stage::ShapeKind::rect ||
           (s->def().kind == stage::ShapeKind::roundRect && s->def().radius <= 0)) &&
          std::abs(P.b) < 1e-9 && std::abs(P.c) < 1e-9) {
        Rect px = P.apply(s->def().box);
        SDL_Rect c{int(std::lround(px.x0)), int(std::lround(px.y0)), 0, 0};
        c.w = int(std::lround(px.x1)) - c.x;
        c.h = int(std::lround(px.y1)) - c.y;
        SDL_Rect cur = currentClip(), out{};
        if (!SDL_IntersectRect(&cur, &c, &out)) return -1;
        Cmd cmd{CmdType::clipPush};
        cmd.clip = out;
        cmds.push_back(cmd);
        clipStack.push_back(out);
        return 1;
      }
    }
    SDL_Rect c{int(std::floor(bounds.x0)), int(std::floor(bounds.y0)), 0, 0};
    c.w = int(std::ceil(bounds.x1)) - c.x;
    c.h = int(std::ceil(bounds.y1)) - c.y;
    SDL_Rect cur = currentClip(), out{};
    if (bounds.empty() || !SDL_IntersectRect(&cur, &c, &out)) return -1;
    Cmd begin{CmdType::layerBegin};
    begin.clip = out;
    cmds.push_back(begin);
    clipStack.push_back(out);
    // The mask's own drawing goes first into the mask texture; the layer's
    // content follows, and layerEnd multiplies and composes them.
    Paint mp;
    mp.asMask = true;
    for (auto& [obj, mm] : leaves) drawOwn(*obj, mm, mp);
    cmds.push_back({CmdType::maskBegin});
    return 2;
  }

  void drawOwn(stage::DisplayObject& o, const Matrix& m, const Paint& p) {
    drawing = &o;
    if (auto* s = dynamic_cast<stage::Shape*>(&o)) {
      stage::ShapeDef d = s->def();
      if (p.asMask) {
        d.fill.alpha = d.fill.alpha > 0 || !d.stroke.width ? 1 : 0;
        d.stroke.alpha = d.stroke.width > 0 ? 1 : 0;
      }
      drawShape(d, m, p);
    } else if (auto* a = dynamic_cast<stage::Art*>(&o)) {
      if (a->asset()) drawArt(*a->asset(), a->box(), m, p);
    } else if (auto* t = dynamic_cast<stage::TextField*>(&o)) {
      drawText(t->def(), m, p);
    }
  }

  // Colour passes for a textured item: multipliers by vertex colour, offsets
  // by a white copy of the raster tinted with the offset colour.
  void setPaint(Cmd& c, const Paint& p) {
    const auto& ct = p.ct;
    double a = std::clamp(p.alpha * ct.am + ct.ao / 255.0, 0.0, 1.0);
    bool offsets = ct.ro > 0 || ct.go > 0 || ct.bo > 0;
    bool zeroMul = ct.rm <= 0 && ct.gm <= 0 && ct.bm <= 0;
    c.mul = col(ct.rm, ct.gm, ct.bm, a);
    c.off = col(ct.ro / 255, ct.go / 255, ct.bo / 255, a);
    if (!offsets) {
      c.passes = 1;
    } else if (zeroMul) {
      c.passes = 2;
    } else {
      c.passes = 3;
      c.silAdd = true;
    }
  }

  void drawShape(const stage::ShapeDef& d, const Matrix& m, const Paint& p) {
    Matrix P = toPixels(m);
    if (plainRect(d)) {
      if (d.fill.alpha <= 0 || d.box.empty()) return;
      if (axisAligned(P)) {
        Rect px = P.apply(d.box);
        SDL_Rect cl = currentClip();
        if (px.x1 <= cl.x || px.y1 <= cl.y || px.x0 >= cl.x + cl.w || px.y0 >= cl.y + cl.h)
          return;  // wholly outside what is drawn
        const auto& ct = p.ct;
        auto ch = [](uint32_t v, int sh) { return double((v >> sh) & 255); };
        double a = std::clamp(d.fill.alpha * p.alpha * ct.am + ct.ao / 255, 0.0, 1.0);
        if (a * 255 < 0.5) return;
        auto paint = [&](uint32_t c) {
          return col((ch(c, 16) * ct.rm + ct.ro) / 255, (ch(c, 8) * ct.gm + ct.go) / 255,
                     (ch(c, 0) * ct.bm + ct.bo) / 255, a);
        };
        Cmd c{CmdType::solid};
        Point corners[4] = {
            {d.box.x0, d.box.y0}, {d.box.x1, d.box.y0}, {d.box.x1, d.box.y1}, {d.box.x0, d.box.y1}};
        SDL_Color c1 = paint(d.fill.color), c2 = d.fill.color2 ? paint(*d.fill.color2) : c1;
        double ang = d.fill.angle * M_PI / 180, dx = std::cos(ang), dy = std::sin(ang);
        double half = (d.box.width() * std::abs(dx) + d.box.height() * std::abs(dy)) / 2;
        Point mid = d.box.centre();
        for (int i = 0; i < 4; ++i) {
          Point q = P.apply(corners[i]);
          c.quad[i] = {float(q.x), float(q.y)};
          double t = half > 0
                         ? std::clamp(((corners[i].x - mid.x) * dx + (corners[i].y - mid.y) * dy) /
                                              (2 * half) +
                                          0.5,
                                      0.0, 1.0)
                         : 0;
          auto mix = [t](uint8_t u, uint8_t v) { return uint8_t(std::lround(u + (v - u) * t)); };
          c.corner[i] = {mix(c1.r, c2.r), mix(c1.g, c2.g), mix(c1.b, c2.b), c1.a};
        }
        cmds.push_back(c);
        return;
      }
    }
    if (d.fill.alpha <= 0 && !(d.stroke.width > 0 && d.stroke.alpha > 0)) return;
    double sx = colLen(P.a, P.b), sy = colLen(P.c, P.d);
    if (!(sx > 0) || !(sy > 0)) return;
    Rect ink = shapeInkBounds(d);
    if (ink.empty()) return;
    int vis = visibility(P.apply(ink));
    if (vis == 2) return;
    nearOnly = vis == 1;
    // Snap the scale so slow zooms reuse rasters; cap the bitmap size.
    double qx = quantiseSize(sx * 64) / 64.0, qy = quantiseSize(sy * 64) / 64.0;
    double lim = 4096.0 / std::max(ink.width() * qx, ink.height() * qy);
    if (lim < 1) {
      qx *= lim;
      qy *= lim;
    }
    std::string base = "S|" + shapeKey(d);
    std::string key = base + "|" + num(qx) + "," + num(qy);
    addSprite(P, false, key, base, "shape", p,
              [d, qx, qy](JobNotes*) { return rasteriseShape(d, qx, qy); });
  }

  // The tail shared by shapes, text and art: the raster (and the white copy
  // that colour offsets need) asked for, and the command added unless the
  // object is only near the view.
  void addSprite(const Matrix& P, bool art, const std::string& key, const std::string& base,
                 const std::string& what, const Paint& p, std::function<Raster(JobNotes*)> make,
                 std::function<Raster(JobNotes*)> makeWhite = {}) {
    Cmd c{CmdType::sprite};
    c.P = P;
    c.art = art;
    c.key = key;
    c.base = base;
    setPaint(c, p);
    if (!makeWhite) makeWhite = [make](JobNotes* n) { return silhouette(make(n)); };
    want(key, base, what, std::move(make));
    if (nearOnly) {
      nearOnly = false;
      return;
    }
    if (c.passes & 2) {
      c.silKey = key + "|S";
      want(c.silKey, base + "|S", what, std::move(makeWhite));
    }
    cmds.push_back(std::move(c));
  }

  void drawText(const stage::TextDef& d, const Matrix& m, const Paint& p) {
    if (d.text.empty()) return;
    Matrix P = toPixels(m);
    double s = std::sqrt(std::abs(P.a * P.d - P.b * P.c));
    if (!(s > 0.01)) return;
    Rect reach = d.box.empty() ? Rect::xywh(-d.size * 10, -d.size, d.size * 20, d.size * 2) : d.box;
    reach = {reach.x0 - d.size, reach.y0 - d.size, reach.x1 + d.size, reach.y1 + d.size};
    int vis = visibility(P.apply(reach));
    if (vis == 2) return;
    nearOnly = vis == 1;
    // Whole font pixels: the key changes only when the glyphs would.
    double px = std::max(1.0, std::round(d.size * s));
    double scale = px / d.size;
    std::string base = "T|" + textKey(d);
    std::string key = base + "|" + num(px);
    addSprite(
        P, false, key, base, "text", p,
        [d, scale](JobNotes* n) {
          return rasteriseText(d, scale, [n](const std::string& s) { n->lines.push_back(s); });
        },
        [d, scale](JobNotes*) { return silhouette(rasteriseText(d, scale)); });
  }

  void drawArt(const stage::ArtAsset& asset, const Rect& box, const Matrix& m, const Paint& p) {
    if (box.empty() || box.width() <= 0 || box.height() <= 0) return;
    // Unit square of the box to pixels.
    Matrix B{box.width(), 0, 0, box.height(), box.x0, box.y0};
    Matrix P = toPixels(m) * B;
    double wpx = colLen(P.a, P.b), hpx = colLen(P.c, P.d);
    if (!(wpx > 0.05) || !(hpx > 0.05)) return;
    int vis = visibility(P.apply(Rect{0, 0, 1, 1}));
    if (vis == 2) return;
    // Near the view only at the size it has now (big art is cut to the view).
    if (vis == 1 && std::max(wpx, hpx) > kMaxSide) return;
    nearOnly = vis == 1;
    int w = quantiseSize(wpx), h = quantiseSize(hpx);
    double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    std::string base = artBase(asset);
    if (w > kMaxSide || h > kMaxSide) {
      // Only the part on screen, with a margin, on a grid of 256-pixel tiles
      // so small pans reuse it.
      SDL_Rect cl = currentClip();
      Matrix inv = P.inverted();
      Rect uv;
      for (Point q : {Point{double(cl.x), double(cl.y)}, Point{double(cl.x + cl.w), double(cl.y)},
                      Point{double(cl.x), double(cl.y + cl.h)},
                      Point{double(cl.x + cl.w), double(cl.y + cl.h)}})
        uv.add(inv.apply(q));
      double mu = uv.width() * 0.1, mv = uv.height() * 0.1;
      double tu = 256.0 / w, tv = 256.0 / h;
      u0 = std::max(0.0, std::floor((uv.x0 - mu) / tu) * tu);
      v0 = std::max(0.0, std::floor((uv.y0 - mv) / tv) * tv);
      u1 = std::min(1.0, std::ceil((uv.x1 + mu) / tu) * tu);
      v1 = std::min(1.0, std::ceil((uv.y1 + mv) / tv) * tv);
      if (!(u1 > u0) || !(v1 > v0)) return;
      // The whole art at the largest size allowed stands in while it is made.
      double k = double(kMaxSide) / std::max(w, h);
      int fw = std::max(1, int(w * k)), fh = std::max(1, int(h * k));
      std::string fkey = base + "|" + std::to_string(fw) + "x" + std::to_string(fh);
      if (!entries.count(fkey) && !latest.count(base))
        want(fkey, base, asset.id, [asset, fw, fh](JobNotes* n) {
          return rasteriseSvg(asset, Rect{0, 0, 1, 1}, fw, fh, 0, 0, 1, 1, &n->error);
        });
    }
    int sw = std::max(1, int(std::lround((u1 - u0) * w))),
        sh = std::max(1, int(std::lround((v1 - v0) * h)));
    std::string key = base + "|" + std::to_string(w) + "x" + std::to_string(h);
    if (u0 > 0 || v0 > 0 || u1 < 1 || v1 < 1)
      key += "|" + num(u0) + "," + num(v0) + "," + num(u1) + "," + num(v1);
    addSprite(P, true, key, base, asset.id, p, [asset, sw, sh, u0, v0, u1, v1](JobNotes* n) {
      return rasteriseSvg(asset, Rect{0, 0, 1, 1}, sw, sh, u0, v0, u1, v1, &n->error);
    });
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
      verts.push_back({{q[i].x - offX, q[i].y - offY}, c[i], uv ? uv[i] : SDL_FPoint{0, 0}});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(b + i);
  }

  void sprite(const Cmd& c, const std::string& key, SDL_BlendMode blend, SDL_Color colour) {
    const Entry* e = resolve(key, key == c.silKey ? c.base + "|S" : c.base);
    if (!e) return;
    const Page& pg = pages[e->page];
    Rect L = e->local;
    Point q[4] = {c.P.apply(Point{L.x0, L.y0}), c.P.apply(Point{L.x1, L.y0}),
                  c.P.apply(Point{L.x1, L.y1}), c.P.apply(Point{L.x0, L.y1})};
    SDL_FPoint fq[4];
    for (int i = 0; i < 4; ++i) fq[i] = {float(q[i].x), float(q[i].y)};
    float u0 = float(e->rect.x) / pg.w, v0 = float(e->rect.y) / pg.h;
    float u1 = float(e->rect.x + e->rect.w) / pg.w, v1 = float(e->rect.y + e->rect.h) / pg.h;
    SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Color cs[4] = {colour, colour, colour, colour};
    quad(pg.tex, blend, fq, cs, uv);
    if (stats) ++stats->sprites;
  }

  void applyClip() {
    SDL_Rect c = currentClip();
    c.x -= int(offX);
    c.y -= int(offY);
    SDL_RenderSetClipRect(r, &c);
  }

  void ensureLayers(int d) {
    if (layerW != outW || layerH != outH) {
      for (auto* t : layers) SDL_DestroyTexture(t);
      for (auto* t : maskTex) SDL_DestroyTexture(t);
      layers.clear();
      maskTex.clear();
      layerW = outW;
      layerH = outH;
    }
    while (int(layers.size()) <= d) {
      auto mk = [&]() {
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH);
        if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        return t;
      };
      layers.push_back(mk());
      maskTex.push_back(mk());
    }
  }

  void setTarget(SDL_Texture* t) {
    flush();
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
    emitRange(0, cmds.size());
    flush();
    SDL_RenderSetClipRect(r, nullptr);
  }

  void emitRange(size_t from, size_t to) {
    std::vector<SDL_Rect> layerRects;
    std::vector<bool> layerOk;
    for (size_t i = from; i < to; ++i) {
      const Cmd& c = cmds[i];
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
          layerRects.push_back(c.clip);
          clipStack.push_back(c.clip);
          if (ok) {
            targetStack.push_back(SDL_GetRenderTarget(r));
            setTarget(maskTex[depth]);
            clearTarget(c.clip);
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
  uint64_t signature(size_t at, uint64_t* rasters) {
    const Cmd& b = cmds[at];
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
    for (size_t i = at + 1; i < b.end; ++i) {
      const Cmd& c = cmds[i];
      h.i64(int(c.type));
      if (c.type == CmdType::sprite) {
        h.num(c.P.a);
        h.num(c.P.b);
        h.num(c.P.c);
        h.num(c.P.d);
        h.num(c.P.tx - b.P.tx);
        h.num(c.P.ty - b.P.ty);
        h.i64(c.passes | (c.silAdd ? 4 : 0) | (c.opaque ? 8 : 0));
        h.colour(c.mul);
        h.colour(c.off);
        for (int pass : {1, 2}) {
          if (!(c.passes & pass)) continue;
          const std::string& key = pass == 1 ? c.key : c.silKey;
          h.str(key);
          const Entry* e = resolve(key, pass == 1 ? c.base : c.base + "|S");
          if (!e) {
            hr.i64(-1);
            continue;
          }
          hr.i64(e->page);
          hr.bytes(&e->rect, sizeof e->rect);
          hr.num(e->local.x0);
          hr.num(e->local.y0);
          hr.num(e->local.x1);
          hr.num(e->local.y1);
          hr.i64(int64_t(reinterpret_cast<uintptr_t>(pages[e->page].tex)));
        }
      } else if (c.type == CmdType::solid) {
        for (int k = 0; k < 4; ++k) {
          h.num(c.quad[k].x - b.P.tx);
          h.num(c.quad[k].y - b.P.ty);
          h.colour(c.corner[k]);
        }
      } else if (c.type == CmdType::clipPush) {
        h.i64(c.clip.x - ox);
        h.i64(c.clip.y - oy);
        h.i64(c.clip.w);
        h.i64(c.clip.h);
      }
    }
    *rasters = hr.h;
    return h.h;
  }

  // Draws a flagged container from its picture, made again when what is
  // inside changed; false when its content is to be drawn as usual (masks
  // inside, or content that keeps changing from frame to frame).
  bool drawCached(size_t at) {
    const Cmd& b = cmds[at];
    for (size_t i = at + 1; i < b.end; ++i)
      if (cmds[i].type == CmdType::layerBegin) return false;
    Cached& k = caches[b.owner];
    k.lastUsed = frame;
    uint64_t rasters = 0;
    uint64_t sig = signature(at, &rasters);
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
    Picture& now = k.now;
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
      bool moving = moved && holdResizes;
      bool sharp = rasters == now.rasters || (moving && frame - now.madeAt < kStandInFrames);
      if (holds(shifted, b.need) && sharp && (samePhase || moving)) {
        if (!samePhase || rasters != now.rasters) heldBack = true;
        blit(now, Matrix{1, 0, 0, 1, double(dx), double(dy)});
        return true;
      }
    }
    if (holdResizes && resizing) {
      // A zoom: the picture it has, scaled, while the size keeps changing.
      for (Picture* pic : {&k.now, &k.spare}) {
        if (!pic->tex) continue;
        Matrix M = b.P * pic->P.inverted();
        Rect r =
            M.apply(Rect{double(pic->rect.x), double(pic->rect.y),
                         double(pic->rect.x + pic->rect.w), double(pic->rect.y + pic->rect.h)});
        if (r.x0 <= b.need.x0 + 1 && r.y0 <= b.need.y0 + 1 && r.x1 >= b.need.x1 - 1 &&
            r.y1 >= b.need.y1 - 1) {
          heldBack = true;
          blit(*pic, M);
          return true;
        }
      }
      return false;
    }
    // Changing again right after a change: drawn as usual until it settles.
    if (holdResizes && changing && changingBefore) {
      heldBack = true;
      return false;
    }
    if (!make(at, sig, rasters)) return false;
    blit(k.now, Matrix{});
    return true;
  }

  bool make(size_t at, uint64_t sig, uint64_t rasters) {
    const Cmd& b = cmds[at];
    Cached& k = caches[b.owner];
    const SDL_Rect R = b.clip;
    if (R.w <= 0 || R.h <= 0) return false;
    bool whole =
        R.x <= b.box.x0 && R.y <= b.box.y0 && R.x + R.w >= b.box.x1 && R.y + R.h >= b.box.y1;
    if (k.now.tex && !sameLinear(k.now.P, b.P)) {
      // Kept for the way back of a zoom, if it holds everything.
      if (k.now.whole) {
        dropPicture(k.spare);
        k.spare = k.now;
        k.now = Picture{};
      } else {
        dropPicture(k.now);
      }
    }
    Picture& pic = k.now;
    int tw = 0, th = 0;
    if (pic.tex) SDL_QueryTexture(pic.tex, nullptr, nullptr, &tw, &th);
    if (!pic.tex || tw != R.w || th != R.h) {
      dropPicture(pic);
      pic.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, R.w, R.h);
      if (!pic.tex) return false;
      SDL_SetTextureScaleMode(pic.tex, SDL_ScaleModeLinear);
      if (SDL_SetTextureBlendMode(pic.tex, premulOver) != 0) {
        cacheOff = true;  // no premultiplied composition here: draw as usual
        dropPicture(pic);
        return false;
      }
    }
    flush();
    SDL_Texture* outer = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, pic.tex);
    float keepX = offX, keepY = offY;
    offX = float(R.x);
    offY = float(R.y);
    clipStack.push_back(R);
    applyClip();
    clearTarget({0, 0, R.w, R.h});
    emitRange(at + 1, b.end);
    flush();
    clipStack.pop_back();
    offX = keepX;
    offY = keepY;
    SDL_SetRenderTarget(r, outer);
    applyClip();
    pic.rect = R;
    pic.P = b.P;
    pic.sig = sig;
    pic.rasters = rasters;
    pic.madeAt = frame;
    pic.whole = whole;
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
    SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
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
      if (it->second.lastUsed < frame) {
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

bool Renderer::wantsRedraw() {
  if (!impl_->r) return false;
  impl_->collectFinished({});
  return impl_->finishedSinceDraw || impl_->heldBack;
}

void Renderer::clearCache() {
  auto& m = *impl_;
  m.jobs.clear();
  for (size_t i = 0; i < m.pages.size(); ++i)
    if (m.pages[i].tex) m.dropPage(int(i));
  m.entries.clear();
  m.latest.clear();
  m.failed.clear();
  for (auto& [o, k] : m.caches) Impl::dropCached(k);
  m.caches.clear();
}

void Renderer::attach(SDL_Renderer* r) {
  impl_->r = r;
}

void Renderer::prefetch(stage::Stage& stage, int outW, int outH) {
  auto& m = *impl_;
  stats_ = {};
  m.stats = &stats_;
  ++m.frame;
  m.trimAtlas();
  m.outW = std::max(1, outW);
  m.outH = std::max(1, outH);
  m.view = fit(m.outW, m.outH);
  m.pix = m.view.w / stage::kStageWidth;
  m.walk(stage, true);
}

void Renderer::draw(stage::Stage& stage, int outW, int outH, bool waitForAll) {
  auto& m = *impl_;
  if (!m.r) return;
  m.holdResizes = !waitForAll;
  m.heldBack = false;
  m.sizesBefore.swap(m.sizesNow);
  m.sizesNow.clear();
  prefetch(stage, outW, outH);

  // Wait for what has nothing to stand in for it.
  auto collect = [&] {
    std::set<std::string> wait;
    for (auto& c : m.cmds) {
      if (c.type != CmdType::sprite) continue;
      for (const std::string* k : {&c.key, &c.silKey}) {
        if (k->empty() || !m.jobs.count(*k)) continue;
        std::string base = *k == c.silKey ? c.base + "|S" : c.base;
        if (waitForAll || !m.latest.count(base)) wait.insert(*k);
      }
    }
    m.collectFinished(wait);
  };
  collect();
  if (!m.coverHolds()) {
    m.walk(stage, false);
    collect();
  } else if (m.cover) {
    // An opaque picture over the whole view; its transparent pad lies outside
    // the view's clip.
    Cmd& c = m.cmds[m.coverCmd];
    c.opaque = c.type == CmdType::sprite && c.passes == 1;
  }
  m.finishedSinceDraw = false;

  SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(m.r, nullptr);
  SDL_SetRenderDrawColor(m.r, 0, 0, 0, 255);
  SDL_RenderClear(m.r);
  // The stage is white where nothing covers it; most scenes start with an
  // opaque background over all of it, and then that fill is skipped.
  bool covered = m.cover != nullptr;
  if (!covered && !m.cmds.empty() && m.cmds[0].type == CmdType::solid &&
      m.cmds[0].corner[0].a == 255) {
    const auto* q = m.cmds[0].quad;
    float x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
    float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
    covered = q[0].y == q[1].y && q[1].x == q[2].x && x0 <= m.view.x && y0 <= m.view.y &&
              x1 >= m.view.x + m.view.w && y1 >= m.view.y + m.view.h;
  }
  if (!covered) {
    SDL_SetRenderDrawColor(m.r, 255, 255, 255, 255);
    SDL_RenderFillRect(m.r, &m.view);
  }
  m.emit();
  stats_.pages = 0;
  stats_.textureBytes = 0;
  for (const auto& pg : m.pages)
    if (pg.tex) {
      ++stats_.pages;
      stats_.textureBytes += int64_t(pg.w) * pg.h * 4;
    }
  m.dropUnusedPictures();
  for (const auto& [o, k] : m.caches)
    for (const Picture* pic : {&k.now, &k.spare})
      if (pic->tex) {
        ++stats_.pages;
        stats_.textureBytes += int64_t(pic->rect.w) * pic->rect.h * 4;
      }
  m.startLater();
}

}  // namespace media
