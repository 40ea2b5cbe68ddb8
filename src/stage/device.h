#pragma once
// What the runtime needs of a device. src/media implements these for real;
// tests and the headless driver plug in their own or the defaults.
#include <cstdint>
#include <optional>
#include <string>

#include "stage/symbol.h"

namespace stage {

// Pixel-exact hit areas of art, from the same rasters the screen shows.
class ArtHitTester {
 public:
  virtual ~ArtHitTester() = default;
  // (u, v) are fractions 0..1 across the asset's intrinsic box.
  virtual bool opaqueAt(const ArtAsset& asset, double u, double v) = 0;
};

// Where compiled packages come from. Called on a worker thread.
class PackageSource {
 public:
  virtual ~PackageSource() = default;
  virtual std::optional<std::string> read(const std::string& package) = 0;
};

// The sound device. Channel ids are the backend's own.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // Length of one loop of the named library sound; none if unknown.
  virtual std::optional<double> lengthMs(const std::string& name) = 0;
  virtual int start(const std::string& name, double startMs, int loops, double volume) = 0;
  virtual void stop(int channel) = 0;
  virtual void setVolume(int channel, double volume) = 0;
};

}  // namespace stage
