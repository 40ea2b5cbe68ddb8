#pragma once
// The games' random whole numbers: a + r * |b - a| rounded half up, so the
// two end values come up half as often as each value between them.
#include <cmath>

namespace burbujas {

inline double azar(double r, double a, double b, bool redondear = true) {
  double v = a + r * std::abs(b - a);
  return redondear ? std::floor(v + 0.5) : v;
}

}  // namespace burbujas
