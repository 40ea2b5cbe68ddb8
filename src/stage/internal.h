#pragma once
// Bits shared between the runtime's own files; not for module code.
#include <cstdint>
#include <exception>
#include <string>

#include "stage/symbol.h"

namespace stage {
class Runtime;
namespace detail {
// Listeners for added/removed anywhere: when none, adds skip the subtree walk.
extern int64_t stageListenerCount;
extern Runtime* current;
// Writes a line to the current runtime's trace log (if any).
void traceError(const std::string& line);
// Bumps the current runtime's redraw revision.
void touch();
// Runs fn; what it throws becomes one trace line "<what> threw: <reason>"
// and the caller goes on.
template <class F>
void guarded(const std::string& what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    traceError(what + " threw: " + e.what());
  } catch (...) {
    traceError(what + " threw");
  }
}
// Quadratic eases, for timeline keys and tweens alike; t in [0, 1].
inline double ease(Ease e, double t) {
  switch (e) {
    case Ease::none: return t;
    case Ease::in: return t * t;
    case Ease::out: return 1 - (1 - t) * (1 - t);
    case Ease::inOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}
}  // namespace detail
}  // namespace stage
