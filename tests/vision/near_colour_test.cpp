// The vector path of the near-colour test against the one-by-one loop.
#include "vision/near_colour.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace corvo {
namespace {

TEST(NearColour, VectorPathAgreesWithThePlainLoop) {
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
    const NearColour fast(c, tolerance), plain(c, tolerance, false);
    const int32_t n = int32_t(row.size() / 3);
    ASSERT_EQ(fast.Bits(row.data(), std::min(n, 64)), plain.Bits(row.data(), std::min(n, 64))) << round;
    ASSERT_EQ(fast.Count(row.data(), n), plain.Count(row.data(), n)) << round;
  }
}

}  // namespace
}  // namespace corvo
