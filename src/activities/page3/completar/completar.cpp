// Completion: the picker of the four animals with parts to put back.
#include "launchers/launchers.h"
#include "shell/frame.h"

namespace {
void defineButtons(stage::Library& lib) {
  for (const char* s : {"BotonCebra", "BotonMariquita", "BotonPanda", "BotonRino"}) shell::usePseudoMC(lib, s);
}
const launchers::RegisterPicker picker{"completar",
                                       "Completar",
                                       {{"cebra", "completar1"},
                                        {"mariquita", "completar2"},
                                        {"panda", "completar3"},
                                        {"rino", "completar4"}},
                                       defineButtons};
}  // namespace
