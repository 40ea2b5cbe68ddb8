#include "headless/devices.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#if __has_include("media/package_files.h")
#include "media/package_files.h"
#define HAVE_PACKAGE_FILES 1
#endif
#if __has_include("media/sound/sound_backend.h")
#include "media/sound/sound_backend.h"
#define HAVE_SOUND_BACKEND 1
#endif
#if __has_include("media/art_hit.h")
#include "media/art_hit.h"
#define HAVE_ART_HIT 1
#endif

namespace headless {

namespace {
#ifndef HAVE_PACKAGE_FILES
// Reads <dir>/<package>.json; used until the media layer has its own.
class DirPackages : public stage::PackageSource {
 public:
  explicit DirPackages(std::string dir) : dir_(std::move(dir)) {}
  std::optional<std::string> read(const std::string& package) override {
    std::ifstream f(dir_ + "/" + package + ".json", std::ios::binary);
    if (!f) return std::nullopt;
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

 private:
  std::string dir_;
};
#endif
}  // namespace

std::string packageDir() {
  if (const char* env = std::getenv("MENAGERIE_PACKAGES"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto dir = exe.parent_path() / "packages";
    if (std::filesystem::is_directory(dir, ec)) return dir.string();
  }
#ifdef MENAGERIE_PACKAGE_DIR
  return MENAGERIE_PACKAGE_DIR;
#else
  return ec ? "packages" : (exe.parent_path() / "packages").string();
#endif
}

HeadlessDevices makeDevices() {
  HeadlessDevices d;
#ifdef HAVE_PACKAGE_FILES
  d.packages = std::make_unique<media::FilePackageSource>(packageDir());
#else
  d.packages = std::make_unique<DirPackages>(packageDir());
#endif
#ifdef HAVE_SOUND_BACKEND
  d.sound = media::makeSilentBackend();
#endif
#ifdef HAVE_ART_HIT
  d.art = media::makeArtHitTester();
#endif
  return d;
}

}  // namespace headless
