// The page pixel grid at display scaling: mapping, bringing the page back from
// the screen, and the phase fit.
#include "vision/page_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/int_math.h"
#include "vision/page_phase.h"
#include "vision/page_unscale.h"

namespace corvo {
namespace {

constexpr int32_t kDpis[] = {120, 144, 168, 192, 200};

// The page as a browser enlarges it: each screen pixel's middle read between the
// middles of the four page pixels around it, weighted by how near it lies, the
// weights cut to sixteenths and the sum cut to a whole level, as the browser's
// raster does.
Image RenderBilinear(const Image& page, const PageScale& scale, int32_t width, int32_t height) {
  Image screen(width, height);
  const double s = scale.Scale();
  const double px = scale.PhaseX() / 16.0, py = scale.PhaseY() / 16.0;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const int32_t u16 = int32_t(std::floor(16 * ((x + 0.5 - px) / s - 0.5) + 1e-9));
      const int32_t v16 = int32_t(std::floor(16 * ((y + 0.5 - py) / s - 0.5) + 1e-9));
      const int32_t i = u16 >> 4, j = v16 >> 4, fu = u16 & 15, fv = v16 & 15;
      int32_t sum[3] = {0, 0, 0};
      for (int32_t dj = 0; dj < 2; ++dj)
        for (int32_t di = 0; di < 2; ++di) {
          const int32_t w = (di ? fu : 16 - fu) * (dj ? fv : 16 - fv);
          const int32_t ci = std::clamp(i + di, 0, page.Width() - 1), cj = std::clamp(j + dj, 0, page.Height() - 1);
          const Colour c = page.GetPixel(ci, cj);
          sum[0] += w * BlueOf(c), sum[1] += w * GreenOf(c), sum[2] += w * RedOf(c);
        }
      screen.SetPixel(x, y, Rgb(uint8_t(sum[2] >> 8), uint8_t(sum[1] >> 8), uint8_t(sum[0] >> 8)));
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
        // A click lands on the page pixel the browser maps it to: every screen pixel inside maps back to it.
        const Rect inside = s.ScreenInside(Rect{p, p, p, p});
        ASSERT_LE(inside.left, inside.right);
        for (int32_t x = inside.left; x <= inside.right; ++x) EXPECT_EQ(s.ToPage(Point{x, inside.top}).x, p) << x;
        EXPECT_NE(s.ToPage(Point{inside.left - 2, inside.top}).x, p);
        EXPECT_NE(s.ToPage(Point{inside.right + 2, inside.top}).x, p);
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

// A button's click area: a browser that takes a click at a screen pixel's corner, as Chromium does, and one
// that takes its middle both land every pixel of ScreenInside on the button, and none that lies wholly on it
// is left out.
TEST(PageScale, AClickInsideLandsOnTheTargetByTheCornerOrTheMiddle) {
  for (int32_t dpi : kDpis) {
    for (int32_t phase = 0; phase < PageScale::ForDpi(dpi).PhaseCount(); ++phase) {
      PageScale s = PageScale::ForDpi(dpi);
      s.SetPhase(phase, phase);
      SCOPED_TRACE(testing::Message() << "dpi " << dpi << " phase " << phase);
      const auto page_by_corner = [&](int64_t x) { return FloorDiv(x * PageScale::kUnitsPerPixel - s.EdgeX(0), s.Span()); };
      for (int32_t left = 0; left < 12; ++left) {
        const int32_t right = left + 6;  // a cell's click area is 7 pixels wide
        const Rect inside = s.ScreenInside(Rect{left, 0, right, 0});
        ASSERT_LE(inside.left, inside.right);
        for (int32_t x = inside.left; x <= inside.right; ++x) {
          EXPECT_GE(page_by_corner(x), left) << x;
          EXPECT_LE(page_by_corner(x), right) << x;
          EXPECT_GE(s.ToPage(Point{x, 0}).x, left) << x;
          EXPECT_LE(s.ToPage(Point{x, 0}).x, right) << x;
        }
        // The pixels either side straddle the target's edges or lie off it.
        EXPECT_LT(int64_t(inside.left - 1) * PageScale::kUnitsPerPixel, s.EdgeX(left));
        EXPECT_GT(int64_t(inside.right + 2) * PageScale::kUnitsPerPixel, s.EdgeX(right + 1));
      }
    }
  }
}

TEST(UnscaleToPage, FlatAreasKeepTheirColourAndOutsideIsBlack) {
  for (int32_t dpi : kDpis) {
    PageScale s = PageScale::ForDpi(dpi);
    s.SetPhase(5, 9);
    Image screen(80, 60);
    screen.Fill(Rgb(12, 200, 99));
    Image page;
    UnscaleToPage(screen, {0, 0}, s, {2, 2, 20, 20}, page);
    ASSERT_EQ(page.Width(), 19);
    EXPECT_EQ(page.GetPixel(0, 0), Rgb(12, 200, 99)) << dpi;
    EXPECT_EQ(page.GetPixel(18, 18), Rgb(12, 200, 99)) << dpi;
    // A rectangle reaching past the copy's edge: black there.
    UnscaleToPage(screen, {0, 0}, s, {0, 0, 200, 10}, page);
    EXPECT_EQ(page.GetPixel(199, 5), Rgb(0, 0, 0));
  }
  Image page;
  UnscaleToPage(Image(10, 10), {0, 0}, PageScale::ForDpi(144), {5, 5, 4, 4}, page);
  EXPECT_TRUE(page.Empty()) << "an inverted rectangle";
  // At scale one it is a plain crop of the copy, wherever the copy starts.
  const Image original = TestPage();
  UnscaleToPage(original, {10, 10}, PageScale(), {12, 13, 20, 20}, page);
  EXPECT_TRUE(page == original.Crop({2, 3, 10, 10}));
}

// The largest page is a picture's largest side either way, and one pixel more is refused.
TEST(UnscaleToPage, AsLargeAsAPictureMayBeAndNoLarger) {
  const PageScale s = PageScale::ForDpi(144);
  Image screen(60, 40);
  screen.Fill(Rgb(12, 200, 99));
  constexpr int32_t kLast = Image::kMaxSide - 1;
  Image page;
  UnscaleToPage(screen, {0, 0}, s, {0, 0, kLast, 0}, page);
  ASSERT_EQ(page.Width(), Image::kMaxSide);
  EXPECT_EQ(page.GetPixel(3, 0), Rgb(12, 200, 99));
  UnscaleToPage(screen, {0, 0}, s, {0, 0, 0, kLast}, page);
  ASSERT_EQ(page.Height(), Image::kMaxSide);
  EXPECT_EQ(page.GetPixel(0, 3), Rgb(12, 200, 99));
  UnscaleToPage(screen, {0, 0}, s, {0, 0, kLast + 1, 0}, page);
  EXPECT_TRUE(page.Empty()) << "one column too wide";
  UnscaleToPage(screen, {0, 0}, s, {0, 0, 0, kLast + 1}, page);
  EXPECT_TRUE(page.Empty()) << "one row too tall";
}

// The copy's last screen column and row blend a page pixel with the next, which they alone show, and only in
// part: it comes back with its colour, and the one past it, which nothing shows, black.
TEST(UnscaleToPage, ThePagePixelTheLastScreenColumnShowsInPartComesBack) {
  const Colour colour = Rgb(12, 200, 99);
  int32_t checked = 0;
  for (int32_t dpi : kDpis)
    for (int32_t phase : {0, 5, 11}) {
      PageScale s = PageScale::ForDpi(dpi);
      s.SetPhase(phase, phase);
      for (int32_t size = 40; size < 48; ++size) {
        // Where the last screen pixel's middle falls between page pixel middles, in sixteenths, as
        // RenderBilinear takes it.
        const int32_t u16 = int32_t(std::floor(16 * ((size - 0.5 - s.PhaseX() / 16.0) / s.Scale() - 0.5) + 1e-9));
        if (u16 % 16 == 0) continue;  // it shows its page pixel whole
        const int32_t partly = u16 / 16 + 1;
        Image screen(size, size);
        screen.Fill(colour);
        Image page;
        UnscaleToPage(screen, {0, 0}, s, {0, 0, partly + 1, partly + 1}, page);
        ASSERT_EQ(page.Width(), partly + 2);
        SCOPED_TRACE(testing::Message() << "dpi " << dpi << " phase " << phase << " copy " << size);
        EXPECT_EQ(page.GetPixel(partly, 0), colour);
        EXPECT_EQ(page.GetPixel(0, partly), colour);
        EXPECT_EQ(page.GetPixel(partly, partly), colour);
        EXPECT_EQ(page.GetPixel(partly + 1, 0), Rgb(0, 0, 0));
        EXPECT_EQ(page.GetPixel(0, partly + 1), Rgb(0, 0, 0));
        ++checked;
      }
    }
  EXPECT_GT(checked, 60);
}

// The largest difference of a colour level between `back` and the part of `original` from (left, top).
int32_t WorstDifference(const Image& back, const Image& original, int32_t left, int32_t top) {
  int32_t worst = 0;
  for (int32_t y = 0; y < back.Height(); ++y)
    for (int32_t x = 0; x < back.Width(); ++x) {
      const Colour a = back.GetPixel(x, y), b = original.GetPixel(left + x, top + y);
      for (int32_t d : {int32_t(RedOf(a)) - RedOf(b), int32_t(GreenOf(a)) - GreenOf(b), int32_t(BlueOf(a)) - BlueOf(b)})
        worst = std::max(worst, std::abs(d));
    }
  return worst;
}

// The page's single pixels, thin lines and edges come back within a level of what was drawn, at every scale
// and phase, from a copy that starts anywhere on the screen.
TEST(UnscaleToPage, BringsBackWhatTheBrowserEnlarged) {
  const Image original = TestPage();
  for (int32_t dpi : kDpis)
    for (int32_t shift : {0, 1, 3}) {
      PageScale s = PageScale::ForDpi(dpi);
      s.SetPhase(16 * shift, 16 * shift);
      const Image screen = RenderBilinear(original, s, 110, 90);
      const Rect page{2, 3, 45, 37};
      const Rect area = PageUnscaleArea(s, page);
      Image back;
      UnscaleToPage(screen.Crop(area), {area.left, area.top}, s, page, back);
      ASSERT_EQ(back.Width(), page.Width());
      EXPECT_LE(WorstDifference(back, original, page.left, page.top), 1) << "dpi " << dpi << " page at " << shift;
    }
  // A page wider than one solve takes comes back as well across the seams between solves.
  Image wide(1300, 24);
  for (int32_t y = 0; y < wide.Height(); ++y)
    for (int32_t x = 0; x < wide.Width(); ++x) wide.SetPixel(x, y, original.GetPixel(x % 47, y + 5));
  const PageScale s = PageScale::ForDpi(144);
  const Image screen = RenderBilinear(wide, s, 1950, 36);
  Image back;
  UnscaleToPage(screen, {0, 0}, s, {6, 4, 1293, 19}, back);
  EXPECT_LE(WorstDifference(back, wide, 6, 4), 1);
}

// At 150 % and 200 % the phases lie a third and a half of a page pixel apart, at 125 % and 175 % a fifth and a
// seventh.
TEST(FitPagePhase, FindsThePhaseTheBrowserDrewAt) {
  const Image original = TestPage();
  const Rect page{1, 1, 40, 34};
  for (int32_t dpi : {120, 144, 168, 192}) {
    const PageScale scale = PageScale::ForDpi(dpi);
    // Every phase whole screen pixels reach: the page put at 0, 1, 2 ... screen pixels.
    for (int32_t shift = 0; shift < 7; ++shift) {
      PageScale drawn = scale;
      drawn.SetPhase(16 * shift, 16 * shift);
      const Image screen = RenderBilinear(original, drawn, 110, 90);
      // From any phase it starts on, and from an area that is cut to the screen's copy.
      for (int32_t start : {0, 4 * shift}) {
        PageScale from = scale;
        from.SetPhase(start, start);
        const Rect area = PagePhaseFitArea(from, page);
        const Image copy = screen.Crop(area);
        const PageScale fitted = FitPagePhase(copy, {area.left, area.top}, from);
        EXPECT_EQ(fitted.PhaseX(), drawn.PhaseX()) << "dpi " << dpi << " page at " << shift << " from " << start;
        EXPECT_EQ(fitted.PhaseY(), drawn.PhaseY()) << "dpi " << dpi << " page at " << shift << " from " << start;
      }
    }
  }
}

}  // namespace
}  // namespace corvo
