#include "gamesim/page_scaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamesim/device_scale.h"

namespace corvo::gamesim {
namespace {

constexpr ScaleFilter kFilters[] = {ScaleFilter::kSixteenths, ScaleFilter::kBilinear, ScaleFilter::kMitchell,
                                    ScaleFilter::kArea};
constexpr ScaleRatio kRatios[] = {{5, 4}, {3, 2}, {7, 4}, {2, 1}, {11, 10}, {3, 1}};

// 16 x 8: black on the left half, white on the right.
Image EdgePicture() {
  Image img(16, 8);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 8; x < 16; ++x) img.SetPixel(x, y, Rgb(255, 255, 255));
  return img;
}

TEST(PageScaler, SizesAndFlatPictures) {
  Image flat(106, 75);
  flat.Fill(Rgb(14, 18, 34));
  for (ScaleRatio r : kRatios)
    for (ScaleFilter f : kFilters) {
      const Image out = Scaled(flat, r, f);
      // Rounded to the nearest, as the browser sizes its viewport: 106 x 1.1 = 116.6 is 117.
      ASSERT_EQ(out.Width(), int32_t((106 * r.num * 2 + r.den) / (2 * r.den))) << ScaleFilterName(f);
      ASSERT_EQ(out.Height(), int32_t((75 * r.num * 2 + r.den) / (2 * r.den)));
      for (int32_t y = 0; y < out.Height(); y += 7)
        for (int32_t x = 0; x < out.Width(); x += 5)
          ASSERT_EQ(out.GetPixel(x, y), Rgb(14, 18, 34)) << ScaleFilterName(f) << " " << r.num << "/" << r.den;
    }
}

TEST(PageScaler, EdgesBlendOnlyNearTheEdge) {
  const Image edge = EdgePicture();
  for (ScaleRatio r : kRatios)
    for (ScaleFilter f : kFilters) {
      const Image out = Scaled(edge, r, f);
      const int32_t at = r.Length(8);  // where the edge lands
      for (int32_t y = 0; y < out.Height(); ++y) {
        int32_t last = -1;
        for (int32_t x = 0; x < out.Width(); ++x) {
          const Colour c = out.GetPixel(x, y);
          ASSERT_EQ(RedOf(c), GreenOf(c));
          ASSERT_EQ(RedOf(c), BlueOf(c));
          // The cubic may overshoot, but clamped: never darker on the bright side.
          if (f != ScaleFilter::kMitchell) {
            ASSERT_GE(RedOf(c), last) << ScaleFilterName(f) << " x " << x;
          }
          last = RedOf(c);
          // Two source pixels away from the edge nothing of the other side shows.
          if (x < at - 2 * r.num / r.den - 2) {
            ASSERT_EQ(RedOf(c), 0) << ScaleFilterName(f) << " x " << x;
          }
          if (x > at + 2 * r.num / r.den + 1) {
            ASSERT_EQ(RedOf(c), 255) << ScaleFilterName(f) << " x " << x;
          }
        }
      }
    }
}

TEST(PageScaler, SixteenthsDrawsWhatTheBrowserDrew) {
  // The device pixels around the edge in the browser's own screenshots of EdgePicture.
  struct Case {
    ScaleRatio ratio;
    int32_t first;
    std::vector<int> reds;
  };
  const Case cases[] = {
      {{5, 4}, 8, {0, 15, 223, 255}},
      {{3, 2}, 10, {0, 31, 207, 255}},
      {{2, 1}, 14, {0, 63, 191, 255}},
  };
  for (const Case& c : cases) {
    const Image out = Scaled(EdgePicture(), c.ratio, ScaleFilter::kSixteenths);
    for (size_t i = 0; i < c.reds.size(); ++i)
      EXPECT_EQ(RedOf(out.GetPixel(c.first + int32_t(i), 3)), c.reds[i]) << c.ratio.num << "/" << c.ratio.den << " " << i;
  }
  // A lone white pixel at (8, 4), at 3/2: the browser's row 6.
  Image dot(16, 8);
  dot.SetPixel(8, 4, Rgb(255, 255, 255));
  const Image out = Scaled(dot, {3, 2}, ScaleFilter::kSixteenths);
  const int expected[] = {0, 25, 168, 103, 0};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(RedOf(out.GetPixel(10 + i, 6)), expected[i]) << i;
}

TEST(PageScaler, RatioOneCopiesAndClipLimitsTheDrawing) {
  Image pic(40, 30);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) pic.SetPixel(x, y, Rgb(uint8_t(x * 6), uint8_t(y * 8), uint8_t(x * y)));
  for (ScaleFilter f : {ScaleFilter::kSixteenths, ScaleFilter::kBilinear, ScaleFilter::kArea})
    EXPECT_TRUE(Scaled(pic, {1, 1}, f) == pic) << ScaleFilterName(f);
  // Drawn at an offset, partly off the target, through a clip: nothing outside changes.
  Image target(50, 50);
  target.Fill(Rgb(1, 2, 3));
  const Rect clip{5, 5, 44, 39};
  DrawScaled(pic, {3, 2}, ScaleFilter::kSixteenths, {-7, 3}, clip, target);
  const Image whole = Scaled(pic, {3, 2}, ScaleFilter::kSixteenths);
  for (int32_t y = 0; y < 50; ++y)
    for (int32_t x = 0; x < 50; ++x) {
      const bool inside = clip.Contains({x, y}) && x + 7 < whole.Width() && y - 3 < whole.Height();
      ASSERT_EQ(target.GetPixel(x, y), inside ? whole.GetPixel(x + 7, y - 3) : Rgb(1, 2, 3)) << x << "," << y;
    }
}

TEST(DeviceScale, StepsAndRounding) {
  EXPECT_TRUE(DeviceScale().IsOne());
  EXPECT_EQ(DeviceScale::FromDpi(144), DeviceScale::Of(1.5));
  EXPECT_EQ(DeviceScale::FromDpi(120).Px(848), 1060);
  EXPECT_EQ(DeviceScale::Of(1.75).Px(600), 1050);
  EXPECT_EQ(DeviceScale::Of(1.1).Px(848), 933);  // 932.8, as the browser rounds its viewport
  EXPECT_EQ(DeviceScale::Of(1.3).Px(848), 1102);  // 1102.4
  EXPECT_EQ(DeviceScale::Of(1.25).Px(2), 3);      // 2.5: halves go up
  EXPECT_EQ(DeviceScale::Of(0).Value(), DeviceScale::kMin);
}

}  // namespace
}  // namespace corvo::gamesim
