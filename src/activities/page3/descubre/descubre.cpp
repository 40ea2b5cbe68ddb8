// Discover pictures: the picker of the four paint-by-number pictures.
#include "launchers/launchers.h"

namespace {
const launchers::RegisterPicker picker{"descubre", "Descubre", launchers::numberedButtons("descubre")};
}  // namespace
