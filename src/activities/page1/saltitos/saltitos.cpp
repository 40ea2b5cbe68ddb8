// A kangaroo and frogs, one hop per tap.
#include "shell/tapscene/tapscene.h"

namespace {
using namespace tapscene;

// On its take-off frame each animal switches an inner clip to frame 2, and later the host step
// ends the hop. The second frog's state is the shorter one, 50 frames against 58, and the third
// sends the host back to the kangaroo.
const Scene kScene{"saltitos",
                   "Saltitos",
                   "transp",
                   "todo",
                   {"animal"},
                   {
                       {"Canguro", {1}, {{12, {toFrame("canguro", 2)}}, {58, {hostNext()}}}},
                       {"Rana1", {1}, {{18, {toFrame("rana", 2)}}, {58, {hostNext()}}}},
                       {"Rana2", {1}, {{18, {toFrame("rana", 2)}}, {50, {hostNext()}}}},
                       {"Rana3", {1}, {{18, {toFrame("rana", 2)}}, {58, {hostToFirst()}}}},
                       {"CanguroPose", {1}, {}},
                       {"RanaVerde", {1}, {}},
                       {"RanaRoja", {1}, {}},
                       {"RanaAzul", {1}, {}},
                   },
                   {}};

Register reg{kScene};
}  // namespace
