#pragma once
// Backgrounds of the window and of the page: noise, gradients, stripes,
// checks or one flat colour, all kept clear of the colours the readers test.
#include "tests/other_art/canvas.h"
#include "tests/other_art/other_art.h"

namespace corvo::other_art {

void PaintBackdrop(Canvas& canvas, const Rect& area, Backdrop kind, Colour a, Colour b, uint64_t seed);

}  // namespace corvo::other_art
