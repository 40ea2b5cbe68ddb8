#pragma once
// The night forest's tables, open to its tests.
#include <string>
#include <vector>

#include "stage/geometry.h"
#include "stage/symbol.h"

namespace nocturnos {

// An eye of the root moved by an animal clip on one of its frames; 0 seconds
// sets it at once, otherwise a tween with the default ease.
struct EyeMove {
  int frame;
  const char* eye;
  stage::Prop prop;
  double to;
  double seconds;
};

// The scripts of one animal symbol: its stop frames and its eye moves.
struct AnimalScripts {
  const char* symbol;
  std::vector<int> stops;
  std::vector<EyeMove> moves;
};
const std::vector<AnimalScripts>& animalScripts();

// A hover area, the animal it wakes and the sound of its waking.
struct Hover {
  const char* area;
  const char* animal;
  const char* sound;
};
const std::vector<Hover>& hovers();

// Degrees an eye turns to look at the pointer; 0 looks right, 90 down.
double eyeAngle(stage::Point eye, stage::Point pointer);

}  // namespace nocturnos
