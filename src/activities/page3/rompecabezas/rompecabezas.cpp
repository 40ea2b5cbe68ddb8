// Jigsaw puzzles: the shell that hosts the four puzzles; the overlay's hand drags.
#include "launchers/launchers.h"

namespace {
const launchers::RegisterShell shell{"rompecabezas", "ShellRompecabezas", "rompecabezas1", "drag"};
}  // namespace
