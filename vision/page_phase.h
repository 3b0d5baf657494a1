#pragma once
// Where the page pixel grid lies on the screen. A browser puts the page at
// whole screen pixels, but a page pixel at 150 % spans one and a half of them,
// so the grid may start anywhere within one span of the window's edge. Read on
// the wrong phase, every edge of the page is smeared over two page pixels; on
// the right one, each edge is as steep as the smoothing left it.
#include "platform/geometry.h"
#include "vision/image.h"
#include "vision/page_scale.h"

namespace corvo {

// The phase under a rectangle of page pixels that holds edges (around an anchor
// just found): every phase a quarter of a screen pixel apart resamples `screen`
// (screen pixels from window point `screen_origin`, PagePhaseFitArea of the
// rectangle), and the one whose steps between neighbouring page pixels are the
// steepest (summed squares, across for the phase across, down for the phase
// down) wins; `scale`'s own phase wins a tie. Returns `scale` with that phase.
PageScale FitPagePhase(const Image& screen, Point screen_origin, const PageScale& scale, const Rect& page);

// The screen rectangle (window coordinates) FitPagePhase needs for `page` under `scale`.
Rect PagePhaseFitArea(const PageScale& scale, const Rect& page);

}  // namespace corvo
