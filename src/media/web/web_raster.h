#pragma once
// The browser side of rasterising: SVG documents are decoded by the browser
// as images (asynchronously, once per document) and then drawn into a 2D
// canvas and read back synchronously at any size.
#include <cstdint>

namespace media::web {

// Whether a rasterise call since the last take asked for a document the
// browser has not decoded yet (its load has been started); clears the flag.
bool takePending();
// Counts finished (or failed) image loads: a pending job is worth retrying
// once this has moved.
uint64_t loadGeneration();

}  // namespace media::web
