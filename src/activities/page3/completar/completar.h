#pragma once
// The four pictures to complete: an animal with parts taken off, the parts
// lying beside it in `cosas`, dragged within a fixed area.
#include "stage/geometry.h"

namespace completar {

inline constexpr const char* kPackage = "completar";

// Where a part's registration point may go, in the coordinates of `cosas`:
// the rectangle at (-750, 500), 900 wide and -500 high, that is x from -750
// to 150 and y from 0 to 500. A rectangle of negative height taken as it is
// would have its lower edge above its upper one; it is the same area.
inline constexpr stage::Rect kBounds{-750, 0, 150, 500};

}  // namespace completar
