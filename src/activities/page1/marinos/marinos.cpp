// Sea animals, one swim per tap.
#include "shell/tapscene/tapscene.h"

namespace {
using namespace tapscene;

// One tap plays a state from frame 1 to its host step, and inner clips are started on the way. The
// lobster's lan plays from 2, is put back on frame 1 and held there from 35, and plays again from
// 66 until the host moves on at 95.
const Scene kScene{
    "marinos",
    "Marinos",
    "transp",
    "todo",
    {"animal"},
    {
        {"Pez", {1}, {{124, {hostNext()}}}},
        {"Pulpo", {1}, {{150, {hostNext()}}}},
        {"Globo", {1}, {{121, {hostNext()}}}},
        {"Cangrejo", {1}, {{91, {play("pinza_izq"), play("pinza_der")}}, {150, {hostNext()}}}},
        {"Foca", {1}, {{70, {hostNext()}}}},
        {"Calamar", {1}, {{23, {play("cala")}}, {60, {hostNext()}}}},
        {"Tiburon", {1}, {{100, {hostNext()}}}},
        {"Langosta",
         {1},
         {{2, {play("lan")}}, {35, {toFrame("lan", 1)}}, {66, {play("lan")}}, {95, {hostNext()}}}},
        {"Medusa", {1}, {{105, {hostNext()}}}},
        {"Ballena", {1}, {{65, {hostToFirst()}}}},
        {"Pinza", {1}, {}},
        {"Tinta", {1}, {}},
        {"Tenaza", {1}, {}},
    },
    {}};

Register reg{kScene};
}  // namespace
