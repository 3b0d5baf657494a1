#include "platform/geometry.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace corvo {
namespace {

// The same four numbers mean a pixel more or less in the two types: neither may pass for the other.
static_assert(!std::is_convertible_v<PlatformRect, Rect> && !std::is_convertible_v<Rect, PlatformRect>);
static_assert(!std::is_constructible_v<Rect, PlatformRect> && !std::is_constructible_v<PlatformRect, Rect>);

TEST(PlatformRect, SizeEdgesAndInclusiveRectangle) {
  struct Case { PlatformRect r; int64_t width, height; Rect inclusive; };
  const Case cases[] = {
      {{10, 20, 110, 70}, 100, 50, {10, 20, 109, 69}},
      {{7, 8, 8, 9}, 1, 1, {7, 8, 7, 8}},                                  // one pixel
      {{-1920, -600, 1280, 1080}, 3200, 1680, {-1920, -600, 1279, 1079}},  // monitors left of and above
      {{5, 6, 5, 6}, 0, 0, {5, 6, 4, 5}},                                  // empty
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 4294967295, 4294967295,
       {INT32_MIN, INT32_MIN, INT32_MAX - 1, INT32_MAX - 1}},  // no overflow
  };
  for (const Case& c : cases) {
    const PlatformRect& r = c.r;
    EXPECT_EQ(r.Width(), c.width) << r.left << "," << r.right;
    EXPECT_EQ(r.Height(), c.height) << r.top << "," << r.bottom;
    EXPECT_EQ(r.Inclusive(), c.inclusive) << r.left << "," << r.right;
    EXPECT_EQ(r.Inclusive().Width(), r.Width()) << r.left << "," << r.right;
    EXPECT_EQ(r.Inclusive().Height(), r.Height()) << r.top << "," << r.bottom;
    const bool has_pixels = c.width > 0 && c.height > 0;
    EXPECT_EQ(r.Contains({r.left, r.top}), has_pixels) << r.left << "," << r.top;
    EXPECT_EQ(r.Contains({r.right - 1, r.bottom - 1}), has_pixels) << r.right << "," << r.bottom;
    EXPECT_FALSE(r.Contains({r.right, r.top})) << "the right edge lies outside";
    EXPECT_FALSE(r.Contains({r.left, r.bottom})) << "the bottom edge lies outside";
  }
}

}  // namespace
}  // namespace corvo
