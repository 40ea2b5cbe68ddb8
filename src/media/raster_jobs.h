#pragma once
// Raster jobs: what a frame asks for, made on worker threads (one pumped
// between frames on the web) and put into the atlas when done. While an
// object's size keeps changing the raster it has is drawn scaled instead.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "media/atlas.h"
#include "media/draw_list.h"

namespace media {

struct RenderStats;

class RasterJobs : public RasterSource {
 public:
  RasterJobs(Atlas& atlas, std::function<void(const std::string&)> say);
  ~RasterJobs() override;
  RasterJobs(const RasterJobs&) = delete;

  // Looks the raster up, starting a job when it is neither made nor being made.
  void want(const std::string& key, const std::string& base, const std::string& what,
            RasterMaker make, const stage::DisplayObject* object, bool near) override;
  void wantWhite(const std::string& key, const std::string& base, const std::string& of,
                 const std::string& what, RasterMaker make,
                 const stage::DisplayObject* object) override;
  bool opaqueArt(const std::string& base) const override;
  bool has(const std::string& key, const std::string& base) const override;
  void walkStarts() override { later_.clear(); }

  // A draw begins; hold: rasters of objects whose size changes wait.
  void beginDraw(bool hold);
  // Puts finished rasters into the atlas, waiting for those in mustWait.
  void collectFinished(const std::set<std::string>& mustWait);
  // The white copy `key` of `of` drawn once `of` is made, if it is not
  // being made from its art; else a copy of what stands in for `of`, where
  // nothing white stands in for `key` yet.
  void whitenMissing(const std::string& key, const std::string& base, const std::string& of,
                     const std::string& ofBase);
  // Starts what was asked for beside the view, after the rest.
  void startLater();
  // No job and no failure known any more.
  void clear();

  struct Job {
    std::shared_future<Raster> result;
    std::string base;  // what fallbacks are looked up by
    std::string what;  // for the trace line on failure
    std::shared_ptr<JobNotes> notes;
    std::function<void()> runHere;  // makes it on this thread if no worker has begun it
  };
  std::unordered_map<std::string, Job> jobs;
  std::unordered_set<std::string> failed;  // bases that cannot be drawn
  // While an object's size keeps changing from frame to frame (a zoom, a
  // growing tween) the raster it already has is drawn scaled: making a new
  // one for every step costs far more than a frame. The sharp raster is made
  // once the size holds still for a frame. A pan (same size, another visible
  // part) is no resize.
  bool holdResizes = true;  // off while a frame must be complete (waitForAll)
  bool heldBack = false;    // this draw held a raster back: draw again soon
  bool finishedSinceDraw = false;
  RenderStats* stats = nullptr;

 private:
  struct JobPool;
  struct Later {
    std::string key, base, what;
    RasterMaker make;
    const stage::DisplayObject* object;
  };
  static std::string sizePart(const std::string& key, const std::string& base);
  bool holdWhileResizing(const std::string& key, const std::string& base,
                         const stage::DisplayObject* object);
  void say(const std::string& s) {
    if (say_) say_(s);
  }

  Atlas& atlas_;
  std::function<void(const std::string&)> say_;
  std::unique_ptr<JobPool> pool_;
  // Art whose latest raster had full alpha over its box: a likely cover.
  std::unordered_set<std::string> opaqueBases_;
  struct Seen {
    std::string size;      // as the raster's key has it
    stage::Matrix linear;  // the object's stage matrix, less its offset
    int resizingFor = 0;   // frames its size has been changing
  };
  static constexpr int kHoldFrames = 30;
  std::unordered_map<std::string, Seen> sizesNow_, sizesBefore_;  // object+base
  std::unordered_map<std::string, std::string> making_;           // object+base -> key of its job
  std::vector<Later> later_;
  static constexpr int64_t kUploadBytes = 8 << 20;
  int64_t uploaded_ = 0;  // bytes put into the atlas since the draw began
};

}  // namespace media
