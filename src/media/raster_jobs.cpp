#include "media/raster_jobs.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "media/renderer.h"
#ifdef __EMSCRIPTEN__
#include "media/web/web_pool.h"
#endif

namespace media {
namespace {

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

// A job runs once, on a worker or on the thread that needs it now.
struct Task {
  std::atomic<bool> claimed{false};
  std::function<Raster()> fn;
  std::promise<Raster> done;
  void run() {
    if (claimed.exchange(true)) return;
    try {
      done.set_value(fn());
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  }
};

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
  std::shared_future<Raster> submit(std::function<Raster()> fn,
                                    std::function<void()>* runHere = nullptr) {
    auto task = std::make_shared<Task>();
    task->fn = std::move(fn);
    std::shared_future<Raster> f = task->done.get_future().share();
    {
      std::lock_guard l(mu_);
      q_.push_back([task] { task->run(); });
    }
    cv_.notify_one();
    // Run by whoever must wait for it and finds it not begun, rather than
    // behind larger jobs on the workers' lower priority.
    if (runHere)
      *runHere = [weak = std::weak_ptr<Task>(task)] {
        if (auto t = weak.lock()) t->run();
      };
    return f;
  }

 private:
  void run() {
    // Below the frame's own threads: on two cores a raster being made must
    // not take the time of the frame that shows its stand-in.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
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
  std::deque<std::function<void()> > q_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};
#endif

}  // namespace

// Rasters of at least this many blocks get a block map.
constexpr int kTiledMin = 4;

void classifyTiles(Raster& r) {
  if (!r.ok()) return;
  const int tx = (r.w + kTile - 1) / kTile, ty = (r.h + kTile - 1) / kTile;
  if (tx * ty < kTiledMin) return;
  r.tiles.assign(size_t(tx) * ty, kTileMixed);
  r.tilesX = tx;
  r.tilesY = ty;
  for (int j = 0; j < ty; ++j)
    for (int i = 0; i < tx; ++i) {
      // The block and the ring of one pixel round it; beyond the raster lies
      // the atlas gutter, which is transparent.
      int x0 = i * kTile - 1, y0 = j * kTile - 1;
      int x1 = std::min(r.w, (i + 1) * kTile) + 1, y1 = std::min(r.h, (j + 1) * kTile) + 1;
      bool outside = x0 < 0 || y0 < 0 || x1 > r.w || y1 > r.h;
      bool any = false, all = !outside;
      for (int y = std::max(0, y0); y < std::min(r.h, y1) && (all || !any); ++y) {
        const uint32_t* row = r.px.data() + size_t(y) * r.w;
        for (int x = std::max(0, x0); x < std::min(r.w, x1); ++x) {
          uint32_t a = row[x] >> 24;
          any |= a != 0;
          all &= a == 255;
        }
      }
      r.tiles[size_t(j) * tx + i] = !any ? kTileEmpty : all ? kTileOpaque : kTileMixed;
    }
  // Blocks that are all alike but for the border save nothing.
  bool useful = false;
  for (int j = 1; j + 1 < ty && !useful; ++j)
    for (int i = 1; i + 1 < tx && !useful; ++i) useful = r.tiles[size_t(j) * tx + i] != kTileMixed;
  for (int i = 0; i < tx && !useful; ++i)
    useful = r.tiles[i] == kTileEmpty || r.tiles[size_t(ty - 1) * tx + i] == kTileEmpty;
  for (int j = 0; j < ty && !useful; ++j)
    useful =
        r.tiles[size_t(j) * tx] == kTileEmpty || r.tiles[size_t(j) * tx + tx - 1] == kTileEmpty;
  if (!useful) {
    r.tiles.clear();
    r.tilesX = r.tilesY = 0;
  }
}

struct RasterJobs::JobPool : Pool {
  using Pool::Pool;
};

RasterJobs::RasterJobs(Atlas& atlas, std::function<void(const std::string&)> say)
    : atlas_(atlas),
      say_(std::move(say)),
      pool_(std::make_unique<JobPool>(std::clamp(cpuCount(), 2, 4))) {}

RasterJobs::~RasterJobs() {
  jobs.clear();  // the pool finishes what it has before it is joined
}

// Looks the raster up, starting a job when it is neither made nor being made.
void RasterJobs::want(const std::string& key, const std::string& base, const std::string& what,
                      RasterMaker make, const stage::DisplayObject* object, bool near) {
  if (failed.count(base)) return;
  bool hold = holdWhileResizing(key, base, object);  // also notes the size asked for
  auto it = atlas_.entries.find(key);
  if (it != atlas_.entries.end()) {
    atlas_.use(it->second);
    return;
  }
  // Until it is made, what stands in for it may be drawn any frame, even
  // where none of it is drawn now (a kept picture stands in for its pieces):
  // it stays, or the frame that needs it would wait for the new one.
  atlas_.touchLatest(base);
  if (jobs.count(key)) return;
  if (hold) {
    heldBack = true;
    return;
  }
  if (near) {
    later_.push_back({key, base, what, std::move(make), object});
    return;
  }
  auto notes = std::make_shared<JobNotes>();
  Job j;
  j.base = base;
  j.what = what;
  j.notes = notes;
  j.result = pool_->submit(
      [make = std::move(make), notes] {
        Raster r = make(notes.get());
        trimTransparent(r);
        classifyTiles(r);
        return r;
      },
      &j.runHere);
  jobs.emplace(key, std::move(j));
  if (stats) ++stats->rasterised;
}

void RasterJobs::wantWhite(const std::string& key, const std::string& base, const std::string& of,
                           const std::string& what, RasterMaker make,
                           const stage::DisplayObject* object) {
  // A copy drawn from the raster costs a quad; making it again from its art
  // costs as much as the raster did, and a piece coloured waits for it.
  if (atlas_.gpuWhite && !failed.count(base) && !atlas_.entries.count(key) && !jobs.count(key)) {
    if (atlas_.whiten(of, key)) {
      holdWhileResizing(key, base, object);  // notes the size asked for
      atlas_.latest[base] = key;
      return;
    }
    // The raster is being made: its copy follows it (whitenMissing).
    if (atlas_.gpuWhite && jobs.count(of)) {
      holdWhileResizing(key, base, object);
      return;
    }
  }
  want(key, base, what, std::move(make), object, false);
}

void RasterJobs::whitenMissing(const std::string& key, const std::string& base,
                               const std::string& of, const std::string& ofBase) {
  if (!atlas_.gpuWhite || atlas_.entries.count(key) || jobs.count(key)) return;
  if (atlas_.whiten(of, key)) {
    atlas_.latest[base] = key;
    return;
  }
  // Nothing white of any size yet: a copy of the raster that stands in.
  if (atlas_.latest.count(base)) return;
  auto standIn = atlas_.latest.find(ofBase);
  if (standIn == atlas_.latest.end()) return;
  const std::string white = standIn->second + "|S";
  if (atlas_.entries.count(white) || atlas_.whiten(standIn->second, white))
    atlas_.latest[base] = white;
}

std::string RasterJobs::sizePart(const std::string& key, const std::string& base) {
  if (key.size() <= base.size() + 1 || key.compare(0, base.size(), base) != 0 ||
      key[base.size()] != '|')
    return {};
  size_t end = key.find('|', base.size() + 1);
  return key.substr(base.size() + 1,
                    end == std::string::npos ? std::string::npos : end - base.size() - 1);
}

bool RasterJobs::holdWhileResizing(const std::string& key, const std::string& base,
                                   const stage::DisplayObject* object) {
  std::string size = sizePart(key, base);
  if (size.empty() || !object) return false;
  std::string id = std::to_string(reinterpret_cast<uintptr_t>(object)) + "/" + base;
  const stage::Matrix m = object->stageMatrix();
  Seen& now = sizesNow_[id];
  now.size = size;
  now.linear = {m.a, m.b, m.c, m.d, 0, 0};
  auto before = sizesBefore_.find(id);
  if (!holdResizes || before == sizesBefore_.end()) return false;
  // Sizes are rounded so slow zooms reuse rasters: a zoom can hold one for a
  // frame or two, and is still a zoom.
  bool resizing = before->second.size != size || !sameLinear(before->second.linear, now.linear);
  now.resizingFor = resizing ? before->second.resizingFor + 1 : 0;
  if (!resizing) return false;
  // Something that keeps changing size (a pulse) gets a sharp raster now and
  // then, one at a time.
  if (atlas_.latest.count(base) && now.resizingFor < kHoldFrames) return true;
  // Nothing to stand in for it yet: one raster of it in the making at a
  // time, not one for every step of the zoom.
  auto making = making_.find(id);
  if (making != making_.end() && jobs.count(making->second)) return true;
  making_[id] = key;
  return false;
}

void RasterJobs::startLater() {
  auto now = std::move(later_);
  later_.clear();
  for (auto& l : now) want(l.key, l.base, l.what, std::move(l.make), l.object, false);
}

void RasterJobs::collectFinished(const std::set<std::string>& mustWait) {
#ifdef __EMSCRIPTEN__
  pool_->pump();  // nothing can be waited for on the page's one thread
  const std::set<std::string> none;
  const auto& waitFor = none;
  (void)mustWait;
#else
  const auto& waitFor = mustWait;
#endif
  for (auto it = jobs.begin(); it != jobs.end();) {
    bool wait = waitFor.count(it->first) > 0;
    if (!wait && it->second.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    if (wait && it->second.runHere) it->second.runHere();
    const Raster& ras = it->second.result.get();
    // What something else stands in for goes up a few megabytes a frame: a
    // large upload is slow on software GL, and a zoom's rasters land together.
    int64_t bytes = int64_t(ras.w) * ras.h * 4;
    if (!wait && holdResizes && uploaded_ > 0 && uploaded_ + bytes > kUploadBytes) {
      heldBack = true;
      ++it;
      continue;
    }
    uploaded_ += bytes;
    for (auto& line : it->second.notes->lines) say(line);
    if (!ras.ok()) {
      // Empty text or a shape too thin to show is no failure worth a line.
      if (failed.insert(it->second.base).second && !it->second.notes->error.empty())
        say("art: " + it->second.what + " cannot be drawn (" + it->second.notes->error +
            "), skipped");
    } else if (atlas_.upload(it->first, ras)) {
      atlas_.latest[it->second.base] = it->first;
      if (ras.opaque)
        opaqueBases_.insert(it->second.base);
      else
        opaqueBases_.erase(it->second.base);
    }
    finishedSinceDraw = true;
    it = jobs.erase(it);
  }
}

bool RasterJobs::opaqueArt(const std::string& base) const {
  return opaqueBases_.count(base) > 0;
}

bool RasterJobs::has(const std::string& key, const std::string& base) const {
  return atlas_.entries.count(key) || atlas_.latest.count(base);
}

void RasterJobs::beginDraw(bool hold) {
  holdResizes = hold;
  for (auto it = making_.begin(); it != making_.end();)
    it = jobs.count(it->second) ? std::next(it) : making_.erase(it);
  uploaded_ = 0;
  heldBack = false;
  sizesBefore_.swap(sizesNow_);
  sizesNow_.clear();
}

void RasterJobs::clear() {
  jobs.clear();
  failed.clear();
}

}  // namespace media
