#pragma once
// The real front: an SDL2 window (full screen unless windowed), mouse and
// touch as the one pointer, swipes, Back and Search keys, the 30 Hz tick and
// drawing when the stage changed.
#include <cstdint>
#include <string>

#include "stage/runtime.h"

namespace media {

struct WindowOptions {
  bool windowed = false;
  std::string lang;
  uint64_t seed = 0;
  bool seedGiven = false;
  bool trace = false;
};

// Returns the exit status: 0 when the window is closed, the app's own status
// when it quits, 1 when there is no display.
int runWindow(const WindowOptions&, void (*startApp)(stage::Runtime&, const std::string&));

// Recognises a swipe from a press and its release: a quick stroke that is
// mostly horizontal gives +1 (towards the right) or -1; a quick vertical
// one gives 0. Anything slower or shorter is no swipe.
struct SwipeRecogniser {
  static constexpr double kMinDistance = 50;  // stage units
  static constexpr double kMaxMs = 600;
  struct Result {
    int offsetX = 0, offsetY = 0;
  };
  void press(double x, double y, double ms) {
    down_ = true;
    x0_ = x;
    y0_ = y;
    t0_ = ms;
  }
  // A swipe, or nothing.
  bool release(double x, double y, double ms, Result& out) {
    if (!down_) return false;
    down_ = false;
    double dx = x - x0_, dy = y - y0_;
    if (ms - t0_ > kMaxMs || dx * dx + dy * dy < kMinDistance * kMinDistance) return false;
    if (std::abs(dx) >= 1.5 * std::abs(dy)) {
      out = {dx > 0 ? 1 : -1, 0};
    } else if (std::abs(dy) >= 1.5 * std::abs(dx)) {
      out = {0, dy > 0 ? 1 : -1};
    } else {
      return false;  // diagonal: neither
    }
    return true;
  }
  void cancel() { down_ = false; }

 private:
  bool down_ = false;
  double x0_ = 0, y0_ = 0, t0_ = 0;
};

// When to hand freed memory back to the system: once each time the screen
// settles, and every kEveryMs while it does not, since a child who never
// stops playing would otherwise keep every freed raster of the session.
struct MemoryTrim {
  static constexpr double kEveryMs = 20000;
  bool due(double nowMs, bool still) {
    if (still) {
      if (trimmedStill_) return false;
      trimmedStill_ = true;
    } else {
      trimmedStill_ = false;
      if (nowMs - last_ < kEveryMs) return false;
    }
    last_ = nowMs;
    return true;
  }

 private:
  bool trimmedStill_ = false;
  double last_ = 0;
};

}  // namespace media
