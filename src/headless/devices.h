#pragma once
// The devices of a headless run: real packages from disk, the silent sound
// backend and the real art hit areas.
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

// Packages as the window finds them ($MENAGERIE_PACKAGES, beside the
// program, or installed), else the build's packages directory.
std::string packageDir();
HeadlessDevices makeDevices();

// What the app starts with on a fresh runtime (the hub); the front is handed
// it, so the driver does not depend on the rooms above it.
using StartApp = void (*)(stage::Runtime&, const std::string& lang);

}  // namespace headless
