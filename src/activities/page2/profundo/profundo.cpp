// The sea floor: the school, the pufferfish, the octopus, the oyster, the
// crab, the starfish, the anemones and the sole react when the finger passes
// over them.
#include "shell/tapscene/touch.h"

namespace {
using namespace tapscene;

std::vector<Action> playFish() {
  std::vector<Action> all{play("pez")};
  for (int k = 2; k <= 9; ++k) all.push_back(play("pez" + std::to_string(k)));
  return all;
}

Touch plays(const char* handler, const char* creature, const char* sound = "") {
  return {handler, creature, "botone", On::enter, {play("")}, sound};
}

const TouchScene kScene{
    "profundo",
    "Profundo",
    "swipe",  // the finger passes over the picture
    {
        // The school: 1 to 68, 68 to 128, 128 round to 68, then 68 and 128 in turn.
        {"Peces",
         {1, 68, 128},
         {{5, playFish()}, {74, playFish()}, {132, playFish()}, {195, {toFrame("", 68)}}}},
        // The pufferfish swims on; twice a loop it lets its air out.
        {"PezGlobo", {}, {{222, {toFrame("globo", 1)}}, {444, {toFrame("globo", 1)}}}},
        {"Globo", {1, 2}, {}},
        // Puffed up, it wobbles on without puffing up again.
        {"Inflado", {}, {{40, {playFrom("", 9)}}}},
        {"Lenguado", {1, 72}, {{11, {play("lenguado")}}, {85, {play("lenguado")}}}},
        // The rest rest on frame 1 and, played, run once through.
        {"Pez", {1}, {}},
        {"PezTropical", {1}, {}},
        {"Pulpito", {1}, {}},
        {"Ostra", {1}, {}},
        {"Estrella", {1}, {}},
        {"EstrellaRosa", {1}, {}},
        {"Anemona", {1}, {}},
        {"AnemonaMorada", {1}, {}},
        {"AnemonaNaranja", {1}, {}},
        {"Cangrejo", {1}, {}},
        {"Patas", {1}, {}},
        {"LenguadoCuerpo", {1}, {}},
    },
    {
        {"avanzarPeces", "todo.peces", "botone", On::enterOrTap, {play("")}, "Splash"},
        {"avanzarPezGlobo",
         "todo.pezglobo",
         "globo.botone",
         On::enter,
         {toFrame("globo", 2)},
         "Pop"},
        {"avanzarPulpo", "todo.pulpo", "pulpito.botone", On::enter, {play("pulpito")}},
        plays("avanzarOstra", "todo.ostra", "Clac"),
        plays("avanzarEstrella1", "todo.estrella1"),
        plays("avanzarEstrella2", "todo.estrella2"),
        plays("avanzarAnemona1", "todo.anemona1"),
        plays("avanzarAnemona2", "todo.anemona2"),
        plays("avanzarAnemona3", "todo.anemona3"),
        {"avanzarCangrejo",
         "todo.cangrejo",
         "botone",
         On::enter,
         {play(""), play("cangrejo.patas")}},
        plays("avanzarLenguado", "todo.lenguado"),
    },
    {},
};

RegisterTouch reg{kScene};
}  // namespace
