#pragma once
// Draws a stage exactly as the window would, through the same GL path, into
// a PNG of 960*scale x 540*scale pixels. Needs a display (run under xvfb-run
// where there is none); falls back to SDL's offscreen video driver.
#include <string>

#include "stage/display.h"

namespace media {

bool screenshot(stage::Stage& stage, const std::string& path, double scale,
                std::string* error = nullptr);

}  // namespace media
