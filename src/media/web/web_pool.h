#pragma once
// The renderer's raster pool on a page: one thread, so jobs run on it in
// pump(), between frames, within a time budget. A job whose SVG the browser
// is still decoding stays queued until a load has finished.
#include <emscripten.h>

#include <deque>
#include <functional>
#include <future>
#include <memory>

#include "media/raster.h"
#include "media/web/web_raster.h"

namespace media::web {

// Jobs queued in every pool (the page front asks whether a frame is complete).
inline size_t gQueuedJobs = 0;

class Pool {
 public:
  explicit Pool(int) {}
  // runHere stays empty: nothing waits on the page's one thread.
  std::shared_future<Raster> submit(std::function<Raster()> fn, std::function<void()>* = nullptr) {
    auto job = std::make_shared<Job>();
    job->fn = std::move(fn);
    std::shared_future<Raster> f = job->done.get_future().share();
    q_.push_back(std::move(job));
    ++gQueuedJobs;
    return f;
  }
  // Runs what can run now; the rest waits for a later pump.
  void pump(double budgetMs = 12) {
    double until = emscripten_get_now() + budgetMs;
    uint64_t gen = loadGeneration();
    std::deque<std::shared_ptr<Job>> waiting;
    while (!q_.empty()) {
      auto job = std::move(q_.front());
      q_.pop_front();
      if (job->pending && job->seen == gen) {
        waiting.push_back(std::move(job));  // its image is not in yet
        continue;
      }
      if (emscripten_get_now() > until) {
        waiting.push_back(std::move(job));
        continue;
      }
      takePending();
      Raster r = job->fn();
      if (takePending()) {
        job->pending = true;
        job->seen = gen;
        waiting.push_back(std::move(job));
        continue;
      }
      job->done.set_value(std::move(r));
      --gQueuedJobs;
    }
    q_ = std::move(waiting);
  }
  ~Pool() { gQueuedJobs -= q_.size(); }

 private:
  struct Job {
    std::function<Raster()> fn;
    std::promise<Raster> done;
    bool pending = false;  // its image was missing when the load count was `seen`
    uint64_t seen = 0;
  };
  std::deque<std::shared_ptr<Job>> q_;
};

}  // namespace media::web
