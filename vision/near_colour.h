#pragma once
// Which pixels of a 24-bit row lie within tolerance of one colour in each of
// blue, green and red: 16 pixels at a time where the processor has the vector
// unit for it, one by one otherwise (and always for the last few).
#include <cstddef>
#include <cstdint>

#include "platform/colour.h"
#include "vision/near_pixel.h"
#include "vision/pixel_bounds.h"

namespace corvo {

class NearColour {
 public:
  // `vector` false keeps to the one-by-one loop: the reference the vector path is tested against.
  NearColour(Colour colour, int32_t tolerance, bool vector = true);

  // Bit i set when pixel i of the `count` (at most 64) at `pixels` is near.
  uint64_t Bits(const uint8_t* pixels, int32_t count) const;
  // How many of the `count` pixels are near.
  int64_t Count(const uint8_t* pixels, int64_t count) const;
  // The same over `rows` rows, row k at `first` + k * `step` bytes: Bits into out[k], and the count of them all.
  void RowBits(const uint8_t* first, ptrdiff_t step, int32_t rows, int32_t count, uint64_t* out) const;
  int64_t RowsCount(const uint8_t* first, ptrdiff_t step, int32_t rows, int64_t count) const;

  bool Near(const uint8_t* p) const { return NearPixel(p, want_.bgr, tolerance_); }

 private:
  PixelBytes want_;
  int32_t tolerance_;
  bool vector_;
  PixelBounds bounds_;
};

}  // namespace corvo
