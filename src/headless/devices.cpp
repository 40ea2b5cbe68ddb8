/*
 * Picks the package directory and builds the package, sound and art devices for a run without a
 * window.
 */
#include "headless/devices.h"

#include <cstdlib>
#include <filesystem>

#include "media/art_hit.h"
#include "media/package_files.h"
#include "media/sound/sound_backend.h"

namespace headless {

std::string packageDir() {
  std::string dir = media::defaultPackageDir();
  // With an error code, is_directory answers false for an unreadable path instead of throwing.
  std::error_code ec;
#ifdef MENAGERIE_PACKAGE_DIR
  // Tests and benches run from their own folders: the build's packages.
  if (!std::getenv("MENAGERIE_PACKAGES") && !std::filesystem::is_directory(dir, ec))
    return MENAGERIE_PACKAGE_DIR;
#endif
  return dir;
}

// The result owns the devices and must outlive the runtime given its raw pointers.
HeadlessDevices makeDevices() {
  HeadlessDevices d;
  d.packages = std::make_unique<media::FilePackageSource>(packageDir());
  d.sound = media::makeSilentBackend();
  d.art = media::makeArtHitTester();
  return d;
}

}  // namespace headless
