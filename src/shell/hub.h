#pragma once
// The hub: the app's one permanent screen.
#include <string>

#include "stage/runtime.h"

namespace shell {

// Builds the hub (root named `hub`) on the stage of rt, in the language of
// the device code (one of the eight codes exactly, else English).
void startHub(stage::Runtime& rt, const std::string& deviceLang);

}  // namespace shell
