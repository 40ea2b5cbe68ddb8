#pragma once
// The colour quiz: five stages of one program. The tables are public so the
// tests can check every stage against them.
#include <string>
#include <vector>

namespace colores {

inline constexpr int kStages = 5;
inline constexpr int kKinds = 4;
inline const char* const kKind[kKinds] = {"car", "tri", "largo", "puntas"};
// The clip inside each figure whose frame is the figure's colour.
inline const char* const kInner[kKinds] = {"caracius", "triangulo", "largo", "puntas"};
// Colour frame of each kind, by random2: 1 red, 2 blue, 3 green, 4 yellow.
inline constexpr int kAssign[4][kKinds] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
// Answer button prefix of each colour frame.
inline const char* const kPrefix[5] = {"", "ro", "az", "ve", "am"};

// The figures of each kind that each stage holds.
inline const std::vector<int> kMembers[kStages][kKinds] = {
    {{1, 4}, {1, 2, 3, 4}, {1, 3, 4, 5}, {2}}, {{1, 3, 5}, {1, 2, 4, 5}, {1, 3}, {1, 2, 3, 4, 5}},
    {{3, 4, 5}, {1, 2, 3}, {2, 5}, {3, 5}},    {{1, 3}, {3, 4}, {2}, {3, 4, 5}},
    {{3, 4, 5}, {3, 4}, {1, 3, 4, 5}, {3, 4}},
};

// The right button for a kind in a stage (1-based) under an assignment.
inline std::string rightButton(int stage, int random2, int kind) {
  return kPrefix[kAssign[random2][kind]] + std::to_string(kMembers[stage - 1][kind].size());
}

}  // namespace colores
