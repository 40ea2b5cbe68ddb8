// Monkeys climbing, swinging and a troop of three.
#include "shell/tapscene/tapscene.h"

namespace {
using namespace tapscene;
using stage::Prop;

// A move has to end before the host step that follows it. The swing of Mono3 waits 0.5 s and lasts
// 3 s, which is 105 ticks from frame 2 to 107, one frame before its step on 108. Grupo stops on 2
// after starting its three monkeys and has no host step of its own; GrupoMono3 gives it on 96,
// after the last moves, begun on 69, have ended at about 90. Its members are reached through
// parent, not host.
const Scene kScene{
    "monos",
    "Monos",
    "transp",
    "todo",
    {"mono"},
    {
        {"Mono1",
         {1},
         {{2, {tween("host.mono", {{Prop::y, 200}}, 0.7)}},
          {45, {tween("host.mono", {{Prop::y, 795}}, 0.7)}},
          {72, {hostNext()}}}},
        {"Mono2",
         {1},
         {{2, {tween("host.mono", {{Prop::x, 6.5}, {Prop::y, -99}}, 0.7)}},
          {107, {tween("host.mono", {{Prop::y, -480}}, 0.7)}},
          {134, {hostNext()}}}},
        {"Mono3",
         {1},
         {{2,
           {tween("host.mono", {{Prop::x, -630}, {Prop::y, -45}, {Prop::rotation, 35}}, 3, 0.5)}},
          {108, {hostNext()}}}},
        {"Mono4",
         {1},
         {{2, {tween("host.mono", {{Prop::y, -168}}, 0.7)}},
          {44, {tween("host.mono", {{Prop::y, -850}}, 0.7)}},
          {72, {hostNext()}}}},
        {"Mono5", {1}, {{107, {hostNext()}}}},
        {"Mono6", {1}, {{200, {hostNext()}}}},
        {"Mono7", {1}, {{124, {hostNext()}}}},
        {"Grupo", {1, 2}, {{2, {play("mono1"), play("mono2"), play("mono3")}}}},
        {"GrupoMono1",
         {1},
         {{2, {tween("parent.mono1", {{Prop::x, 1176}, {Prop::y, -213}}, 0.7)}},
          {69, {tween("parent.mono1", {{Prop::x, 1176}, {Prop::y, -540}}, 0.7)}}}},
        {"GrupoMono2",
         {1},
         {{2, {tween("parent.mono2", {{Prop::x, 645}, {Prop::y, 51}}, 0.7)}},
          {69, {tween("parent.mono2", {{Prop::x, 350}, {Prop::y, 348}}, 0.7)}}}},
        // The last of the troop steps the scene on (the host is its grandparent).
        {"GrupoMono3",
         {1},
         {{2, {tween("parent.mono3", {{Prop::x, 1254}, {Prop::y, 271}}, 0.7)}},
          {69, {tween("parent.mono3", {{Prop::x, 1995}, {Prop::y, 870}}, 0.7)}},
          {96, {hostNext()}}}},
        // Plays by itself as soon as it is shown.
        {"MonoBebe", {44}, {{2, {play("mono")}}, {26, {play("mono")}}}},
        {"Brazo", {1}, {}},
        {"Mono13", {1}, {{126, {hostToFirst()}}}},
    },
    {}};

// Stays below kScene, because initialisation within a file runs from top to bottom.
Register reg{kScene};
}  // namespace
