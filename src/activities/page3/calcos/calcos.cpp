// Stickers: the picker of the four sticker scenes.
#include "launchers/launchers.h"
#include "shell/frame.h"

namespace {
void defineButtons(stage::Library& lib) {
  for (const char* s : {"BotonCalco1", "BotonCalco2", "BotonCalco3", "BotonCalco4"}) shell::usePseudoMC(lib, s);
}
const launchers::RegisterPicker picker{"calcos", "Calcos", launchers::numberedButtons("calcos"), defineButtons};
}  // namespace
