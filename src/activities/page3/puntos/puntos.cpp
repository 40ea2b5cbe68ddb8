// Connect the dots: the shell that hosts the six dot pictures.
#include "launchers/launchers.h"

namespace {
const launchers::RegisterShell shell{"puntos", "ShellPuntos", "puntos1"};
}  // namespace
