#pragma once
// The sound device behind the runtime: the SDL2_mixer one, and a silent one
// for headless runs and tests.
#include <functional>
#include <memory>
#include <string>

#include "stage/device.h"

namespace media {

// Plays the library sounds through SDL2_mixer. With no audio device it runs
// silent, saying so in one trace line, and everything else goes on. A loop's
// samples are made when it is first played and let go once no channel has
// played it for keepLoopsMs.
inline constexpr double kKeepLoopsMs = 20000;
std::unique_ptr<stage::SoundBackend> makeMixerBackend(std::function<void(const std::string&)> trace,
                                                      double keepLoopsMs = kKeepLoopsMs);
// A window opens its device once the first frame is up (openSound), or at
// the first sound asked for before: opening it takes a few milliseconds of
// the start on its own, and the menu is silent until touched.
enum class DeviceOpen { now, later };
std::unique_ptr<stage::SoundBackend> makeMixerBackend(std::function<void(const std::string&)> trace,
                                                      double keepLoopsMs, DeviceOpen open);
void openSound(stage::SoundBackend& backend);
// Lets go of the loops a mixer backend no longer needs. Each start does it
// too; this is for a front to call now and then, since a screen may play
// nothing for a long time after its loops stopped.
void letLoopsGo(stage::SoundBackend& backend);
// Closes a mixer backend's device while nothing plays (for a still screen:
// an open device costs its thread's wakes); the next start opens it again.
void restSound(stage::SoundBackend& backend);
// Knows every length, plays nothing.
std::unique_ptr<stage::SoundBackend> makeSilentBackend();

}  // namespace media
