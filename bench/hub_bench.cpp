// The hub: start-up to its first frame, and a module opened and closed
// through it over and over (resident memory must stay flat).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "headless/testing.h"
#include "shell/frame.h"
#include "shell/hub.h"

namespace {

// Times two things through a headless app: building the hub and running its first tick, and one
// round of opening and closing a module. That module is a probe registered as "monos" before the
// app is built, and each build of it adds to a shared counter. Resident memory is read once after
// a first round and again after at least 200 more, so growth shows as a gap between the two
// counters.
double residentKb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

// Not reset between runs, so it sums over all the runs the library makes.
int opened = 0;

std::shared_ptr<stage::Clip> probe(stage::Library& lib) {
  ++opened;
  auto root = std::make_shared<stage::Clip>();
  shell::addBack(*root);
  shell::addInstructions(*root);
  shell::wireFrame(*root);
  (void)lib;
  return root;
}

void BM_HubStart(benchmark::State& state) {
  for (auto _ : state) {
    headless::TestApp app(shell::startHub, "es");
    app.tick();  // the first frame's tick
    benchmark::DoNotOptimize(app.find("/hub/iD"));
  }
}
BENCHMARK(BM_HubStart)->Unit(benchmark::kMillisecond);

void cycle(headless::TestApp& app) {
  app.tapOn("monos");
  app.tick(2);
  app.tapOn("instrucciones");
  app.tapOn("volver");
  app.tick(8);
  app.tap(480, 100);  // re-arms the pager
  app.tick();
}

void BM_OpenCloseCycle(benchmark::State& state) {
  stage::ModuleRegistry::global().add({"monos", "", nullptr, &probe});
  headless::TestApp app(shell::startHub, "es");
  cycle(app);
  double first = residentKb();
  int n = 0;
  for (auto _ : state) {
    cycle(app);
    ++n;
  }
  // Tops the rounds up to 200 outside the timed loop, however few iterations were run.
  for (; n < 200; ++n) cycle(app);
  state.counters["rss_after_first_kb"] = first;
  state.counters["rss_after_200_kb"] = residentKb();
  state.counters["opened"] = opened;
}
BENCHMARK(BM_OpenCloseCycle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
