#pragma once
// Points and rectangles in pixels. Rect is inclusive on all four sides:
// (left, top, right, bottom) covers (right - left + 1) x (bottom - top + 1) pixels.
// PlatformRect is the platform's own rectangle for windows and screens, whose
// right and bottom lie one past the last pixel. They are separate types so that
// neither passes for the other: the same numbers mean one pixel more or less.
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

struct PlatformRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;  // one past the last column
  int32_t bottom = 0;  // one past the last row

  int64_t Width() const { return int64_t(right) - left; }
  int64_t Height() const { return int64_t(bottom) - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  // The same pixels as an inclusive rectangle. An edge at the lowest coordinate
  // has no pixel before it and stays where it is.
  Rect Inclusive() const { return {left, top, LastBefore(right), LastBefore(bottom)}; }
  friend bool operator==(const PlatformRect&, const PlatformRect&) = default;

 private:
  static int32_t LastBefore(int32_t edge) { return edge == INT32_MIN ? edge : edge - 1; }
};

}  // namespace corvo
