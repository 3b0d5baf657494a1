#include "vision/template_search.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vision/first_match.h"
#include "vision/first_match_plan.h"
#include "vision/near_colour.h"
#include "vision/near_pixel.h"

namespace corvo {
namespace {

// Indexed pictures compare the colours their palettes give, exactly, and the first mismatch rejects.
bool MatchesAtIndexed(const Image& image, const Image& templ, int32_t x, int32_t y) {
  for (int32_t j = 0; j < templ.Height(); ++j)
    for (int32_t i = 0; i < templ.Width(); ++i)
      if (image.GetPixel(x + i, y + j) != templ.GetPixel(i, j)) return false;
  return true;
}

// The first position, top row of positions first and left to right, whose mismatches stay within the budget.
bool Search(const Image& image, const Image& templ, Point& out, int64_t budget, int32_t tolerance) {
  if (templ.Empty() || image.Empty()) return false;
  const int32_t w = templ.Width();
  const int32_t h = templ.Height();
  if (w > image.Width() || h > image.Height()) return false;
  Point at;
  bool hit = false;
  if (image.IsIndexed() || templ.IsIndexed()) {
    for (int32_t y = 0; y <= image.Height() - h && !hit; ++y)
      for (int32_t x = 0; x <= image.Width() - w && !hit; ++x)
        if (MatchesAtIndexed(image, templ, x, y)) hit = true, at = {x, y};
  } else {
    hit = first_match::Search(first_match::BestKernel(), image, templ, budget, tolerance, at);
  }
  if (hit) out = {at.x + w / 2, at.y + h / 2};
  return hit;
}

// Colour of the pixel for the colour-point scan: tolerant on 24-bit images, exact on indexed ones.
inline bool PixelIs(const Image& image, int32_t x, int32_t y, Colour colour, int32_t tolerance) {
  if (image.IsIndexed()) return image.GetPixel(x, y) == colour;
  return NearPixel(image.Row(y) + size_t(x) * 3, BytesOf(colour).bgr, tolerance);
}

// The product is rounded to single precision before its integer part is taken: 15 % of 23 x 23 gives 79.
int64_t MismatchBudget(const Image& templ, int32_t percent) {
  const double product = double(percent) / 100.0 * (double(templ.Width()) * double(templ.Height()));
  return std::max<int64_t>(0, int64_t(std::trunc(float(product))));
}

}  // namespace

int64_t TemplateDifference(const Image& image, const Image& templ, Point at) {
  int64_t sum = 0;
  for (int32_t j = 0; j < templ.Height(); ++j) {
    const uint8_t* p = image.Row(at.y + j) + size_t(at.x) * 3;
    const uint8_t* t = templ.Row(j);
    for (int32_t i = 0; i < templ.Width() * 3; ++i) sum += std::abs(int32_t(p[i]) - int32_t(t[i]));
  }
  return sum;
}

bool FindTemplate(const Image& image, const Image& templ, Point& out, int32_t tolerance) {
  return Search(image, templ, out, 0, tolerance);
}

bool FindTemplateFuzzy(const Image& image, const Image& templ, Point& out, int32_t percent, int32_t tolerance) {
  return Search(image, templ, out, MismatchBudget(templ, percent), tolerance);
}

bool FindColourPoint(const Image& image, Colour colour, Point& out, int32_t left, int32_t top, int32_t right,
                     int32_t bottom, int mode, int direction, bool inclusive, int32_t tolerance) {
  const int64_t w = image.Width();
  const int64_t h = image.Height();
  // A negative start lies outside the picture as surely as one past its edge.
  if (left < 0 || top < 0 || left >= w || top >= h) return false;
  const int64_t end_x = std::min<int64_t>(int64_t(right) + (inclusive ? 1 : 0), w);
  const int64_t end_y = std::min<int64_t>(int64_t(bottom) + (inclusive ? 1 : 0), h);
  out = {-1, -1};

  if (mode == 0 && (direction == 0 || direction == 1)) {
    // Left-most (or right-most) pixel; the strict comparison keeps the highest row among equals.
    for (int32_t y = top; y < end_y; ++y) {
      if (direction == 0) {
        const int64_t limit = out.x < 0 ? end_x : out.x;
        for (int32_t x = left; x < limit; ++x)
          if (PixelIs(image, x, y, colour, tolerance)) {
            out = {x, y};
            break;
          }
      } else {
        const int64_t limit = out.x < 0 ? int64_t(left) - 1 : out.x;
        for (int64_t x = end_x - 1; x > limit; --x)
          if (PixelIs(image, int32_t(x), y, colour, tolerance)) {
            out = {int32_t(x), y};
            break;
          }
      }
    }
  } else if (mode == 1 && (direction == 0 || direction == 1)) {
    // The first row from the top (or from the bottom) that holds the colour, its left-most pixel.
    const int64_t rows = end_y - top;
    for (int64_t k = 0; k < rows && out.x < 0; ++k) {
      const int32_t y = int32_t(direction == 0 ? top + k : end_y - 1 - k);
      for (int32_t x = left; x < end_x; ++x)
        if (PixelIs(image, x, y, colour, tolerance)) {
          out = {x, y};
          break;
        }
    }
  }
  return out.x != -1;
}

int64_t CountColour(const Image& image, Colour colour, int32_t tolerance) {
  int64_t count = 0;
  if (image.IsIndexed()) {
    for (int32_t y = 0; y < image.Height(); ++y)
      for (int32_t x = 0; x < image.Width(); ++x)
        if (NearPixel(image.GetPixel(x, y), colour, tolerance)) ++count;
    return count;
  }
  const PixelBytes want = BytesOf(colour);
  for (int32_t y = 0; y < image.Height(); ++y) {
    const uint8_t* p = image.Row(y);
    for (int32_t x = 0; x < image.Width(); ++x, p += 3)
      if (NearPixel(p, want.bgr, tolerance)) ++count;
  }
  return count;
}

int64_t CountColourInRect(const Image& image, const Rect& r, Colour colour, int32_t tolerance) {
  // Rectangles a copy would refuse count nothing, as the empty copy would.
  if (r.Width() < 1 || r.Height() < 1 || r.Width() > Image::kMaxSide || r.Height() > Image::kMaxSide ||
      size_t(Image::StrideFor(int32_t(r.Width()), 24)) * size_t(r.Height()) > Image::kMaxBytes)
    return 0;
  if (image.IsIndexed()) return CountColour(image.Crop(r), colour, tolerance);
  const int64_t x0 = std::max<int64_t>(r.left, 0), x1 = std::min<int64_t>(r.right, int64_t(image.Width()) - 1);
  const int64_t y0 = std::max<int64_t>(r.top, 0), y1 = std::min<int64_t>(r.bottom, int64_t(image.Height()) - 1);
  int64_t count = 0, inside = 0;
  if (x0 <= x1 && y0 <= y1) {
    inside = (x1 - x0 + 1) * (y1 - y0 + 1);
    const NearColour near(colour, tolerance);
    count = near.RowsCount(image.Row(int32_t(y0)) + size_t(x0) * 3, -ptrdiff_t(image.Stride()), int32_t(y1 - y0 + 1),
                           x1 - x0 + 1);
  }
  if (NearPixel(Rgb(0, 0, 0), colour, tolerance)) count += r.Width() * r.Height() - inside;
  return count;
}

}  // namespace corvo
