// Animals that peek out from their hiding places.
#include "shell/tapscene/tapscene.h"

namespace {
using namespace tapscene;

const Scene kScene{"escondidos",
                   "Escondidos",
                   "transp",
                   "todo",
                   {"animal"},
                   {
                       {"Oso", {1}, {{39, {play("oso")}}, {129, {hostNext()}}}},
                       {"Conejo", {1}, {{37, {play("conejo")}}, {111, {hostNext()}}}},
                       {"Hipo", {1}, {{40, {play("hipo")}}, {151, {hostNext()}}}},
                       {"Zorro", {1}, {{102, {hostNext()}}}},
                       {"Topo", {1}, {{56, {play("topo")}}, {166, {hostNext()}}}},
                       {"Erizo", {1}, {{97, {hostNext()}}}},
                       // Last state: the host runs on from its last frame back to its first.
                       {"Ardilla", {1}, {{41, {play("ardilla")}}, {97, {hostPlays()}}}},
                       {"OsoSaluda", {1}, {}},
                       {"ConejoSaluda", {1}, {}},
                       {"HipoSaluda", {1}, {}},
                       {"TopoSaluda", {1}, {}},
                       {"ArdillaSaluda", {1}, {}},
                   },
                   {}};

Register reg{kScene};
}  // namespace
