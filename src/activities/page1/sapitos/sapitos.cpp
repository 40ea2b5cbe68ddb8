// Frogs at the pond, several hops per frog.
#include "shell/tapscene/tapscene.h"

namespace {
using namespace tapscene;

// A frog takes as many taps as it has stops. The fifth takes four: the tap that leaves 70 passes
// 77 and the one that leaves 104 passes 111, so each starts rana1, and the last runs from 141 to
// the host step on 193.
const Scene kScene{"sapitos",
                   "Sapitos",
                   "transp",
                   "todo",
                   {"rana"},
                   {
                       {"Sapo1", {1, 49, 94, 140}, {{157, {hostNext()}}}},
                       {"Sapo2", {1, 70}, {{190, {hostNext()}}}},
                       {"Sapo3", {1}, {{120, {hostNext()}}}},
                       {"Sapo4", {1}, {{66, {hostNext()}}}},
                       {"Sapo5",
                        {1, 70, 104, 141},
                        {{77, {play("rana1")}}, {111, {play("rana1")}}, {193, {hostNext()}}}},
                       {"Sapo6", {1, 49, 145}, {{154, {hostNext()}}}},
                       {"Sapo7", {1, 38, 206}, {{265, {hostToFirst()}}}},
                       {"Renacuajo", {1}, {}},
                   },
                   {}};

Register reg{kScene};
}  // namespace
