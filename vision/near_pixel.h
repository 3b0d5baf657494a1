#pragma once
// The tolerant pixel test every colour search shares: a pixel is near a colour
// when each of its blue, green and red differs from the colour's by at most
// the tolerance. A negative tolerance matches nothing and 255 or more matches
// everything. The vector kernels (pixel_bounds.h, first_match_x86.cpp) and the
// colour planes of the fuzzy search hold the same rule in other forms and are
// tested against this one.
#include <cstdint>
#include <cstdlib>

#include "platform/colour.h"

namespace corvo {

// One channel of the test.
inline bool NearChannel(int32_t value, int32_t wanted, int32_t tolerance) {
  return std::abs(value - wanted) <= tolerance;
}

// Blue, green, red in storage order at `p` and `want`; the first channel that is off decides.
inline bool NearPixel(const uint8_t* p, const uint8_t* want, int32_t tolerance) {
  return NearChannel(p[0], want[0], tolerance) && NearChannel(p[1], want[1], tolerance) &&
         NearChannel(p[2], want[2], tolerance);
}

// The colour's channels in storage order, for NearPixel.
struct PixelBytes {
  uint8_t bgr[3];
};
constexpr PixelBytes BytesOf(Colour c) { return {{BlueOf(c), GreenOf(c), RedOf(c)}}; }

// Colours as an indexed picture's palette gives them.
inline bool NearPixel(Colour c, Colour want, int32_t tolerance) {
  return NearPixel(BytesOf(c).bgr, BytesOf(want).bgr, tolerance);
}

}  // namespace corvo
