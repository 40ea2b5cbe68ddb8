#pragma once
// What the palette and the canvas share: they never see each other. One
// painter screen owns one (a fresh screen starts from these values) and
// hands it to the palette and the canvas it makes.
#include <cstdint>

namespace pintor {

struct Datos {
  // Colour the next accepted tap gives a piece; written by the palette.
  uint32_t tomarColor = 0xFFFFFF;
  // Whether a release on the picture may paint; written by the canvas.
  bool activado = false;
};

}  // namespace pintor
