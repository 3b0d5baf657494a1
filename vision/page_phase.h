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

// The phase under a template found at `found` (its top-left page pixel under
// `scale`'s phase): at every phase a browser can draw at, `screen` (screen
// pixels from window point `screen_origin`, PagePhaseFitArea's rectangle) is
// brought back to page pixels and the template laid on it within two page
// pixels of its place; the phase of the least summed difference wins, `scale`'s
// own unless another is clearly better. Returns `scale` with that phase.
PageScale FitPagePhase(const Image& screen, Point screen_origin, const PageScale& scale, const Image& templ,
                       Point found);

// The screen rectangle (window coordinates) FitPagePhase needs around a
// template of `size` found at `found`.
Rect PagePhaseFitArea(const PageScale& scale, Point found, Point size);

}  // namespace corvo
