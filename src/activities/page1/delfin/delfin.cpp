// Dolphins that leap, spin and splash; one tap plays a whole state.
#include "shell/tapscene/tapscene.h"

namespace {
using namespace tapscene;

const Scene kScene{"delfin",
                   "Delfin",
                   "transp",
                   "todo",
                   {"delfin1", "delfin2", "delfin3"},
                   {
                       {"Salto", {1}, {{149, {hostNext()}}}},
                       // Waits on 25 while its child spins, and goes on when the child is done.
                       {"Giro", {1, 25}, {{25, {play("del")}}, {50, {hostNext()}}}},
                       {"GiroDel", {1, 42}, {{42, {parentPlays()}}}},
                       {"Chapuzon", {1}, {{54, {hostNext()}}}},
                       {"Pelota", {1}, {{59, {hostNext()}}}},
                       {"Ola", {1}, {{55, {hostNext()}}}},
                       {"Aro", {1}, {{77, {hostNext()}}}},
                       {"Familia", {1}, {{165, {hostToFirst()}}}},
                       {"Acompana", {1}, {}},
                   },
                   {}};

Register reg{kScene};
}  // namespace
