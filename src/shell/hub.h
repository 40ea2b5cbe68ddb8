#pragma once
// The hub: the app's one permanent screen.
#include <string>

#include "stage/runtime.h"

namespace shell {

// Builds the hub (root named `hub`) on the stage of rt, in the language of
// the device code (one of the eight codes exactly, else English).
void startHub(stage::Runtime& rt, const std::string& deviceLang);

// The packages without which there is no menu or no way back from an
// activity: "common" and "hub". Returns "" when both load and hold what the
// hub and the activity frame need, else "<package>: <what is wrong>".
std::string checkEssentialPackages(stage::Runtime& rt);

}  // namespace shell
