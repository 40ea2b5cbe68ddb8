// Reading compiled art packages: one activity's package must load well
// under 50 ms (it is read on a worker thread while the hub stays live).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "stage/library.h"

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The largest compiled package of the build.
std::filesystem::path largest() {
  std::filesystem::path best;
  std::uintmax_t size = 0;
  for (const auto& e : std::filesystem::directory_iterator(MENAGERIE_PACKAGE_DIR))
    if (e.path().extension() == ".json" && e.file_size() > size) {
      size = e.file_size();
      best = e.path();
    }
  return best;
}

void readOne(benchmark::State& state, const std::filesystem::path& path) {
  std::string bytes = slurp(path);
  std::string name = path.stem().string();
  for (auto _ : state) benchmark::DoNotOptimize(stage::readPackage(name, bytes));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  state.SetLabel(name + " " + std::to_string(bytes.size() / 1024) + " KB");
}

void BM_ReadCommon(benchmark::State& s) {
  readOne(s, std::filesystem::path(MENAGERIE_PACKAGE_DIR) / "common.json");
}
void BM_ReadLargest(benchmark::State& s) {
  readOne(s, largest());
}

}  // namespace

BENCHMARK(BM_ReadCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargest)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
