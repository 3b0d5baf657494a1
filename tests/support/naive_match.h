#pragma once
// The plain oracle of template search, written apart from the searches it
// judges: every position in scan order, every pixel through GetPixel, each
// channel compared on its own.
#include <cstdint>
#include <cstdlib>

#include "vision/image.h"

namespace corvo::testing {

// Whether the template laid with its top-left at (x, y) misses at most `budget` pixels.
inline bool NaiveMatchesAt(const Image& img, const Image& templ, int32_t x, int32_t y, int64_t budget,
                           int32_t tolerance) {
  if (x < 0 || y < 0 || int64_t(x) + templ.Width() > img.Width() || int64_t(y) + templ.Height() > img.Height())
    return false;
  int64_t misses = 0;
  for (int32_t j = 0; j < templ.Height(); ++j)
    for (int32_t i = 0; i < templ.Width(); ++i) {
      const Colour a = img.GetPixel(x + i, y + j);
      const Colour b = templ.GetPixel(i, j);
      const bool same = std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
                        std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
      if (!same && ++misses > budget) return false;
    }
  return true;
}

// The first position within the budget; `out` is the centre of the match there.
inline bool NaiveFind(const Image& img, const Image& templ, Point& out, int64_t budget, int32_t tolerance) {
  for (int32_t y = 0; y + templ.Height() <= img.Height(); ++y)
    for (int32_t x = 0; x + templ.Width() <= img.Width(); ++x)
      if (NaiveMatchesAt(img, templ, x, y, budget, tolerance)) {
        out = {x + templ.Width() / 2, y + templ.Height() / 2};
        return true;
      }
  return false;
}

}  // namespace corvo::testing
