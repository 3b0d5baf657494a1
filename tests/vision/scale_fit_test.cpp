// Which display scaling a screenshot was taken at, told by the picture: the
// game's card enlarged as the browser enlarges it, with and without a part the
// browser drew at device pixels, and pictures that tell nothing.
#include "vision/scale_fit.h"

#include <gtest/gtest.h>

#include "gamesim/page_scaler.h"
#include "gamesim/spinmark_page.h"
#include "support/play_until.h"

namespace corvo {
namespace {

const std::vector<int32_t> kDpis{96, 120, 144, 168, 192};

Image CardAt(int32_t dpi) {
  gamesim::SpinmarkPage page(20240611);
  EXPECT_TRUE(testing::PlayUntil(page.Game(), gamesim::SimScreen::kCard));
  return gamesim::Scaled(page.Picture(), {dpi, 96}, gamesim::kBrowserFilter);
}

// A part of the browser's own drawing that is never enlarged: a one-pixel checker in the chrome's colours,
// the busiest part of any picture.
void PutDevicePixelChecker(Image& picture, const Rect& r) {
  for (int32_t y = r.top; y <= r.bottom; ++y)
    for (int32_t x = r.left; x <= r.right; ++x)
      picture.SetPixel(x, y, (x + y) % 2 ? Rgb(32, 33, 36) : Rgb(241, 243, 244));
}

TEST(ScaleFit, TheGamesScaleWhereverTheBrowserDrewAtDevicePixels) {
  for (int32_t dpi : {120, 144, 168, 192}) {
    Image picture = CardAt(dpi);
    EXPECT_EQ(ScalesByFit(FitScales(picture, kDpis)).front(), dpi) << "the card alone at " << dpi;
    PutDevicePixelChecker(picture, {10, 20, 110, 80});
    const std::vector<ScaleFit> fits = FitScales(picture, kDpis);
    EXPECT_EQ(ScalesByFit(fits).front(), dpi) << "with a checker at " << dpi;
    for (const ScaleFit& f : fits) {
      if (f.dpi == dpi) {
        EXPECT_LT(f.misfit, kExplainedMisfit) << dpi;
      }
    }
  }
}

TEST(ScaleFit, APictureDrawnAt100PercentIsExplainedByNoScaling) {
  const std::vector<ScaleFit> fits = FitScales(CardAt(96), kDpis);
  for (const ScaleFit& f : fits) {
    if (f.dpi == 96) {
      EXPECT_EQ(f.misfit, 0);
    } else {
      EXPECT_GT(f.misfit, kExplainedMisfit) << f.dpi;
    }
  }
  EXPECT_EQ(ScalesByFit(fits).front(), 96);
}

// A picture without an edge, or too small to hold a part of 8 x 8 pixels, leaves everything unexplained at
// every scaling above 96: it is read at 96 first.
TEST(ScaleFit, ABlankOrTinyPictureIsExplainedByNoScaling) {
  Image blank(900, 700);
  blank.Fill(Rgb(40, 40, 40));
  Image tiny(7, 40);
  for (int32_t y = 0; y < tiny.Height(); ++y)
    for (int32_t x = 0; x < tiny.Width(); ++x) tiny.SetPixel(x, y, (x + y) % 2 ? Rgb(255, 255, 255) : Rgb(0, 0, 0));
  const struct {
    const char* what;
    Image picture;
  } cases[] = {{"blank", blank}, {"seven pixels wide", tiny}, {"empty", Image()}};
  for (const auto& c : cases) {
    const std::vector<ScaleFit> fits = FitScales(c.picture, kDpis);
    ASSERT_EQ(fits.size(), kDpis.size()) << c.what;
    for (const ScaleFit& f : fits) EXPECT_EQ(f.misfit, f.dpi == 96 ? 0 : 1) << c.what << " at " << f.dpi;
    EXPECT_EQ(ScalesByFit(fits).front(), 96) << c.what;
  }
}

}  // namespace
}  // namespace corvo
