// Shell animals: a turtle, a snail and a crab, one step per tap.
#include "shell/tapscene/tapscene.h"

namespace {
using namespace tapscene;

// Each row lists the frames a clip stops on, then the steps it runs on given frames. A tap on the
// turtle's last stop, 110, lets it reach 111, where the host moves on to the snail.
const Scene kScene{"caparazon",
                   "Caparazon",
                   "transp",
                   "animal",
                   {"animalito"},
                   {
                       {"Tortuga", {1, 21, 35, 50, 65, 80, 95, 110}, {{111, {hostNext()}}}},
                       {"Caracol", {1, 38, 51, 63, 88, 101}, {{102, {hostNext()}}}},
                       {"Cangrejo",
                        {1, 20, 35, 50, 65, 80, 95, 110, 125, 140, 155, 170, 184, 213},
                        {{185, {play("pinza_izq"), play("pinza_der")}}, {214, {hostToFirst()}}}},
                       {"Pinza", {1}, {}},
                   },
                   {}};

// Must follow kScene, which has to be built before it is passed on.
Register reg{kScene};
}  // namespace
