// artc: compiles the art packages of the given directories.
//   artc --out DIR --noto FILE --flags FILE [--root DIR] [--stamp FILE] [--ref DIR]... ART_DIR...
// A --ref directory's packages are read so that references into them resolve
// (the common package), but are not written: one room's build step writes
// only that room's packages, so a broken room does not stop the others.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "compiler.h"

namespace fs = std::filesystem;

namespace {

int usage() {
  std::cerr << "usage: artc --out DIR --noto FILE --flags FILE [--root DIR] [--stamp FILE] [--ref "
               "DIR]... "
               "ART_DIR...\n";
  return 2;
}

// Rewrites a file only when its contents change, so that nothing that
// depends on it rebuilds for nothing.
bool writeIfChanged(const fs::path& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::stringstream ss;
      ss << in.rdbuf();
      if (ss.str() == text) return true;
    }
  }
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  auto t0 = std::chrono::steady_clock::now();
  artc::Options opts;
  std::string outDir, stamp;
  std::vector<std::string> dirs, refDirs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& to) {
      if (i + 1 >= argc) return false;
      to = argv[++i];
      return true;
    };
    if (a == "--out") {
      if (!value(outDir)) return usage();
    } else if (a == "--noto") {
      if (!value(opts.notoJson)) return usage();
    } else if (a == "--flags") {
      if (!value(opts.flagsJson)) return usage();
    } else if (a == "--root") {
      if (!value(opts.root)) return usage();
    } else if (a == "--stamp") {
      if (!value(stamp)) return usage();
    } else if (a == "--ref") {
      std::string d;
      if (!value(d)) return usage();
      refDirs.push_back(d);
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      dirs.push_back(a);
    }
  }
  if (outDir.empty() || opts.notoJson.empty() || opts.flagsJson.empty()) return usage();
  for (const auto& f : {opts.notoJson, opts.flagsJson})
    if (!fs::exists(f)) {
      std::cerr << "artc: " << f
                << " is missing: the icon sets are not installed. Run tools/setup (it runs npm ci) "
                   "and build "
                   "again.\n";
      return 1;
    }

  for (const auto& d : dirs)
    if (artc::findPackages({d}).empty()) {
      std::cerr << "artc: " << d << " holds no .art.json package\n";
      return 1;
    }
  auto packages = artc::findPackages(dirs);
  std::set<std::string> written;
  for (const auto& p : packages) written.insert(p.name);
  for (const auto& ref : artc::findPackages(refDirs))
    if (!written.count(ref.name)) packages.push_back(ref);
  auto result = artc::compile(packages, opts);
  if (!result.ok()) {
    for (const auto& e : result.errors) std::cerr << e << "\n";
    std::cerr << "artc: " << result.errors.size() << " problem"
              << (result.errors.size() == 1 ? "" : "s") << " in the art packages\n";
    return 1;
  }
  std::error_code ec;
  fs::create_directories(outDir, ec);
  size_t bytes = 0;
  for (const auto& [name, text] : result.packages) {
    if (!written.count(name)) continue;
    if (!writeIfChanged(fs::path(outDir) / (name + ".json"), text)) {
      std::cerr << "artc: cannot write " << (fs::path(outDir) / (name + ".json")).string() << "\n";
      return 1;
    }
    bytes += text.size();
  }
  if (!stamp.empty()) {
    std::ofstream s(stamp, std::ios::trunc);
    s << written.size() << " packages\n";
  }
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("artc: %zu packages, %zu KB, %.0f ms\n", written.size(), bytes / 1024, ms);
  return 0;
}
