#pragma once
// The palette: 40 swatches, four across and ten down, on the right of the
// screen. A tap on a swatch makes its colour the current one in the screen's Datos.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "datos.h"
#include "stage/display.h"
#include "stage/library.h"

namespace pintor {

class Palette : public stage::Container {
 public:
  static constexpr std::array<uint32_t, 40> colors = {
      0x680000, 0x990000, 0xE10019, 0xEA690F, 0xB0C707, 0xDEF000, 0xFFDB00, 0xF5A700,
      0x78B324, 0x5B8C1F, 0x00732F, 0x007A83, 0x005DA7, 0xB6E1F1, 0x009DDF, 0x0087BF,
      0x006F9D, 0x00507D, 0x002F48, 0x4D1863, 0xE20078, 0x87177D, 0xAF73A9, 0x5E4D96,
      0xD87CAB, 0xF0A1C1, 0xF0969A, 0xF6C3C3, 0xB36B13, 0xE78C1D, 0xAE8443, 0xDBD1A2,
      0x72440C, 0x3E2506, 0x000000, 0x333333, 0xC1C1C1, 0xFFFFFF, 0x999999, 0x666666};
  static constexpr int step = 51;
  static constexpr int posD = 755;
  static constexpr int posV = 43;

  // Swatches come from the symbol Palette_mc of lib (or its fallback).
  static std::shared_ptr<Palette> create(stage::Library& lib, std::shared_ptr<Datos> datos);
  std::string kind() const override { return "Palette"; }

  int current_color() const { return current_color_; }
  stage::Container* palette_cont() const { return palette_cont_.get(); }
  stage::Clip* swatch(int i) const;
  const Datos& datos() const { return *datos_; }

 private:
  Palette() = default;
  void init(stage::Library& lib);
  void on_palette_click(stage::Clip& swatch);

  std::shared_ptr<Datos> datos_;
  int current_color_ = -1;  // none tapped yet
  std::shared_ptr<stage::Container> palette_cont_;
};

}  // namespace pintor
