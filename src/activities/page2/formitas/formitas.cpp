// Animals dragged onto their dark outlines.
#include "shell/matching/matching.h"

namespace {

using matching::Pair;

// Each pair gives the dragged animal, its outline, then a point for each in the same order.
// Placing an animal shows its frame 2, so resetFrames has to list all six. The suite's GameCase
// repeats these values by hand; change both together.
const matching::Game kGame{
    .id = "formitas",
    .rootSymbol = "Formitas",
    .pairs =
        {
            Pair{"chancho1", "chancho2", {160, 144}, {857, 268}},
            Pair{"vaca1", "vaca2", {336, 135}, {600, 447}},
            Pair{"elefante1", "elefante2", {118, 311}, {835, 448}},
            Pair{"perro1", "perro2", {336, 298}, {594, 90}},
            Pair{"gato1", "gato2", {122, 465}, {843, 105}},
            Pair{"lobo1", "lobo2", {346, 450}, {617, 264}},
        },
    .drop = matching::DropTest::hitMarker,
    .snapSeconds = 0.1,
    .returnSeconds = 0.5,
    .placed = matching::Placed::showsFrame2,
    .snapSound = "Clac",
    .completeSound = "Bien",
    .replay = "btndenuevo",
    .offer = matching::Offer::fadeIn,
    .resetFrames = {"chancho1", "vaca1", "elefante1", "perro1", "gato1", "lobo1"},
    .dismiss = shell::Dismiss::both,
    .hand = "ManoFormitas",
};

// Runs during static initialization, after kGame because it stands below it; moved above, it would
// receive a table not yet constructed.
const matching::Register reg{kGame};

}  // namespace
