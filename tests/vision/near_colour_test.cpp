// The one tolerant pixel rule, and the vector path of the near-colour test held against it.
#include "vision/near_colour.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "vision/image.h"
#include "vision/near_pixel.h"

namespace corvo {
namespace {

TEST(NearPixel, ToleranceIsPerChannelAndInclusive) {
  const struct {
    Colour pixel, want;
    int32_t tolerance;
    bool near;
  } cases[] = {
      {Rgb(10, 20, 30), Rgb(10, 20, 30), 0, true},
      {Rgb(10, 20, 30), Rgb(10, 20, 30), -1, false},  // a negative tolerance matches nothing, itself included
      {Rgb(10, 20, 30), Rgb(10, 20, 30), INT32_MIN, false},
      {Rgb(15, 20, 30), Rgb(10, 20, 30), 5, true},
      {Rgb(16, 20, 30), Rgb(10, 20, 30), 5, false},  // red one past
      {Rgb(10, 14, 30), Rgb(10, 20, 30), 5, false},  // green one past, below
      {Rgb(10, 20, 36), Rgb(10, 20, 30), 5, false},  // blue one past
      {Rgb(0, 255, 0), Rgb(255, 0, 255), 254, false},
      {Rgb(0, 255, 0), Rgb(255, 0, 255), 255, true},  // 255 and more match everything
      {Rgb(0, 255, 0), Rgb(255, 0, 255), INT32_MAX, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearPixel(c.pixel, c.want, c.tolerance), c.near) << std::hex << c.pixel << " " << c.want << std::dec
                                                                 << " " << c.tolerance;
    // The stored bytes run blue, green, red.
    const uint8_t p[3] = {BlueOf(c.pixel), GreenOf(c.pixel), RedOf(c.pixel)};
    EXPECT_EQ(NearPixel(p, BytesOf(c.want).bgr, c.tolerance), c.near);
    EXPECT_EQ(NearColour(c.want, c.tolerance).Near(p), c.near);
  }
}

TEST(NearColour, VectorPathAndPlainLoopFollowTheNearPixelRule) {
  std::mt19937 rng(48);
  auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
  for (int round = 0; round < 500; ++round) {
    const Colour c = Rgb(uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), uint8_t(pick(0, 255)));
    const int32_t tolerance = std::vector<int32_t>{0, 1, 5, 25, 35, 254, 255, 300, -1}[size_t(round % 9)];
    // Pixels near the colour, at the bounds and just past them, or anywhere.
    std::vector<uint8_t> row(size_t(pick(0, 70)) * 3);
    const int want[3] = {BlueOf(c), GreenOf(c), RedOf(c)};
    for (size_t i = 0; i < row.size(); ++i) {
      const int off =
          pick(0, 3) == 0 ? pick(0, 255) - want[i % 3] : pick(-1, 1) + (pick(0, 1) ? tolerance : -tolerance);
      row[i] = uint8_t(std::clamp(want[i % 3] + off, 0, 255));
    }
    const int32_t n = int32_t(row.size() / 3);
    uint64_t bits = 0;
    int64_t count = 0;
    for (int32_t i = 0; i < n; ++i)
      if (NearPixel(&row[size_t(i) * 3], BytesOf(c).bgr, tolerance)) {
        if (i < 64) bits |= uint64_t(1) << i;
        ++count;
      }
    for (bool vector : {true, false}) {
      const NearColour near(c, tolerance, vector);
      ASSERT_EQ(near.Bits(row.data(), std::min(n, 64)), bits) << round << " vector " << vector;
      ASSERT_EQ(near.Count(row.data(), n), count) << round << " vector " << vector;
    }
  }
}

// Many rows at once walk the picture's rows as stored, bottom-up, and give what row by row gives.
TEST(NearColour, RowsAtOnceGiveWhatRowByRowGives) {
  std::mt19937 rng(7);
  Image picture(70, 9);
  const Colour want = Rgb(200, 40, 90);
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x)
      picture.SetPixel(x, y, rng() % 3 ? want : Rgb(uint8_t(rng()), uint8_t(rng()), uint8_t(rng())));
  const ptrdiff_t step = -ptrdiff_t(picture.Stride());
  for (bool vector : {true, false})
    for (int32_t count : {5, 16, 37, 64}) {
      const NearColour near(want, 10, vector);
      std::vector<uint64_t> rows(size_t(picture.Height()));
      near.RowBits(picture.Row(0) + 3, step, picture.Height(), count, rows.data());
      int64_t total = 0;
      for (int32_t y = 0; y < picture.Height(); ++y) {
        EXPECT_EQ(rows[size_t(y)], near.Bits(picture.Row(y) + 3, count)) << "row " << y << " count " << count;
        total += near.Count(picture.Row(y) + 3, count);
      }
      EXPECT_EQ(near.RowsCount(picture.Row(0) + 3, step, picture.Height(), count), total) << count;
    }
}

}  // namespace
}  // namespace corvo
