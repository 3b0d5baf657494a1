#pragma once
// Where a dialog opens over the program: centred on its owner, and wholly on
// the owner's monitor. The window code reads the rectangles and moves it there.
#include "platform/geometry.h"

namespace corvo {

// The top-left corner for a dialog of `size` (width, height) centred on `owner`
// (its window rectangle), then moved onto `work_area` (the work area of the
// owner's monitor). A dialog larger than the work area keeps its top-left on it,
// so its title bar can still be taken hold of.
Point DialogTopLeft(const PlatformRect& owner, Point size, const PlatformRect& work_area);

}  // namespace corvo
