#pragma once
// The devices of a headless run: real packages from disk, the silent sound
// backend and the real art hit areas, each when the build has them.
#include <memory>
#include <string>

#include "stage/device.h"
#include "stage/runtime.h"

namespace headless {

struct HeadlessDevices {
  std::unique_ptr<stage::PackageSource> packages;
  std::unique_ptr<stage::SoundBackend> sound;
  std::unique_ptr<stage::ArtHitTester> art;
  stage::Devices devices() const { return {art.get(), packages.get(), sound.get()}; }
};

// Packages from $MENAGERIE_PACKAGES, else the build's packages directory,
// else <dir of the executable>/packages.
std::string packageDir();
HeadlessDevices makeDevices();

}  // namespace headless
