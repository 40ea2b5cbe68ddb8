#pragma once
// Bits shared between the runtime's own files; not for module code.
#include <cstdint>
#include <string>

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
}  // namespace detail
}  // namespace stage
