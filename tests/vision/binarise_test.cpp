/*
 * Checks that Binarise splits a picture into two colours: a pixel whose every channel lies within
 * the tolerance of the ink colour is painted with it, the rest with the background, and the result
 * tells whether any ink was found. The cases cover the ends of the range, painting over the
 * source, palette pictures and sources without ink.
 */
#include "vision/binarise.h"

#include <gtest/gtest.h>

namespace corvo {
namespace {

constexpr Colour kBlue = Rgb(51, 102, 255);
constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kMark = Rgb(9, 9, 9);  // the background colour the output is painted with

TEST(Binarise, InkIsAClosedRangeOnEveryChannel) {
  struct Case {
    Colour pixel;
    int32_t tolerance;
    bool ink;
  };
  // Around kBlue a tolerance of 5 admits red 46 to 56, green 97 to 107 and blue 250 to 255, so 57,
  // 96 and 249 each miss by one.
  const Case cases[] = {
      {kBlue, 0, true},
      {Rgb(56, 97, 250), 5, true},    // every channel at the edge of the range
      {Rgb(46, 107, 255), 5, true},
      {Rgb(57, 102, 255), 5, false},  // red one past
      {Rgb(51, 96, 255), 5, false},   // green one past
      {Rgb(51, 102, 249), 5, false},  // blue one past
      {Rgb(51, 102, 254), 0, false},
      {kBlue, -1, false},             // an empty range holds nothing
  };
  for (const Case& c : cases) {
    Image source(3, 2);
    source.Fill(Rgb(200, 0, 0));
    source.SetPixel(1, 1, c.pixel);
    const Image before = source;
    Image out;
    EXPECT_EQ(Binarise(source, kBlue, kMark, out, c.tolerance), c.ink)
        << std::hex << c.pixel << " tol " << std::dec << c.tolerance;
    EXPECT_EQ(out.GetPixel(1, 1), c.ink ? kBlue : kMark);
    EXPECT_EQ(out.GetPixel(0, 0), kMark);
    EXPECT_EQ(source, before);
    EXPECT_EQ(out.Width(), 3);
    EXPECT_EQ(out.Height(), 2);
  }
}

TEST(Binarise, ReplacingTheSourceItself) {
  Image img(2, 1);
  img.SetPixel(0, 0, Rgb(250, 250, 250));
  EXPECT_TRUE(Binarise(img, Rgb(254, 254, 254), kBlack, img, 5));
  EXPECT_EQ(img.GetPixel(0, 0), Rgb(254, 254, 254));
  EXPECT_EQ(img.GetPixel(1, 0), kBlack);
}

TEST(Binarise, IndexedPicturesTakeTheNearestPaletteEntries) {
  Image img(3, 1, 8);
  img.SetPalette({Rgb(0, 0, 0), Rgb(52, 100, 250), Rgb(200, 10, 10), Rgb(10, 10, 10)});
  img.SetPixel(0, 0, Rgb(52, 100, 250));
  img.SetPixel(1, 0, Rgb(200, 10, 10));
  img.SetPixel(2, 0, Rgb(0, 0, 0));
  Image out;
  // Entry 1 differs from kBlue by 1, 2 and 5, just inside the tolerance. The background is not in
  // the palette; entry 3 is 2 away on each channel.
  EXPECT_TRUE(Binarise(img, kBlue, Rgb(12, 12, 12), out, 5));
  ASSERT_TRUE(out.IsIndexed());
  EXPECT_EQ(out.GetPixel(0, 0), Rgb(52, 100, 250));  // nearest entry to the ink colour
  EXPECT_EQ(out.GetPixel(1, 0), Rgb(10, 10, 10));    // nearest entry to the background
  EXPECT_EQ(out.GetPixel(2, 0), Rgb(10, 10, 10));
}

TEST(Binarise, NothingToReadGivesFalse) {
  Image out(4, 4);
  EXPECT_FALSE(Binarise(Image(), kBlue, kBlack, out, 5));
  // The old 4 x 4 output must not outlive an empty source.
  EXPECT_TRUE(out.Empty());
  Image dark(4, 4);
  EXPECT_FALSE(Binarise(dark, kBlue, kMark, out, 5));
  EXPECT_EQ(out.GetPixel(3, 3), kMark);
}

}  // namespace
}  // namespace corvo
