#pragma once
// Picker menus and stage shells, built from a root symbol of the launcher
// package. The registered modules use the fixed tables; tests build their own.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stage/display.h"
#include "stage/library.h"

namespace launchers {

// Picker button instance name inside `todo`, and the module it opens.
using PickerTable = std::vector<std::pair<std::string, std::string>>;

std::shared_ptr<stage::Clip> makePicker(stage::Library& lib, const std::string& symbol,
                                        const std::string& id, PickerTable table);
std::shared_ptr<stage::Clip> makeShell(stage::Library& lib, const std::string& symbol,
                                       const std::string& id, const std::string& firstStage,
                                       const std::string& gesture = "tap");

}  // namespace launchers
