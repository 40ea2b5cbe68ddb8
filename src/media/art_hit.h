#pragma once
// Pixel-exact hit areas of art from the same rasteriser the screen uses.
// Needs no display: librsvg and cairo only.
#include <memory>

#include "stage/device.h"

namespace media {

// Alpha at or above this (of 255) counts as part of the art.
inline constexpr int kHitAlpha = 26;

std::unique_ptr<stage::ArtHitTester> makeArtHitTester();

}  // namespace media
