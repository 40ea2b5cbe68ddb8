#include "headless/devices.h"

#include <cstdlib>
#include <filesystem>

#include "media/art_hit.h"
#include "media/package_files.h"
#include "media/sound/sound_backend.h"

namespace headless {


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
  d.packages = std::make_unique<media::FilePackageSource>(packageDir());
  d.sound = media::makeSilentBackend();
  d.art = media::makeArtHitTester();
  return d;
}

}  // namespace headless
