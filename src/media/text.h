#pragma once
// Text fields drawn with SDL2_ttf and Andika at the size they appear on
// screen. Needs no display. Thread-safe (one lock round the font engine).
#include <functional>
#include <string>

#include "media/raster.h"
#include "stage/symbol.h"

namespace media {

using TraceFn = std::function<void(const std::string&)>;

// Lines are broken at '\n'; a written line wider than the field is first set
// smaller (down to kLeastShrink of the size), then broken at spaces. The
// block of lines is centred vertically in the field's box. Glyphs the font
// lacks are left out (one trace line per character per run).
Raster rasteriseText(const stage::TextDef& def, double pxPerUnit, const TraceFn& trace = {});

// The font file for a family through fontconfig. When the family is not
// installed, fontconfig's nearest sans face is taken and `note` says so (one
// trace line); when there is no font at all, path is empty.
struct FontChoice {
  std::string path;
  std::string note;
  bool synthesiseBold = false;  // a bold face was asked for and only a regular one found
};
FontChoice findFont(const std::string& family, bool bold);

// How far a written line may be set smaller to fit its field before it wraps.
inline constexpr double kLeastShrink = 0.72;

// Line step in units of the font size: Andika's own is very tall.
inline constexpr double kLineStep = 1.22;

}  // namespace media
