#pragma once
// Brings the screen's copy of a page a browser enlarged back to the page's own
// pixels. The browser draws each screen pixel as a blend of the two page pixels
// nearest its middle along each axis, weighted in sixteenths by how near it lies
// (bilinear enlarging). More screen pixels than page pixels: the page is the
// least-squares solution of those blends, found exactly along each axis in turn
// (each axis is a tridiagonal system). The page comes back within a level or two
// of the colours the game drew, whatever it drew, and every reader can then go
// by the rules it has at 96 pixels per inch.
#include "platform/geometry.h"
#include "vision/image.h"
#include "vision/page_scale.h"

namespace corvo {

// Page pixels solved for beyond each side of the rectangle wanted: what lies
// past the screen pixels used still leans on the pixels near the edge, by a
// third or less from one page pixel to the next.
inline constexpr int32_t kUnscaleMargin = 4;

// The screen rectangle (window coordinates) UnscaleToPage reads for `page`: the
// screen pixels of the page rectangle and its margins.
Rect PageUnscaleArea(const PageScale& scale, const Rect& page);

// `screen` holds the screen pixels from window point `screen_origin` on; `page`
// is the inclusive rectangle of page pixels wanted. `out` gets its size (empty
// for an inverted or oversized rectangle). Page pixels no screen pixel of the
// copy shows come back black. At scale one it is a plain crop.
void UnscaleToPage(const Image& screen, Point screen_origin, const PageScale& scale, const Rect& page, Image& out);

// How well enlarging on `scale`'s grid explains the screen along one axis: for
// every row (`across`) or column of `screen`, the page line whose enlargement
// comes closest, and the squared differences of every channel summed over the
// lines. Zero where the screen is flat; on the wrong grid an edge misses by
// levels. For choosing a phase or a scale: not a read.
double EnlargingMisfit(const Image& screen, Point screen_origin, const PageScale& scale, bool across);

}  // namespace corvo
