#include "vision/ink_rows.h"

#include <algorithm>
#include <cstdlib>

#include "vision/near_colour.h"

namespace corvo {

bool InkRowsOf(const Image& picture, const Rect& r, Colour ink, int32_t tolerance, InkRows& out) {
  if (picture.IsIndexed() || picture.Empty()) return false;
  if (r.Width() < 1 || r.Height() < 1 || r.Width() > kMaxInkRowsWidth || r.Height() > Image::kMaxSide) return false;
  const NearColour near(ink, tolerance);
  static const uint8_t kBlack[3] = {0, 0, 0};
  const bool black_is_ink = near.Near(kBlack);
  out.width = int32_t(r.Width());
  out.rows.assign(size_t(r.Height()), 0);
  const uint64_t all = out.width == 64 ? ~uint64_t(0) : (uint64_t(1) << out.width) - 1;
  // The part of the rectangle inside the picture, in rectangle columns.
  const int64_t first = std::max<int64_t>(0, -int64_t(r.left));
  const int64_t last = std::min<int64_t>(out.width - 1, int64_t(picture.Width()) - 1 - r.left);
  uint64_t inside = 0;
  for (int64_t i = first; i <= last; ++i) inside |= uint64_t(1) << i;
  for (int64_t j = 0; j < r.Height(); ++j) {
    const int64_t y = int64_t(r.top) + j;
    uint64_t bits = 0;
    if (y >= 0 && y < picture.Height()) {
      if (first <= last)
        bits = near.Bits(picture.Row(int32_t(y)) + size_t(r.left + first) * 3, int32_t(last - first + 1)) << first;
      if (black_is_ink) bits |= all & ~inside;
    } else if (black_is_ink) {
      bits = all;
    }
    out.rows[size_t(j)] = bits;
  }
  return true;
}

}  // namespace corvo
