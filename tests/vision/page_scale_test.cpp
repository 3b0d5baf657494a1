// The page pixel grid at display scaling: mapping, resampling, the phase fit
// and the template search for smoothed pictures.
#include "vision/page_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vision/area_resample.h"
#include "vision/page_phase.h"
#include "vision/template_search.h"

namespace corvo {
namespace {

constexpr int32_t kDpis[] = {120, 144, 168, 192, 200};

// A page as a browser at `scale` shows it, smoothed the simplest way: each
// screen pixel is the average of the page over the area it covers.
Image RenderScaled(const Image& page, const PageScale& scale, int32_t width, int32_t height) {
  Image screen(width, height);
  const double s = scale.Scale();
  const double px = scale.PhaseX() / 16.0, py = scale.PhaseY() / 16.0;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      double sum[3] = {0, 0, 0};
      // The screen pixel's footprint in page coordinates, cut into page pixels.
      const double x0 = (x - px) / s, x1 = (x + 1 - px) / s, y0 = (y - py) / s, y1 = (y + 1 - py) / s;
      for (int32_t j = int32_t(std::floor(y0)); j < y1; ++j)
        for (int32_t i = int32_t(std::floor(x0)); i < x1; ++i) {
          const double a = (std::min(x1, i + 1.0) - std::max(x0, double(i))) *
                           (std::min(y1, j + 1.0) - std::max(y0, double(j)));
          const Colour c = page.GetPixel(i, j);
          sum[0] += a * BlueOf(c), sum[1] += a * GreenOf(c), sum[2] += a * RedOf(c);
        }
      const double area = (x1 - x0) * (y1 - y0);
      screen.SetPixel(x, y, Rgb(uint8_t(std::lround(sum[2] / area)), uint8_t(std::lround(sum[1] / area)),
                                uint8_t(std::lround(sum[0] / area))));
    }
  return screen;
}

// The page as a browser enlarges it: each screen pixel's middle read between the
// middles of the four page pixels around it, weighted by how near it lies.
Image RenderBilinear(const Image& page, const PageScale& scale, int32_t width, int32_t height) {
  Image screen(width, height);
  const double s = scale.Scale();
  const double px = scale.PhaseX() / 16.0, py = scale.PhaseY() / 16.0;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const double u = (x + 0.5 - px) / s - 0.5, v = (y + 0.5 - py) / s - 0.5;
      const int32_t i = int32_t(std::floor(u)), j = int32_t(std::floor(v));
      const double fu = u - i, fv = v - j;
      double sum[3] = {0, 0, 0};
      for (int32_t dj = 0; dj < 2; ++dj)
        for (int32_t di = 0; di < 2; ++di) {
          const double w = (di ? fu : 1 - fu) * (dj ? fv : 1 - fv);
          const int32_t ci = std::clamp(i + di, 0, page.Width() - 1), cj = std::clamp(j + dj, 0, page.Height() - 1);
          const Colour c = page.GetPixel(ci, cj);
          sum[0] += w * BlueOf(c), sum[1] += w * GreenOf(c), sum[2] += w * RedOf(c);
        }
      screen.SetPixel(x, y, Rgb(uint8_t(std::lround(sum[2])), uint8_t(std::lround(sum[1])), uint8_t(std::lround(sum[0]))));
    }
  return screen;
}

// Dark paper with bright blocks, lines and single pixels: edges in both directions.
Image TestPage() {
  Image page(48, 40);
  page.Fill(Rgb(30, 20, 60));
  for (int32_t y = 6; y < 18; ++y)
    for (int32_t x = 5; x < 14; ++x) page.SetPixel(x, y, Rgb(250, 160, 20));
  for (int32_t y = 4; y < 36; ++y) page.SetPixel(22, y, Rgb(255, 255, 255));
  for (int32_t x = 24; x < 44; ++x) page.SetPixel(x, 27, Rgb(255, 255, 255));
  for (int32_t y = 22; y < 34; y += 3) page.SetPixel(8, y, Rgb(255, 255, 255));
  return page;
}

TEST(PageScale, OnlyDpisFromOneToFourTimesScale) {
  for (int32_t dpi : {-1, 0, 72, 95, 96, 385, 100000}) EXPECT_TRUE(PageScale::ForDpi(dpi).IsOne()) << dpi;
  for (int32_t dpi : {97, 144, 384}) EXPECT_EQ(PageScale::ForDpi(dpi).Dpi(), dpi);
  PageScale one;
  one.SetPhase(5, 5);
  EXPECT_EQ(one.PhaseX(), 0) << "at scale one the grid is the screen's own";
  EXPECT_EQ(one.ToScreen(Rect{3, 4, 5, 6}), (Rect{3, 4, 5, 6}));
}

TEST(PageScale, PagePixelsTileTheScreenAndMapBack) {
  for (int32_t dpi : kDpis) {
    for (int32_t phase = 0; phase < PageScale::ForDpi(dpi).PhaseCount(); phase += 3) {
      PageScale s = PageScale::ForDpi(dpi);
      s.SetPhase(phase, phase);
      SCOPED_TRACE(testing::Message() << "dpi " << dpi << " phase " << phase);
      int32_t next_left = s.ToScreen(Rect{0, 0, 0, 0}).left;
      for (int32_t p = 0; p < 60; ++p) {
        const Rect r = s.ToScreen(Rect{p, p, p, p});
        const Point mid = s.ToScreen(Point{p, p});
        EXPECT_TRUE(r.Contains(mid));
        EXPECT_EQ(s.ToPage(mid), (Point{p, p}));
        // Neighbours share at most the one screen pixel their edge falls in, and leave no gap.
        EXPECT_GE(r.left, next_left - 1);
        EXPECT_LE(r.left, next_left);
        next_left = r.right + 1;
      }
      // The page pixels that fit in a 1000-pixel window end within it.
      const int32_t n = s.PageExtentX(1000);
      EXPECT_LE(s.ToScreen(Rect{n - 1, 0, n - 1, 0}).right, 999);
      EXPECT_GT(s.ToScreen(Rect{n, 0, n, 0}).right, 999);
    }
  }
  EXPECT_EQ(PageScale::ForDpi(144).ScreenLength(848), 1272);
  EXPECT_EQ(PageScale::ForDpi(120).ScreenLength(600), 750);
}

