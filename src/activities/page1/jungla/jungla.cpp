// Jungle animals that walk in, do their thing and walk out again.
#include "shell/tapscene/tapscene.h"

namespace {
using namespace tapscene;
using stage::Prop;

// Moves the walker itself, reached through its host, so one helper serves the rows that slide the
// whole clip. At 30 ticks a second 0.7 s is 21 ticks.
Action to(Prop p, double v) {
  return tween("host.animal", {{p, v}}, 0.7);
}

// Walkers enter on frame 2, and each walk out needs its 21 ticks before the host step: the tiger
// leaves on 78, is done by 99 and hands over on 105.
const Scene kScene{
    "jungla",
    "Jungla",
    "todo.botone",
    "todo",
    {"animal"},
    {
        {"Tigre", {1}, {{2, {to(Prop::x, 116)}}, {78, {to(Prop::x, 710)}}, {105, {hostNext()}}}},
        {"Elefante",
         {1},
         {{2, {to(Prop::x, -130)}}, {60, {to(Prop::x, -615)}}, {87, {hostNext()}}}},
        {"Loro", {1}, {{2, {to(Prop::y, -120)}}, {107, {to(Prop::y, -475)}}, {134, {hostNext()}}}},
        {"Gorila", {1}, {{2, {to(Prop::x, 235)}}, {119, {to(Prop::x, 700)}}, {146, {hostNext()}}}},
        {"Cebra", {1}, {{2, {to(Prop::x, -100)}}, {83, {to(Prop::x, -600)}}, {108, {hostNext()}}}},
        {"Jirafa", {1}, {{2, {to(Prop::x, 180)}}, {105, {to(Prop::x, 700)}}, {132, {hostNext()}}}},
        {"Serpiente", {1}, {{2, {tween("animal", {{Prop::x, -1550}}, 5)}}, {148, {hostToFirst()}}}},
    },
    {}};

Register reg{kScene};
}  // namespace
