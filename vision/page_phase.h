#pragma once
// Where the page pixel grid lies on the screen. A browser puts the page at
// whole screen pixels, but a page pixel at 150 % spans one and a half of them,
// so the grid may start at any of the phases whole pixels reach within one span
// of the window's edge (0, 0.5 and 1 at 150 %). Brought back on the wrong
// phase, every edge of the page comes back wrong.
#include "platform/geometry.h"
#include "vision/image.h"
#include "vision/page_scale.h"

namespace corvo {

// The phase the browser drew at: of the phases whole screen pixels reach, the
// one on which enlarging explains `screen` (screen pixels from window point
// `screen_origin`) best. On a wrong phase an edge of the page cannot be made
// from blends of page pixels. Returns `scale` with that phase.
PageScale FitPagePhase(const Image& screen, Point screen_origin, const PageScale& scale);

// The screen rectangle (window coordinates) FitPagePhase needs for `page` at any phase.
Rect PagePhaseFitArea(const PageScale& scale, const Rect& page);

}  // namespace corvo
