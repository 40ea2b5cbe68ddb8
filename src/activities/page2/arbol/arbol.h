#pragma once
// The tall tree: the whole picture `todo` is dragged up and down, and every
// animal whose height window holds the picture's y plays.
#include <limits>

namespace arbol {

// The picture's registration point stays at x 480, y from -440 to -440 + 3930.
inline constexpr double kX = 480;
inline constexpr double kTop = -440;
inline constexpr double kHeight = 3930;

struct Window {
  const char* animal;   // child of `todo`
  double above, below;  // todo.y strictly between them
};

inline constexpr double kNone = std::numeric_limits<double>::infinity();

inline constexpr Window kWindows[] = {
    {"lombriz", -kNone, -400},  {"topo", -220, -180},       {"perro", 90, 130},
    {"pajaro", 465, 505},       {"abejas", 730, 770},       {"mono", 1140, 1180},
    {"murcielago", 1460, 1500}, {"carpintero", 1735, 1775}, {"ardilla", 2090, 2130},
    {"buho", 2365, 2405},       {"condor", 3410, 3450},
};

inline bool holds(const Window& w, double y) {
  return y > w.above && y < w.below;
}

}  // namespace arbol