TEST(ResampleToPage, FlatAreasKeepTheirColourAndOutsideIsBlack) {
  for (int32_t dpi : kDpis) {
    PageScale s = PageScale::ForDpi(dpi);
    s.SetPhase(5, 9);
    Image screen(80, 60);
    screen.Fill(Rgb(12, 200, 99));
    Image page;
    ResampleToPage(screen, {0, 0}, s, {2, 2, 20, 20}, page);
    ASSERT_EQ(page.Width(), 19);
    EXPECT_EQ(page.GetPixel(0, 0), Rgb(12, 200, 99)) << dpi;
    EXPECT_EQ(page.GetPixel(18, 18), Rgb(12, 200, 99)) << dpi;
    // A rectangle reaching past the copy's edge: black there.
    ResampleToPage(screen, {0, 0}, s, {0, 0, 200, 10}, page);
    EXPECT_EQ(page.GetPixel(199, 5), Rgb(0, 0, 0));
  }
  Image page;
  ResampleToPage(Image(10, 10), {0, 0}, PageScale::ForDpi(144), {5, 5, 4, 4}, page);
  EXPECT_TRUE(page.Empty()) << "an inverted rectangle";
}

TEST(ResampleToPage, WholeTimesScaleComesBackExactly) {
  // At 200 % on phase 0 a page pixel is a 2 x 2 block: the average is the pixel.
  const Image original = TestPage();
  const PageScale s = PageScale::ForDpi(192);
  const Image screen = RenderScaled(original, s, 96, 80);
  Image page;
  ResampleToPage(screen, {0, 0}, s, {0, 0, 47, 39}, page);
  EXPECT_TRUE(page == original);
  // And at scale one it is a plain crop of the copy, wherever the copy starts.
  ResampleToPage(original, {10, 10}, PageScale(), {12, 13, 20, 20}, page);
  EXPECT_TRUE(page == original.Crop({2, 3, 10, 10}));
}

// At 150 % and 200 % the phases lie a third and a half of a page pixel apart; at 125 % and 175 % a fifth and a
// seventh, which a page this small does not tell apart: the game's screens at every scale are in
// tests/game/display_scaling_test.cpp.
TEST(FitPagePhase, FindsThePhaseTheBrowserDrewAt) {
  const Image original = TestPage();
  const Rect page{1, 1, 40, 34};
  for (int32_t dpi : {144, 192}) {
    const PageScale scale = PageScale::ForDpi(dpi);
    // Every phase whole screen pixels reach: the page put at 0, 1, 2 ... screen pixels.
    for (int32_t shift = 0; shift < 4; ++shift) {
      PageScale drawn = scale;
      drawn.SetPhase(16 * shift, 16 * shift);
      const Image screen = RenderBilinear(original, drawn, 100, 90);
      // From any phase it starts on, and from an area that is cut to the screen's copy.
      for (int32_t start : {0, 4 * shift}) {
        PageScale from = scale;
        from.SetPhase(start, start);
        const Rect area = PagePhaseFitArea(from, page);
        const Image copy = screen.Crop(area);
        const PageScale fitted = FitPagePhase(copy, {area.left, area.top}, from, page);
        EXPECT_EQ(fitted.PhaseX(), drawn.PhaseX()) << "dpi " << dpi << " page at " << shift << " from " << start;
        EXPECT_EQ(fitted.PhaseY(), drawn.PhaseY()) << "dpi " << dpi << " page at " << shift << " from " << start;
      }
    }
  }
}

TEST(FindTemplateSmoothed, FindsASmoothedTemplateWhereItIsAndNowhereElse) {
  const Image original = TestPage();
  const Image templ = original.Crop({3, 4, 15, 19});  // the block and the paper around it
  for (int32_t dpi : {120, 144, 168, 192}) {
    PageScale s = PageScale::ForDpi(dpi);
    s.SetPhase(4, 0);
    const Image screen = RenderScaled(original, s, 100, 90);
    Image page;
    ResampleToPage(screen, {0, 0}, s, {0, 0, 47, 39}, page);
    Point at;
    ASSERT_TRUE(FindTemplateSmoothed(page, templ, at, 5, 25)) << dpi;
    EXPECT_EQ(at, (Point{3 + templ.Width() / 2, 4 + templ.Height() / 2})) << dpi;
  }
  // The strict search does not find it in a smoothed picture; neither search finds it where it is not.
  PageScale s = PageScale::ForDpi(168);
  const Image screen = RenderScaled(original, s, 100, 90);
  Image page;
  ResampleToPage(screen, {0, 0}, s, {0, 0, 47, 39}, page);
  Point at;
  EXPECT_FALSE(FindTemplate(page, templ, at, 25));
  Image elsewhere = page;
  elsewhere.Fill(Rgb(30, 20, 60));
  EXPECT_FALSE(FindTemplateSmoothed(elsewhere, templ, at, 5, 25));
}

}  // namespace
}  // namespace corvo
