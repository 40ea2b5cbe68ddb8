/*
 * Checks the stops of all seven frogs in one full round.
 */
#include "shell/tapscene/tests/scene_testing.h"

namespace {
using namespace tapscene::testing;

TEST(Sapitos, TableMatchesArt) {
  expectTableMatchesArt("sapitos");
}

TEST(Sapitos, SevenFrogsStepByStep) {
  // Eighteen taps, the sum of the stops: 4, 2, 1, 1, 4, 3 and 3. The start on frame 1 is not
  // listed, and the last pair is the return to it.
  expectCycle("sapitos", "rana",
              {{1, 49},
               {1, 94},
               {1, 140},
               {2, 1},
               {2, 70},
               {3, 1},
               {4, 1},
               {5, 1},
               {5, 70},
               {5, 104},
               {5, 141},
               {6, 1},
               {6, 49},
               {6, 145},
               {7, 1},
               {7, 38},
               {7, 206},
               {1, 1}});
}
}  // namespace
