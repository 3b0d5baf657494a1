#include "vision/fingerprint.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvo {
namespace {

// Bit by bit, as the walk is defined, over bytes given in picture order.
uint32_t Reference(const std::vector<uint8_t>& bytes) {
  uint32_t v = 0xFFFFFFFFu;
  for (uint8_t b : bytes) {
    uint32_t c = (v ^ b) & 0xFFu;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    v = ~(c ^ (v >> 8));
  }
  return v;
}

TEST(BitmapFingerprint, ComplementedCrcWalk) {
  Image abc(1, 1);
  abc.SetPixel(0, 0, Rgb(0x63, 0x62, 0x61));  // stored as the bytes 'a', 'b', 'c'
  uint32_t v = 0;
  EXPECT_TRUE(BitmapFingerprint(abc, v));
  EXPECT_EQ(v, 0xA6FFBCB0u);
  EXPECT_EQ(Reference({'a', 'b', 'c'}), 0xA6FFBCB0u);
}

TEST(BitmapFingerprint, RowsFromTheTopWithoutPadding) {
  Image img(5, 3);  // 15 pixel bytes per row in a stride of 16
  std::vector<uint8_t> picture_order;
  for (int32_t y = 0; y < img.Height(); ++y)
    for (int32_t x = 0; x < img.Width(); ++x) {
      img.SetPixel(x, y, Rgb(uint8_t(x * 40 + y), uint8_t(y * 70), uint8_t(x + 3)));
      const uint8_t* p = img.Row(y) + 3 * x;
      picture_order.insert(picture_order.end(), p, p + 3);
    }
  uint32_t v = 0;
  BitmapFingerprint(img, v);
  EXPECT_EQ(v, Reference(picture_order));

  for (int32_t y = 0; y < img.Height(); ++y) img.Row(y)[15] = uint8_t(0xA5 + y);  // padding bytes
  uint32_t padded = 0;
  BitmapFingerprint(img, padded);
  EXPECT_EQ(padded, v);
}

TEST(BitmapFingerprint, IndexedAndEmptyPicturesKeepTheStartValue) {
  Image indexed(4, 4, 8);
  indexed.SetPalette({Rgb(1, 2, 3), Rgb(200, 100, 0)});
  indexed.SetPixel(2, 2, Rgb(200, 100, 0));
  uint32_t v = 0;
  EXPECT_TRUE(BitmapFingerprint(indexed, v));
  EXPECT_EQ(v, 0xFFFFFFFFu);
  v = 0;
  EXPECT_TRUE(BitmapFingerprint(Image(), v));
  EXPECT_EQ(v, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace corvo
