#pragma once
// A rectangle of a picture reduced to ink bits without copying it: bit x of
// row y is set where the pixel lies within tolerance of the ink colour in
// every channel. Pixels outside the picture count as black, as a copy of the
// rectangle would have them. Only rectangles up to 64 columns wide.
#include <cstdint>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo {

struct InkRows {
  int32_t width = 0;
  std::vector<uint64_t> rows;
  // Columns where some row has ink.
  uint64_t Columns() const {
    uint64_t any = 0;
    for (uint64_t r : rows) any |= r;
    return any;
  }
};

constexpr int32_t kMaxInkRowsWidth = 64;

// False (and `out` left alone) for an indexed picture, an inverted rectangle,
// one wider than 64 columns or taller than a picture may be.
bool InkRowsOf(const Image& picture, const Rect& r, Colour ink, int32_t tolerance, InkRows& out);

}  // namespace corvo
