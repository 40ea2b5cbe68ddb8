#pragma once
// Shared pieces of the benches that time whole frames at 1920x1080 on GL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "media/gl_setup.h"

// A 1920x1080 GL window and renderer; renderer() is null (and the bench is
// skipped) where there is no display or no GL.
class BenchWindow {
 public:
  explicit BenchWindow(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError("no display: run under xvfb-run");
      return;
    }
    win_ = SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_OPENGL);
    renderer_ = win_ ? media::createGlRenderer(win_) : nullptr;
    if (!renderer_) state.SkipWithError("no GL renderer");
  }
  ~BenchWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (win_) SDL_DestroyWindow(win_);
  }
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Window* win_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Shows what was drawn, after reading a pixel back so the time includes the GPU's work.
inline void presentAndWait(SDL_Renderer* r) {
  uint32_t px;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  SDL_RenderPresent(r);
}

// Times one frame() per iteration (manual time) and reports median_ms and
// p99_ms; returns how many frames it timed.
template <class Frame>
size_t timeFrames(benchmark::State& state, Frame frame) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    double d =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ms.push_back(d);
    state.SetIterationTime(d / 1000);
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(ms.size() * 0.99))];
  }
  return ms.size();
}
