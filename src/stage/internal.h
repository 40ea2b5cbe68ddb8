#pragma once
// Bits shared between the runtime's own files; not for module code.
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "stage/symbol.h"

namespace stage {
class EventTarget;
class Runtime;
namespace detail {
// Listeners for added/removed anywhere: when none, adds skip the subtree walk.
extern int64_t stageListenerCount;
// Set by Runtime::Scope only.
extern thread_local Runtime* current;
// The only live runtime, null when there are none or several: then every
// object belongs to it or to none, and hot paths need not look it up.
extern Runtime* sole;
// The runtime at work, else the newest live one; null when none is alive.
Runtime* atWork();
// Writes a line to the trace log of the runtime at work (if any).
void traceError(const std::string& line);
// Same, for a fault of obj: its own runtime's log when it belongs to one.
void traceError(const EventTarget* obj, const std::string& line);
// Runs fn; what it throws becomes one trace line "<what> threw: <reason>"
// (in about's runtime) and the caller goes on. `what` is a name, or a
// callable that makes one: hot paths build it only when something threw.
template <class What>
std::string describe(const What& what) {
  if constexpr (std::is_invocable_v<const What&>)
    return what();
  else
    return std::string(what);
}
template <class What, class F>
void guarded(const EventTarget* about, const What& what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    traceError(about, describe(what) + " threw: " + e.what());
  } catch (...) {
    traceError(about, describe(what) + " threw");
  }
}
template <class What, class F>
void guarded(const What& what, F&& fn) {
  guarded(nullptr, what, std::forward<F>(fn));
}
// Quadratic eases, for timeline keys and tweens alike; t in [0, 1].
inline double ease(Ease e, double t) {
  switch (e) {
    case Ease::none:
      return t;
    case Ease::in:
      return t * t;
    case Ease::out:
      return 1 - (1 - t) * (1 - t);
    case Ease::inOut:
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}
}  // namespace detail
}  // namespace stage
