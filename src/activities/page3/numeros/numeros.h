#pragma once
// The number quiz: eleven stages of one program, played in a ring.

namespace numeros {

inline constexpr int kStages = 11;

struct StageInfo {
  int frames;  // question frames n; the draw is 0 .. n - 1
  int d;       // frame f asks for the number f + d
};

inline constexpr StageInfo kTable[kStages] = {{5, 5},  {4, 4}, {5, 4},  {4, 0},  {4, 4}, {5, 5},
                                              {10, 0}, {4, 0}, {10, 0}, {10, 0}, {8, 0}};

inline int nextStage(int stage) {
  return stage % kStages + 1;
}
inline int answer(int stage, int frame) {
  return frame + kTable[stage - 1].d;
}

}  // namespace numeros
