#pragma once
// Picker menus and stage shells, built from a root symbol of the launcher
// package. The registered modules use the fixed tables; tests build their own.
#include <functional>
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

// The art package that holds every picker's and shell's root symbol.
inline constexpr const char* kPackage = "launchers";

// Registration from the room of a hosted activity, beside its stages:
//   const launchers::RegisterShell shell{"puntos", "ShellPuntos", "puntos1"};
//   const launchers::RegisterPicker picker{"calcos", "Calcos", {{"btn1", "calcos1"}, ...}};
// `define` hangs the room's own code on the launcher package's symbols.
struct RegisterShell {
  RegisterShell(const std::string& id, const std::string& symbol, const std::string& firstStage,
                const std::string& gesture = "tap",
                std::function<void(stage::Library&)> define = {});
};
struct RegisterPicker {
  RegisterPicker(const std::string& id, const std::string& symbol, PickerTable table,
                 std::function<void(stage::Library&)> define = {});
};

// Buttons btn1..btn4 opening <prefix>1..<prefix>4.
PickerTable numberedButtons(const std::string& prefix, int count = 4);

}  // namespace launchers
