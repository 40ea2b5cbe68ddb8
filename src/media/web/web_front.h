#pragma once
// What the page front shares with the page's entry: the running app.
#include "stage/runtime.h"

namespace media::web {

// The runtime now on the page; null before the front has started.
stage::Runtime* currentRuntime();

}  // namespace media::web
