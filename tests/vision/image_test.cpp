/*
 * Pins down how a picture is stored and cut: rows padded to four bytes and kept bottom up, pixels
 * in blue, green, red order, and palette indices for the lower depths. Refused sizes give an empty
 * picture instead of an error. Crop keeps the size asked for and fills what lies outside the
 * source with black. CropInto and Reset reuse an existing picture, so their tests start from one
 * with other contents and compare it with a newly made one.
 */
#include "vision/image.h"

#include <gtest/gtest.h>

namespace corvo {
namespace {

TEST(ImageLayout, StrideAndBottomUpRows) {
  struct Case { int32_t width; int bpp; int32_t stride; };
  // The row's bits are rounded up to whole bytes, then to a multiple of 4: 5 pixels of 24 bits
  // take 15 bytes and so 16, while 33 pixels of 1 bit take 5 bytes and so 8.
  const Case cases[] = {{5, 24, 16}, {1, 24, 4}, {4, 24, 12}, {3, 8, 4}, {9, 4, 8}, {33, 1, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(Image::StrideFor(c.width, c.bpp), c.stride) << c.width << "x" << c.bpp;
    EXPECT_EQ(Image(c.width, 2, c.bpp).Stride(), c.stride);
  }

  Image img(5, 3);
  img.SetPixel(0, 0, Rgb(10, 20, 30));
  // Picture row 0 is the last stored row; the first byte of a pixel is blue.
  const uint8_t* stored_last = img.Bits() + 2 * img.Stride();
  EXPECT_EQ(stored_last[0], 30);
  EXPECT_EQ(stored_last[1], 20);
  EXPECT_EQ(stored_last[2], 10);
  EXPECT_EQ(img.Row(0), stored_last);
  EXPECT_EQ(img.GetPixel(0, 0), Rgb(10, 20, 30));
}

TEST(ImageLayout, RefusesAbsurdSizes) {
  EXPECT_TRUE(Image(0, 5).Empty());
  EXPECT_TRUE(Image(5, -1).Empty());
  EXPECT_TRUE(Image(Image::kMaxSide + 1, 1).Empty());
  EXPECT_TRUE(Image(20000, 20000).Empty());  // over the byte limit
  EXPECT_TRUE(Image(4, 4, 16).Empty());
  EXPECT_FALSE(Image(1, 1).Empty());
}

TEST(ImageCrop, KeepsRequestedSizeAndBlacksOutTheOutside) {
  Image img(4, 4);
  img.Fill(Rgb(200, 100, 50));
  img.SetPixel(3, 3, Rgb(1, 2, 3));

  // Rectangles include their right and bottom edges, so equal edges still hold one pixel.
  Image one = img.Crop({3, 3, 3, 3});
  ASSERT_EQ(one.Width(), 1);
  ASSERT_EQ(one.Height(), 1);
  EXPECT_EQ(one.GetPixel(0, 0), Rgb(1, 2, 3));

  // Columns 2 to 5 and rows -1 to 4 make 4 by 6. Pixel (x, y) of the cut is (x + 2, y - 1) of the
  // source: (0, 0) falls above it, (1, 4) is the marked corner (3, 3), and (2, 4) is past the
  // right edge.
  Image over = img.Crop({2, -1, 5, 4});  // reaches past three edges
  ASSERT_EQ(over.Width(), 4);
  ASSERT_EQ(over.Height(), 6);
  EXPECT_EQ(over.GetPixel(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(over.GetPixel(0, 1), Rgb(200, 100, 50));
  EXPECT_EQ(over.GetPixel(1, 4), Rgb(1, 2, 3));
  EXPECT_EQ(over.GetPixel(2, 4), Rgb(0, 0, 0));

  Image away = img.Crop({100, 100, 101, 101});
  EXPECT_EQ(away.Width(), 2);
  EXPECT_EQ(away.GetPixel(1, 1), Rgb(0, 0, 0));

  EXPECT_TRUE(img.Crop({2, 2, 1, 3}).Empty());                 // inverted
  // The width would be 2^32, which does not fit in 32 bits, so it must be refused and not wrap
  // round to a small number.
  EXPECT_TRUE(img.Crop({INT32_MIN, 0, INT32_MAX, 0}).Empty());  // too wide
}

TEST(ImageCrop, RectanglesInsideAreTheSourcePixelsWithZeroPadding) {
  Image img(13, 9);
  for (int32_t y = 0; y < 9; ++y)
    for (int32_t x = 0; x < 13; ++x) img.SetPixel(x, y, Rgb(uint8_t(x * 19), uint8_t(y * 27), uint8_t(x + y)));
  // The whole picture, a single row, a single column and the far corner. The single column has 3
  // pixel bytes in a stride of 4, which leaves one padding byte to check.
  for (const Rect& r : {Rect{0, 0, 12, 8}, Rect{1, 2, 5, 2}, Rect{3, 1, 3, 7}, Rect{10, 6, 12, 8}}) {
    const Image part = img.Crop(r);
    ASSERT_EQ(part.Width(), r.Width());
    ASSERT_EQ(part.Height(), r.Height());
    ASSERT_EQ(part.SizeBytes(), size_t(part.Stride()) * size_t(part.Height()));
    for (int32_t y = 0; y < part.Height(); ++y) {
      for (int32_t x = 0; x < part.Width(); ++x)
        EXPECT_EQ(part.GetPixel(x, y), img.GetPixel(r.left + x, r.top + y)) << r.left << "," << r.top;
      for (int32_t i = part.Width() * 3; i < part.Stride(); ++i) EXPECT_EQ(part.Row(y)[i], 0) << "padding";
    }
  }
}

TEST(ImageCrop, IntoAnOldPictureGivesWhatANewOneWould) {
  Image colour(13, 9);
  // The + 1 keeps blue above 0, so no source pixel can be mistaken for the black put outside.
  for (int32_t y = 0; y < 9; ++y)
    for (int32_t x = 0; x < 13; ++x) colour.SetPixel(x, y, Rgb(uint8_t(x * 19), uint8_t(y * 27), uint8_t(x + y + 1)));
  Image indexed(10, 3, 4);
  indexed.SetPalette({Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 0, 0)});
  indexed.SetPixel(3, 1, Rgb(255, 0, 0));
  const Image* sources[] = {&colour, &indexed};
  // In turn for the 13 by 9 picture: inside, the whole, past the left and top edges, fully
  // outside, and inverted, which must leave the old picture empty.
  const Rect rects[] = {{1, 2, 5, 2}, {0, 0, 12, 8}, {-2, -1, 4, 3}, {20, 20, 21, 22}, {3, 3, 2, 2}};
  for (const Image* source : sources) {
    for (const Rect& r : rects) {
      // The old picture is larger and of another depth, and its pixels are not black.
      Image out(40, 30, source == &colour ? 8 : 24);
      out.SetPalette({Rgb(9, 9, 9)});
      // Whatever CropInto failed to overwrite would show up in this colour, above all where black
      // is due.
      out.Fill(Rgb(9, 9, 9));
      source->CropInto(r, out);
      const Image fresh = source->Crop(r);
      EXPECT_EQ(out, fresh) << r.left << "," << r.top;
      EXPECT_EQ(out.BitsPerPixel(), fresh.BitsPerPixel());
      EXPECT_EQ(out.SizeBytes(), fresh.SizeBytes());
    }
  }
  Image self = colour;
  // Source and target are the same object here, so resizing the target must not destroy pixels
  // still to be read. The untouched original supplies the expected result.
  self.CropInto({2, 2, 4, 5}, self);
  EXPECT_EQ(self, colour.Crop({2, 2, 4, 5})) << "a picture cut into itself";
}

TEST(ImageLayout, ResetGivesWhatTheConstructorGives) {
  struct Case {
    int32_t width, height;
    int bpp;
  } cases[] = {{7, 5, 24}, {3, 2, 8}, {40, 30, 1}, {0, 4, 24}, {5, 5, 12}};
  for (const Case& c : cases) {
    // Each case must drop the old size, depth, palette and pixels. The case with zero width must
    // end up empty, as a new picture of that size does.
    Image img(50, 40, 4);  // larger, indexed and not black
    img.SetPalette({Rgb(9, 9, 9)});
    img.Fill(Rgb(9, 9, 9));
    img.Reset(c.width, c.height, c.bpp);
    const Image fresh(c.width, c.height, c.bpp);
    EXPECT_EQ(img, fresh) << c.width << " x " << c.height << " x " << c.bpp;
    EXPECT_EQ(img.BitsPerPixel(), fresh.BitsPerPixel());
    EXPECT_EQ(img.SizeBytes(), fresh.SizeBytes());
  }
}

TEST(ImageIndexed, PixelsGoThroughThePalette) {
  Image img(10, 2, 4);
  // Order matters: pixels that were never set hold index 0, so the first entry is what (2, 1)
  // reads as below.
  img.SetPalette({Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 0, 0)});
  EXPECT_TRUE(img.IsIndexed());
  img.SetPixel(3, 1, Rgb(250, 10, 5));  // nearest entry: red
  img.SetPixel(4, 1, Rgb(240, 240, 240));
  EXPECT_EQ(img.GetPixel(3, 1), Rgb(255, 0, 0));
  EXPECT_EQ(img.GetPixel(4, 1), Rgb(255, 255, 255));
  EXPECT_EQ(img.GetPixel(2, 1), Rgb(0, 0, 0));
  // Two 4-bit pixels share a byte, so a cut from column 3 starts in the middle of one and cannot
  // be a plain byte copy. The palette must come along for the colours to read the same.
  Image part = img.Crop({3, 1, 4, 1});
  EXPECT_EQ(part.BitsPerPixel(), 4);
  EXPECT_EQ(part.GetPixel(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(part.GetPixel(1, 0), Rgb(255, 255, 255));
}

}  // namespace
}  // namespace corvo
