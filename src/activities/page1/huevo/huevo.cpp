// Eggs that crack in two taps and hatch on the third.
#include "shell/tapscene/tapscene.h"

namespace {
using namespace tapscene;

// Each egg stops on three frames, and the third tap runs on to the step that changes the host. The
// chick goes 1 to 9, 9 to 18, then 18 to 85, where the duck's egg comes up on its frame 1.
const Scene kScene{"huevo",
                   "Huevos",
                   "transp",
                   "todo",
                   {"huevo"},
                   {
                       {"Pollito", {1, 9, 18}, {{85, {hostNext()}}}},
                       {"Patito", {1, 8, 17}, {{104, {hostNext()}}}},
                       {"Tortuguita", {1, 9, 18}, {{95, {hostNext()}}}},
                       {"Cocodrilo", {1, 9, 18}, {{126, {hostNext()}}}},
                       {"Serpiente", {1, 9, 18}, {{100, {hostNext()}}}},
                       {"Lagartija", {1, 9, 18}, {{122, {hostNext()}}}},
                       {"Dinosaurio", {1, 9, 18}, {{149, {hostNext()}}}},
                       {"Pinguino", {1, 9, 18}, {{101, {hostToFirst()}}}},
                   },
                   {}};

// Needs kScene built first, so it stays last.
Register reg{kScene};
}  // namespace
