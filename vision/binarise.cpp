/*
 * Works on its own copy of the source and moves it into `out` only at the end; indexed pictures
 * are read and written as colours, 24-bit ones directly in their row bytes.
 */
#include "vision/binarise.h"

#include "vision/near_pixel.h"

namespace corvo {

bool Binarise(const Image& source, Colour ink, Colour background, Image& out, int32_t tolerance) {
  Image result = source;
  int64_t count = 0;
  if (result.IsIndexed()) {
    for (int32_t y = 0; y < result.Height(); ++y)
      for (int32_t x = 0; x < result.Width(); ++x) {
        const Colour c = result.GetPixel(x, y);
        const bool is_ink = NearPixel(c, ink, tolerance);
        count += is_ink;
        result.SetPixel(x, y, is_ink ? ink : background);
      }
  } else {
    // Pixels lie in memory as blue, green, red; both colours take that order so they can be
    // compared and copied byte by byte.
    const uint8_t want[3] = {BlueOf(ink), GreenOf(ink), RedOf(ink)};
    const uint8_t back[3] = {BlueOf(background), GreenOf(background), RedOf(background)};
    for (int32_t y = 0; y < result.Height(); ++y) {
      uint8_t* p = result.Row(y);
      for (int32_t x = 0; x < result.Width(); ++x, p += 3) {
        const bool is_ink = NearPixel(p, want, tolerance);
        count += is_ink;
        const uint8_t* to = is_ink ? want : back;
        p[0] = to[0];
        p[1] = to[1];
        p[2] = to[2];
      }
    }
  }
  out = std::move(result);
  return count > 0;
}

}  // namespace corvo
