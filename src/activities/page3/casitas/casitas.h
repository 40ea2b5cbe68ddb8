#pragma once
// Taking little animals home: seven scenes of three houses, played in a cycle.
#include <array>

namespace casitas {

inline constexpr int kScenes = 7;
inline constexpr int kAnimals = 3;
inline constexpr int kCycle = kScenes * kAnimals;  // right drops in one round

struct Snap {
  double x, y, scale;  // in `contenedor` coordinates
};

// Where each animal waits, the same in every scene.
inline constexpr std::array<Snap, kAnimals> kStart{{{180, 430, 1}, {480, 430, 1}, {775, 430, 1}}};

// Where animal1..3 settle, by scene.
inline constexpr Snap kDonde[kScenes][kAnimals] = {
    {{772, 132, 0.55}, {147, 184, 0.67}, {480, 100, 0.57}},
    {{400, 174, 0.78}, {206, 210, 0.47}, {815, 180, 0.29}},
    {{770, 90, 0.37}, {218, 195, 0.54}, {480, 125, 0.55}},
    {{784, 125, 0.85}, {480, 150, 0.78}, {140, 180, 0.75}},
    {{462, 100, 0.73}, {187, 210, 0.9}, {775, 180, 0.7}},
    {{447, 150, 0.9}, {768, 135, 0.9}, {192, 200, 0.9}},
    {{436, 155, 0.66}, {772, 118, 0.75}, {190, 210, 0.53}},
};

// The snap row for a count of placed animals (after the drop is counted):
// 1..3 is scene 1, 4..6 scene 2, ... 19 or more scene 7.
inline const Snap* donde(int numTotal) {
  int row = numTotal <= 0 ? 0 : (numTotal - 1) / kAnimals;
  if (row >= kScenes) row = kScenes - 1;
  return kDonde[row];
}

}  // namespace casitas

namespace stage {
class Clip;
}

namespace casitas {

struct Counters {
  int siguiente = 0;  // animals home in the scene shown
  int numTotal = 0;   // animals home since scene 1 of this round
};
// The counters of a running `casitas` root (zeros for any other clip).
Counters counters(stage::Clip& root);

}  // namespace casitas
