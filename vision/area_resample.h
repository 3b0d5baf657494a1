#pragma once
// Brings a copy of screen pixels back to page pixels: each page pixel is the
// average of the screen area its span covers, every screen pixel weighted by
// how much of it lies inside. A flat area keeps its colour exactly; an edge the
// browser smoothed comes back as sharp as the page pixel grid allows.
#include "platform/geometry.h"
#include "vision/image.h"
#include "vision/page_scale.h"

namespace corvo {

// `screen` holds the screen pixels from window point `screen_origin` on; `page`
// is the inclusive rectangle of page pixels wanted. `out` gets its size (empty
// for an inverted or oversized rectangle); screen pixels outside `screen` count
// as black. At scale one it is a plain crop.
void ResampleToPage(const Image& screen, Point screen_origin, const PageScale& scale, const Rect& page, Image& out);

}  // namespace corvo
