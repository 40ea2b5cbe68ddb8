#pragma once
// The games' random whole numbers: a + r * (b - a) for a uniform fraction r
// in [0, 1), rounded half up. Whole bounds a <= b give every whole number
// a..b, the two ends half as often as each one between them (an end only
// gets the half rounding step on its own side).
#include <cmath>

#include "stage/runtime.h"

namespace shell {

// The value for the fraction r, left unrounded when asked. Bounds given the
// other way round still keep the value between them.
inline double azar(double r, double a, double b, bool redondear = true) {
  const double v = a + r * (b - a);
  return redondear ? std::floor(v + 0.5) : v;
}

// A whole number a..b drawn from the runtime at work.
inline int azar(int a, int b) {
  return int(azar(stage::rt().random(), a, b));
}

}  // namespace shell
