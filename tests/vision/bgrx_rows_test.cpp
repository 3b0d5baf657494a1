#include "vision/bgrx_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvo {
namespace {

TEST(BgrxRows, DropsTheFourthByteAndWritesNothingPastTheRow) {
  for (auto convert : {&BgrxToBgr, &BgrxToBgrPlain}) {
    // Around every group size of the shuffle and the words, and a row as wide as a window.
    for (size_t pixels : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 31, 32, 33, 34, 1025}) {
      std::vector<uint8_t> from(pixels * 4);
      for (size_t i = 0; i < from.size(); ++i) from[i] = uint8_t(i * 37 + 11);
      std::vector<uint8_t> to(pixels * 3 + 4, 0xA5);
      convert(from.data(), to.data(), pixels);
      for (size_t p = 0; p < pixels; ++p)
        for (size_t c = 0; c < 3; ++c) ASSERT_EQ(to[p * 3 + c], from[p * 4 + c]) << pixels << " pixels, at " << p;
      for (size_t i = pixels * 3; i < to.size(); ++i) EXPECT_EQ(to[i], 0xA5) << "past the end, " << pixels;
    }
  }
}

}  // namespace
}  // namespace corvo
