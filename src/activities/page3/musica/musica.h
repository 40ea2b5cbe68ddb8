#pragma once
// The owl band: six tracks run together from the start, silent; a tap on an
// owl makes its track heard (or silent again) without moving it in time.
#include <string>

namespace musica {

inline constexpr int kOwls = 6;
// Ticks per beat of the tracks (100 bpm at 30 ticks a second), and the
// length of an owl's playing loop in ticks (two beats).
inline constexpr int kBeatTicks = 18;
inline constexpr int kLoopTicks = 2 * kBeatTicks;

// Frame of the player clip that shows the beat at a track position.
int playerFrame(double positionMs);

}  // namespace musica
