// Things that fly, from morning to dusk and back.
#include "shell/tapscene/tapscene.h"

namespace {
using namespace tapscene;

// Each clip row lists the frames where the clip rests, then the frames that trigger actions. A tap
// on Paloma, for example, plays it from 1 until frame 92 moves the host on. Mariposa moves the
// host at 90 and rests there, so the next tap plays on to 180, which returns the host to its first
// frame. The last list belongs to the host: frames 11 and 15 each play the sky to its next stop.
const Scene kScene{"voladores",
                   "Voladores",
                   "transp",
                   "todo",
                   {"volador"},
                   {
                       // Spans the last two states: rests on a flower while the sun comes up.
                       {"Mariposa", {1, 90}, {{90, {hostNext()}}, {180, {hostToFirst()}}}},
                       {"Paloma", {1}, {{92, {hostNext()}}}},
                       {"Abeja", {1}, {{65, {hostNext()}}}},
                       {"Loro", {1}, {{91, {hostNext()}}}},
                       {"Pato", {1}, {{71, {hostNext()}}}},
                       {"Flamenco", {1}, {{114, {hostNext()}}}},
                       {"Cisne", {1}, {{95, {hostNext()}}}},
                       {"Buho", {1}, {{111, {hostNext()}}}},
                       {"Aguila", {1}, {{31, {play("aguila")}}, {98, {hostNext()}}}},
                       {"Nido", {1}, {{2, {hostNext()}}}},
                       {"Murcielago", {1}, {{58, {hostNext()}}}},
                       {"Pajaro", {1}, {{61, {hostNext()}}}},
                       {"Mosca", {1}, {{63, {hostNext()}}}},
                       {"AguilaVuelo", {1}, {}},
                       {"Cielo", {1, 30}, {}},
                   },
                   {{11, {play("cielo")}}, {15, {play("cielo")}}}};

// Registration happens while static objects are set up, in order of definition, so kScene has to
// stay above this line.
Register reg{kScene};
}  // namespace
