// Making the library sounds: all of them must take well under 200 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "media/sound/library.h"

namespace {

// Times renderSound in three ways: all sounds in turn on one thread, all shared among three
// threads, and each sound under a benchmark of its own. Here the frame count restarts with each
// iteration, so audio_s is the playing time of one full set.
void BM_AllSounds(benchmark::State& state) {
  size_t frames = 0;
  for (auto _ : state) {
    frames = 0;
    for (const std::string& name : media::sound::soundNames()) {
      auto pcm = media::sound::renderSound(name);
      frames += pcm->frames();
      benchmark::DoNotOptimize(pcm->samples.data());
    }
  }
  state.counters["audio_s"] = static_cast<double>(frames) / media::sound::kSampleRate;
}
BENCHMARK(BM_AllSounds)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// As the mixer makes them at start, on a few threads (fresh each time here).
void BM_AllSoundsThreeThreads(benchmark::State& state) {
  const auto& names = media::sound::soundNames();
  for (auto _ : state) {
    std::atomic<size_t> next{0};
    auto work = [&] {
      // The atomic increment hands each index to one thread only; a thread stops at its first
      // index past the end.
      for (size_t i; (i = next++) < names.size();)
        benchmark::DoNotOptimize(media::sound::renderSound(names[i]));
    };
    std::thread a(work), b(work);
    work();
    a.join();
    b.join();
  }
}
// Wall time, as the main thread's processor time would miss the two helpers.
BENCHMARK(BM_AllSoundsThreeThreads)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_Sound(benchmark::State& state, std::string name) {
  for (auto _ : state) {
    auto pcm = media::sound::renderSound(name);
    benchmark::DoNotOptimize(pcm->samples.data());
  }
}

// Runs during static initialisation, so the benchmarks are registered before main starts.
const bool registered = [] {
  for (const std::string& name : media::sound::soundNames())
    benchmark::RegisterBenchmark(("BM_Sound/" + name).c_str(), BM_Sound, name)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
