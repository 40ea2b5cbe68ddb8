// Farm babies dragged to their mothers.
#include "shell/matching/matching.h"

namespace {

using matching::Pair;

// Designated initializers must keep the order in which Game declares its members. The two sound
// members that formitas sets are left out here, so they keep their defaults. A new pair also needs
// its row in the test's own GameCase.
const matching::Game kGame{
    .id = "hijitos",
    .rootSymbol = "Hijitos",
    .pairs =
        {
            Pair{"ternero", "vaca", {857, 50}, {223, 226}},
            Pair{"perrito", "perro", {859, 138}, {170, 455}},
            Pair{"pollito", "gallina", {860, 204}, {405, 478}},
            Pair{"cordero", "oveja", {861, 278}, {344, 290}},
            Pair{"lechon", "chancho", {848, 359}, {652, 453}},
            Pair{"potrillo", "caballo", {861, 451}, {662, 234}},
        },
    .drop = matching::DropTest::pieceBox,
    .snapSeconds = 0.3,
    .returnSeconds = 0.7,
    .placed = matching::Placed::plays,
    .replay = "violeta",
    .offer = matching::Offer::frame2,
    // The other babies keep whatever frame their animation reached.
    .resetFrames = {"ternero"},
    .dismiss = shell::Dismiss::eliminar,
    .hand = "ManoHijitos",
};

// Nothing calls this object by name: constructing it at program start is what registers the game,
// so it must stay below the table it takes.
const matching::Register reg{kGame};

}  // namespace
