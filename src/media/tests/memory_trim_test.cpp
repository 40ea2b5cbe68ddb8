// Freed memory goes back to the system once per settled screen, and now and
// then during play that never settles.
#include <gtest/gtest.h>

#include "media/window.h"

namespace {

TEST(MemoryTrim, OncePerSettledScreenAndEveryFewSecondsOfPlay) {
  const double every = media::MemoryTrim::kEveryMs;
  struct Step {
    double ms;
    bool still, due;
  } steps[] = {
      {100, false, false},               // playing from the start
      {every - 1, false, false},         // not yet
      {every, false, true},              // a long game: its turn
      {every + 500, false, false},       //
      {every + 3000, true, true},        // the screen settles
      {every + 3200, true, false},       // once per settling
      {3 * every, true, false},          // a still screen keeps its memory as it is
      {3 * every + 100, false, true},    // play again: long since the last
      {3 * every + 200, false, false},   //
      {3 * every + 3200, true, true},    // settled again
      {4 * every + 3199, false, false},  // play, counted from that settling
      {4 * every + 3200, false, true},
  };
  media::MemoryTrim trim;
  for (const auto& s : steps) EXPECT_EQ(trim.due(s.ms, s.still), s.due) << "at " << s.ms;
}

}  // namespace
