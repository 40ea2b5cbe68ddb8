// Page-1 animal scenes while they play: one tick plus one 1920x1080 frame
// through the window's GL path. Run under Xvfb with two cores:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1920x1080x24"
//   build/<dir>/bench/scenes_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "frame_bench.h"
#include "headless/testing.h"
#include "media/renderer.h"

namespace {

const char* const kScenes[] = {"marinos", "delfin",     "sapitos", "voladores",
                               "monos",   "animalitos", "jungla"};

void SceneFrame1080p(benchmark::State& state) {
  const std::string id = kScenes[state.range(0)];
  state.SetLabel(id);
  headless::TestApp app;
  if (!app.open(id)) {
    state.SkipWithError("module did not open (packages built?)");
    return;
  }
  app.tapOn("instrucciones");
  BenchWindow window(state);
  SDL_Renderer* r = window.renderer();
  if (!r) return;
  {
    media::Renderer renderer(r);
    int n = 0;
    auto frame = [&] {
      // Keep it busy: a tap every second (a swipe in the gallery).
      if (n++ % 30 == 0) {
        if (id == "animalitos")
          app.rt().swipe(-1, 0, 480, 300);
        else
          app.tap(600, 330);
      }
      app.tick();
      renderer.draw(app.stage(), 1920, 1080, true);
      presentAndWait(r);
    };
    for (int i = 0; i < 60; ++i) frame();  // first rasters of the states seen so far
    timeFrames(state, frame);
  }
}
BENCHMARK(SceneFrame1080p)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->DenseRange(0, 6);

// The logic alone: a tick of a playing scene, nothing drawn.
void SceneTick(benchmark::State& state) {
  headless::TestApp app;
  if (!app.open("sapitos")) {
    state.SkipWithError("module did not open (packages built?)");
    return;
  }
  app.tapOn("instrucciones");
  int n = 0;
  for (auto _ : state) {
    if (n++ % 30 == 0) app.tap(600, 330);
    app.tick();
  }
}
BENCHMARK(SceneTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
