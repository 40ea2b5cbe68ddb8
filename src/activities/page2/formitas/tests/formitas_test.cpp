// The game as a player sees it, written apart from the room's own table, run
// through the matching program's shared suite.
#include "shell/matching/tests/matching_suite.h"

namespace {

const GameCase kGame = {"formitas",
                        {{"chancho1", "chancho2", {160, 144}, {857, 268}},
                         {"vaca1", "vaca2", {336, 135}, {600, 447}},
                         {"elefante1", "elefante2", {118, 311}, {835, 448}},
                         {"perro1", "perro2", {336, 298}, {594, 90}},
                         {"gato1", "gato2", {122, 465}, {843, 105}},
                         {"lobo1", "lobo2", {346, 450}, {617, 264}}},
                        true,
                        0.1,
                        0.5,
                        true,
                        "btndenuevo",
                        true,
                        {"chancho1", "vaca1", "elefante1", "perro1", "gato1", "lobo1"},
                        true};

INSTANTIATE_TEST_SUITE_P(Formitas, MatchingGame, ::testing::Values(kGame), gameName);

}  // namespace
