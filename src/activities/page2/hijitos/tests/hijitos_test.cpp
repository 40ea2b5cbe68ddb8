// The game as a player sees it, written apart from the room's own table, run
// through the matching program's shared suite.
#include "shell/matching/tests/matching_suite.h"

namespace {

const GameCase kGame = {"hijitos",
                        {{"ternero", "vaca", {857, 50}, {223, 226}},
                         {"perrito", "perro", {859, 138}, {170, 455}},
                         {"pollito", "gallina", {860, 204}, {405, 478}},
                         {"cordero", "oveja", {861, 278}, {344, 290}},
                         {"lechon", "chancho", {848, 359}, {652, 453}},
                         {"potrillo", "caballo", {861, 451}, {662, 234}}},
                        false,
                        0.3,
                        0.7,
                        false,
                        "violeta",
                        false,
                        {"ternero"},
                        false};

INSTANTIATE_TEST_SUITE_P(Hijitos, MatchingGame, ::testing::Values(kGame), gameName);

}  // namespace
