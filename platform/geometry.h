#pragma once
// Points and rectangles in pixels. Rectangles are inclusive on all four sides:
// (left, top, right, bottom) covers (right - left + 1) x (bottom - top + 1) pixels.
#include <cstdint>

namespace corvo {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  // Widths in 64 bits so that absurd rectangles cannot overflow.
  int64_t Width() const { return int64_t(right) - left + 1; }
  int64_t Height() const { return int64_t(bottom) - top + 1; }
  bool Contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace corvo
