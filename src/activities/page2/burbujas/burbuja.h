#pragma once
// The bubble sub-movie's tables, shared with its tests.

namespace burbujas {

inline constexpr const char* kModule = "archivos/burbuja";
inline constexpr const char* kRoot = "Burbuja";     // the sub-movie's root symbol
inline constexpr const char* kClass = "burbujas1";  // a clip with the root's random rule

// The bubble clip `buho` on each frame of the root, and the frame its pop
// animation stops on (four kinds of pop).
struct Kind {
  const char* symbol;
  int last;
};
inline constexpr Kind kKinds[6] = {{"Buho1", 41}, {"Buho2", 50}, {"Buho3", 54},
                                   {"Buho4", 55}, {"Buho5", 50}, {"Buho6", 54}};

}  // namespace burbujas
