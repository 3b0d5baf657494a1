#include "vision/template_search.h"

#include <gtest/gtest.h>

namespace corvo {
namespace {

constexpr Colour kInk = Rgb(200, 60, 30);
constexpr Colour kPaper = Rgb(0, 0, 0);
const Point kUntouched{-7, -7};

Image WithPixels(int32_t w, int32_t h, std::initializer_list<Point> ink, int bpp = 24) {
  Image img(w, h, bpp);
  if (img.IsIndexed()) img.SetPalette({kPaper, kInk, Rgb(255, 255, 255)});
  img.Fill(kPaper);
  for (Point p : ink) img.SetPixel(p.x, p.y, kInk);
  return img;
}

TEST(FindColourPoint, ModesAndDirections) {
  // Ink at (6,1), (2,3), (2,5), (8,5), (4,8) of a 10 x 10 picture.
  const std::initializer_list<Point> ink = {{6, 1}, {2, 3}, {2, 5}, {8, 5}, {4, 8}};
  struct Case {
    int mode, direction;
    int32_t left, top, right, bottom;
    bool inclusive;
    bool found;
    Point point;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 10, 10, false, true, {2, 3}},   // left-most, highest row among equals
      {0, 1, 0, 0, 10, 10, false, true, {8, 5}},   // right-most
      {1, 0, 0, 0, 10, 10, false, true, {6, 1}},   // first row from the top
      {1, 1, 0, 0, 10, 10, false, true, {4, 8}},   // first row from the bottom
      {1, 1, 0, 0, 10, 8, false, true, {2, 5}},    // bottom is exclusive: row 8 is not scanned
      {1, 1, 0, 0, 10, 8, true, true, {4, 8}},     // inclusive adds it back
      {0, 1, 0, 0, 8, 10, false, true, {6, 1}},    // right exclusive hides column 8
      {0, 1, 0, 0, 8, 10, true, true, {8, 5}},
      {0, 0, 3, 0, 9, 4, true, true, {6, 1}},      // window that excludes column 2
      {1, 0, 0, 2, 99, 99, false, true, {2, 3}},   // right and bottom clipped to the picture
      {0, 0, 0, 6, 3, 7, true, false, {-1, -1}},   // no ink inside: (-1, -1)
      {2, 0, 0, 0, 10, 10, false, false, {-1, -1}},  // unknown mode scans nothing
      {0, 2, 0, 0, 10, 10, false, false, {-1, -1}},  // unknown direction
      {0, 0, 5, 5, 2, 2, false, false, {-1, -1}},    // inverted rectangle
  };
  for (int bpp : {24, 8, 4}) {
    const Image img = WithPixels(10, 10, ink, bpp);
    for (const Case& c : cases) {
      Point p = kUntouched;
      EXPECT_EQ(FindColourPoint(img, kInk, p, c.left, c.top, c.right, c.bottom, c.mode, c.direction, c.inclusive, 0),
                c.found)
          << "bpp " << bpp << " mode " << c.mode << " dir " << c.direction << " l" << c.left << " t" << c.top;
      EXPECT_EQ(p, c.point) << "bpp " << bpp << " mode " << c.mode << " dir " << c.direction << " l" << c.left;
    }
  }
}

TEST(FindColourPoint, BottomUpScanStartsAtTheLastRow) {
  // Ink in every row: scanning rows 0..9 from the bottom must stop in row 9.
  Image img(4, 12);
  for (int32_t y = 0; y < 12; ++y) img.SetPixel(1, y, kInk);
  Point p;
  ASSERT_TRUE(FindColourPoint(img, kInk, p, 0, 0, 4, 10, 1, 1, false, 0));
  EXPECT_EQ(p, (Point{1, 9}));
}

TEST(FindColourPoint, StartOutsideLeavesThePointAlone) {
  const Image img = WithPixels(10, 6, {{0, 0}});
  const struct { int32_t left, top; } starts[] = {{10, 0}, {0, 6}, {-1, 0}, {0, -1}, {INT32_MAX, 0}};
  for (const auto& s : starts) {
    Point p = kUntouched;
    EXPECT_FALSE(FindColourPoint(img, kInk, p, s.left, s.top, 20, 20, 0, 0, true, 0)) << s.left << "," << s.top;
    EXPECT_EQ(p, kUntouched);
  }
  Point p = kUntouched;
  EXPECT_FALSE(FindColourPoint(Image(), kInk, p, 0, 0, 5, 5, 0, 0, false, 0));
  EXPECT_EQ(p, kUntouched);
  // Extreme corners do not overflow when made inclusive.
  EXPECT_TRUE(FindColourPoint(img, kInk, p, 0, 0, INT32_MAX, INT32_MAX, 1, 1, true, 0));
  EXPECT_EQ(p, (Point{0, 0}));
}

TEST(FindColourPoint, ToleranceOnTrueColourOnlyExactOnIndexed) {
  const Colour near = Rgb(210, 50, 40);  // every channel 10 away
  Image rgb = WithPixels(3, 3, {});
  rgb.SetPixel(1, 1, near);
  Point p;
  EXPECT_FALSE(FindColourPoint(rgb, kInk, p, 0, 0, 3, 3, 0, 0, false, 9));
  EXPECT_TRUE(FindColourPoint(rgb, kInk, p, 0, 0, 3, 3, 0, 0, false, 10));
  EXPECT_EQ(p, (Point{1, 1}));

  Image indexed(3, 3, 8);
  indexed.SetPalette({kPaper, near});
  indexed.SetPixel(1, 1, near);
  EXPECT_FALSE(FindColourPoint(indexed, kInk, p, 0, 0, 3, 3, 0, 0, false, 255));
  EXPECT_TRUE(FindColourPoint(indexed, near, p, 0, 0, 3, 3, 0, 0, false, 0));
}

TEST(CountColour, RangesPerChannel) {
  Image img(10, 10);
  img.Fill(Rgb(100, 150, 200));
  EXPECT_EQ(CountColour(img, Rgb(100, 150, 200), 0), 100);
  img.SetPixel(0, 0, Rgb(100, 150, 205));
  img.SetPixel(1, 0, Rgb(95, 150, 200));
  img.SetPixel(2, 0, Rgb(100, 156, 200));
  const struct { int32_t tolerance; int64_t count; } cases[] = {{0, 97}, {4, 97}, {5, 99}, {6, 100}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(CountColour(img, Rgb(100, 150, 200), c.tolerance), c.count) << c.tolerance;

  // Ranges reaching past 0 or 255 simply include the ends.
  Image ends(2, 1);
  ends.SetPixel(0, 0, Rgb(0, 255, 0));
  ends.SetPixel(1, 0, Rgb(255, 0, 255));
  EXPECT_EQ(CountColour(ends, Rgb(3, 252, 3), 3), 1);
  EXPECT_EQ(CountColour(ends, Rgb(128, 128, 128), INT32_MAX), 2);
  EXPECT_EQ(CountColour(Image(), Rgb(0, 0, 0), 255), 0);
}

TEST(CountColour, IndexedUsesPaletteColoursWithTolerance) {
  Image img(5, 2, 4);
  img.SetPalette({Rgb(0, 0, 0), Rgb(10, 10, 10)});
  img.SetPixel(0, 0, Rgb(10, 10, 10));
  img.SetPixel(4, 1, Rgb(10, 10, 10));
  EXPECT_EQ(CountColour(img, Rgb(12, 12, 12), 2), 2);
  EXPECT_EQ(CountColour(img, Rgb(12, 12, 12), 1), 0);
  EXPECT_EQ(CountColour(img, Rgb(0, 0, 0), 0), 8);
}

}  // namespace
}  // namespace corvo
