/*
 * Reduces a rectangle of a 24-bit picture to one 64-bit word per row, with set bits marking ink.
 * Columns and rows off the picture count as black pixels, so they are ink only when black lies
 * near the ink colour.
 */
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
  out.rows.resize(size_t(r.Height()));
  const uint64_t all = out.width == 64 ? ~uint64_t(0) : (uint64_t(1) << out.width) - 1;
  // The part of the rectangle inside the picture, in rectangle columns.
  const int64_t first = std::max<int64_t>(0, -int64_t(r.left));
  const int64_t last = std::min<int64_t>(out.width - 1, int64_t(picture.Width()) - 1 - r.left);
  uint64_t inside = 0;
  // With left -2 and width 5 on a wide picture, first is 2, last is 4 and inside becomes 28.
  for (int64_t i = first; i <= last; ++i) inside |= uint64_t(1) << i;
  // Rows off the picture are all black; the ones on it are read in one call.
  const uint64_t off_picture = black_is_ink ? all : 0;
  std::fill(out.rows.begin(), out.rows.end(), off_picture);
  const int64_t top = std::max<int64_t>(r.top, 0), bottom = std::min<int64_t>(r.bottom, int64_t(picture.Height()) - 1);
  if (top <= bottom && first <= last) {
    uint64_t* rows = out.rows.data() + (top - r.top);
    // Stored rows run bottom first, so stepping down the picture means going back by one stride.
    near.RowBits(picture.Row(int32_t(top)) + size_t(r.left + first) * 3, -ptrdiff_t(picture.Stride()),
                 int32_t(bottom - top + 1), int32_t(last - first + 1), rows);
    const uint64_t beside = black_is_ink ? all & ~inside : 0;
    // Bit 0 from RowBits stands for column first; the shift puts it in place before the outside
    // columns are added.
    for (int64_t j = 0; j <= bottom - top; ++j) rows[j] = (rows[j] << first) | beside;
  }
  return true;
}

}  // namespace corvo
