#pragma once
// Where the page pixel grid lies on the screen. A browser puts the page at
// whole screen pixels, but a page pixel at 150 % spans one and a half of them,
// so the grid may start at any of the phases whole pixels reach within one span
// of the window's edge (0, 0.5 and 1 at 150 %). Read on the wrong phase, every
// edge of the page is smeared over two page pixels.
#include "platform/geometry.h"
#include "vision/image.h"
#include "vision/page_scale.h"

namespace corvo {

// The phase the browser drew at: of the phases whole screen pixels reach, the
// one on which the page pixels of `page` (a rectangle under `scale`'s phase),
// brought back from `screen` (screen pixels from window point `screen_origin`,
// PagePhaseFitArea's rectangle), are sharpest. Read on a wrong phase an edge is
// smeared over two page pixels, and the squares of its steps add up to half.
// Each axis on its own; of equal sharpness `scale`'s own phase stays. Returns
// `scale` with that phase.
PageScale FitPagePhase(const Image& screen, Point screen_origin, const PageScale& scale, const Rect& page);

// The screen rectangle (window coordinates) FitPagePhase needs for `page` at any phase.
Rect PagePhaseFitArea(const PageScale& scale, const Rect& page);

}  // namespace corvo
