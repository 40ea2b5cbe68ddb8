#pragma once
// What the palette and the canvas share: they never see each other.
#include <cstdint>

namespace pintor {

struct Datos {
  // Colour the next accepted tap gives a piece; written by the palette.
  static inline uint32_t tomarColor = 0xFFFFFF;
  // Whether a release on the picture may paint; written by the canvas.
  static inline bool activado = false;

  // A fresh activity starts from these.
  static void reset() {
    tomarColor = 0xFFFFFF;
    activado = false;
  }
};

}  // namespace pintor
