/*
 * Copies a rectangle's rows into one buffer without the picture's row padding, and later compares
 * another picture with that buffer row by row. Take fills the buffer and SameAs reads it; both ask
 * Fits first, so no row is read outside the picture.
 */
#include "vision/rect_pixels.h"

#include <cstring>

namespace corvo {

// Right and bottom are inclusive, so on a picture 10 pixels wide right may be at most 9.
bool RectPixels::Fits(const Image& picture, const Rect& r) {
  return picture.BitsPerPixel() == 24 && r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
         r.right < picture.Width() && r.bottom < picture.Height();
}

bool RectPixels::SameAs(const Image& picture, const Rect& r) const {
  if (!kept_ || !(r == rect_) || !Fits(picture, r)) return false;
  const size_t row_bytes = size_t(r.Width()) * 3;
  const uint8_t* kept = bytes_.data();
  for (int32_t y = r.top; y <= r.bottom; ++y, kept += row_bytes)
    if (std::memcmp(picture.Row(y) + size_t(r.left) * 3, kept, row_bytes) != 0) return false;
  return true;
}

void RectPixels::Take(const Image& picture, const Rect& r) {
  kept_ = Fits(picture, r);
  if (!kept_) return;
  rect_ = r;
  const size_t row_bytes = size_t(r.Width()) * 3;
  bytes_.resize(row_bytes * size_t(r.Height()));
  uint8_t* to = bytes_.data();
  for (int32_t y = r.top; y <= r.bottom; ++y, to += row_bytes)
    std::memcpy(to, picture.Row(y) + size_t(r.left) * 3, row_bytes);
}

}  // namespace corvo
