/*
 * Plain search that tries positions row by row from the top and takes the first that MatchesAt
 * accepts; the vector kernels also use MatchesAt to settle their candidates.
 */
#include "vision/first_match.h"
#include "vision/near_pixel.h"

namespace corvo::first_match {

bool MatchesAt(const Image& image, const Image& templ, int32_t x, int32_t y, int64_t budget, int32_t tolerance) {
  const int32_t w = templ.Width();
  int64_t misses = 0;
  for (int32_t j = 0; j < templ.Height(); ++j) {
    const uint8_t* t = templ.Row(j);
    const uint8_t* p = image.Row(y + j) + size_t(x) * 3;
    for (int32_t i = 0; i < w; ++i, t += 3, p += 3) {
      // Only a miss tests the count: with budget 2, two misses pass and the third ends the
      // comparison.
      if (!NearPixel(p, t, tolerance) && ++misses > budget) return false;
    }
  }
  return true;
}

bool Scalar(const Image& image, const Image& templ, int64_t budget, int32_t tolerance, Point& top_left) {
  for (int32_t y = 0; y <= image.Height() - templ.Height(); ++y)
    for (int32_t x = 0; x <= image.Width() - templ.Width(); ++x)
      if (MatchesAt(image, templ, x, y, budget, tolerance)) {
        top_left = {x, y};
        return true;
      }
  return false;
}

}  // namespace corvo::first_match
