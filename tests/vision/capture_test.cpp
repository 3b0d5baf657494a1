/*
 * Checks how ScreenCapture copies a window or part of it into a pass image, and how later regions
 * are cut from that image instead of from the live screen. A fake desktop stands in for the
 * screen, with each pixel coloured by its position, so a wrong offset shows as a wrong colour.
 * CaptureWindowImage or CaptureWindowPart starts a pass, CaptureRegion then reads from it, and
 * CaptureScreenRegion goes to the screen itself. Missing, failed or impossible copies must still
 * give defined sizes and black pixels.
 */
#include "vision/capture.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/fake_desktop.h"
#include "vision/region_search.h"

namespace corvo {
namespace {

using testing::FakeDesktop;

// A screen where every pixel tells where it is.
Colour At(int32_t x, int32_t y) { return Rgb(uint8_t(x), uint8_t(y), uint8_t(x / 256 * 16 + y / 256 + 1)); }

class Capture : public ::testing::Test {
 protected:
  Capture() : capture(desktop) {
    for (int32_t y = 0; y < desktop.screen.Height(); ++y)
      for (int32_t x = 0; x < desktop.screen.Width(); ++x) desktop.screen.SetPixel(x, y, At(x, y));
    game = desktop.AddWindow({{300, 100, 1100, 700}, "game", "browser"});
  }

  FakeDesktop desktop;
  // Built on desktop, so it must stay declared after it: members are constructed in order of
  // declaration and destroyed in reverse.
  ScreenCapture capture;
  WindowId game = kNoWindow;
};

TEST_F(Capture, WindowImageIsOnePixelLargerThanTheWindow) {
  capture.CaptureWindowImage(game);
  const Image& img = capture.PassImage();
  // The window's right and bottom edges are copied too: columns 300 to 1100 are 801, and the last
  // one shows screen x 1100.
  ASSERT_EQ(img.Width(), 801);
  ASSERT_EQ(img.Height(), 601);
  EXPECT_EQ(img.GetPixel(0, 0), At(300, 100));
  EXPECT_EQ(img.GetPixel(800, 600), At(1100, 700));
  EXPECT_EQ(img.GetPixel(17, 33), At(317, 133));
  EXPECT_TRUE(desktop.frames.empty());
}

TEST_F(Capture, VanishedWindowLeavesAnEmptyWindowImage) {
  capture.CaptureWindowImage(game);
  ASSERT_FALSE(capture.PassImage().Empty());
  desktop.windows.erase(game);
  capture.CaptureWindowImage(game);
  EXPECT_TRUE(capture.PassImage().Empty());
  // Regions cut from it still have the requested size.
  const Image cut = capture.CaptureRegion(game, {10, 10, 14, 12});
  // Both ends of a rectangle count, so 10 to 14 is five pixels wide.
  EXPECT_EQ(cut.Width(), 5);
  EXPECT_EQ(cut.Height(), 3);
  EXPECT_EQ(cut.GetPixel(0, 0), Rgb(0, 0, 0));
}

TEST_F(Capture, ScreenRegionsKeepTheirSizeWithBlackOffScreen) {
  struct Case { Rect r; Point inside, outside; };
  const Case cases[] = {
      {{1270, 1000, 1289, 1029}, {9, 23}, {10, 24}},  // past the right and bottom edges
      {{-5, -8, 4, 1}, {5, 8}, {4, 7}},              // left of and above the screen
      {{640, 480, 640, 480}, {0, 0}, {-1, -1}},        // one pixel
  };
  for (const Case& c : cases) {
    const Image img = capture.CaptureRegion(FakeDesktop::kDesktop, c.r);
    ASSERT_EQ(img.Width(), c.r.Width());
    ASSERT_EQ(img.Height(), c.r.Height());
    // For the first case 1270 + 9 = 1279 and 1000 + 23 = 1023 are the last column and row on the
    // screen.
    EXPECT_EQ(img.GetPixel(c.inside.x, c.inside.y), At(c.r.left + c.inside.x, c.r.top + c.inside.y));
    if (c.outside.x >= 0) {
      EXPECT_EQ(img.GetPixel(c.outside.x, c.outside.y), Rgb(0, 0, 0));
    }
  }
}

TEST_F(Capture, GameWindowRegionsComeFromTheWindowImage) {
  capture.CaptureWindowImage(game);
  desktop.screen.Fill(Rgb(1, 2, 3));  // the screen changes after the pass began
  const Image cut = capture.CaptureRegion(game, {795, 598, 804, 604}, true);
  ASSERT_EQ(cut.Width(), 10);
  ASSERT_EQ(cut.Height(), 7);
  EXPECT_EQ(cut.GetPixel(0, 0), At(1095, 698));
  // Window pixel (800, 600) is the last one the pass holds, so the next column of the cut is
  // black.
  EXPECT_EQ(cut.GetPixel(5, 2), At(1100, 700));
  EXPECT_EQ(cut.GetPixel(6, 2), Rgb(0, 0, 0));
  EXPECT_TRUE(desktop.frames.empty());  // no mark on a cut
}

TEST_F(Capture, ScreenRegionOfAWindowIsInItsCoordinatesAndMarks) {
  Image out;
  ASSERT_TRUE(capture.CaptureScreenRegion(game, {10, 20, 19, 24}, out, true));
  ASSERT_EQ(out.Width(), 10);
  ASSERT_EQ(out.Height(), 5);
  EXPECT_EQ(out.GetPixel(0, 0), At(310, 120));
  ASSERT_EQ(desktop.frames.size(), 1u);
  EXPECT_EQ(desktop.frames[0].window, game);
  EXPECT_EQ(desktop.frames[0].rect, (Rect{10, 20, 19, 24}));
  EXPECT_EQ(desktop.frames[0].colour, kRegionPenColour);

  desktop.fail_capture = true;
  EXPECT_FALSE(capture.CaptureScreenRegion(game, {0, 0, 3, 2}, out, false));
  EXPECT_EQ(out.Width(), 4);  // the unfilled copy still has the requested size
  EXPECT_EQ(out.Height(), 3);
}

TEST_F(Capture, AbsurdRectanglesFailWithoutOverflow) {
  struct Case { Rect r; int32_t width, height; };
  const Case cases[] = {
      {{INT32_MAX - 3, INT32_MAX - 3, INT32_MAX, INT32_MAX}, 4, 4},  // beyond 32 bits once moved by the window
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 0, 0},          // far too large to hold
      {{5, 5, 4, 4}, 0, 0},                                          // inverted
  };
  for (const Case& c : cases) {
    Image out;
    EXPECT_FALSE(capture.CaptureScreenRegion(game, c.r, out, false)) << c.r.left;
    EXPECT_EQ(out.Width(), c.width);
    EXPECT_EQ(out.Height(), c.height);
    // No pass was begun here, yet the cut must have the same size as the failed copy.
    EXPECT_EQ(capture.CaptureRegion(game, c.r).Width(), c.width);
  }
}

TEST_F(Capture, APassCopiesOnePartAndReadsBlackOutsideIt) {
  capture.CaptureWindowImage(game);
  desktop.screen.Fill(Rgb(7, 7, 7));  // the game redraws
  const size_t copies_before = desktop.captures;
  capture.CaptureWindowPart(game, {-20, 590, 805, 620});  // cut to the window's 801 x 601 pixels
  EXPECT_EQ(desktop.captures, copies_before + 1) << "one copy from the screen";
  // Left -20 is cut to 0 and right 805 to 800; of the rows 590 to 620 only 590 to 600 remain, 11
  // of them.
  EXPECT_EQ(capture.PassOrigin(), (Point{0, 590}));
  EXPECT_EQ(capture.PassImage().Width(), 801);
  EXPECT_EQ(capture.PassImage().Height(), 11);

  EXPECT_EQ(capture.CaptureRegion(game, {4, 595, 6, 597}).GetPixel(1, 1), Rgb(7, 7, 7));
  EXPECT_EQ(CountColourInRegion(capture, game, Rgb(7, 7, 7), {790, 590, 805, 605}, 0), 11 * 11) << "cut at the edge";
  EXPECT_EQ(capture.CaptureRegion(game, {5, 5, 5, 5}).GetPixel(0, 0), Rgb(0, 0, 0))
      << "nothing an earlier pass copied is read";
  // Of the rows 580 to 599 the pass holds only 590 to 599. The black ones above must not count.
  EXPECT_EQ(CountColourInRegion(capture, game, Rgb(7, 7, 7), {0, 580, 9, 599}, 0), 10 * 10) << "half inside";

  capture.CaptureWindowPart(game, {900, 0, 950, 10});
  EXPECT_TRUE(capture.PassImage().Empty()) << "a part wholly outside the window copies nothing";
  EXPECT_EQ(capture.CaptureRegion(game, {5, 5, 6, 6}).GetPixel(0, 0), Rgb(0, 0, 0));

  desktop.fail_capture = true;
  capture.CaptureWindowPart(game, {0, 0, 30, 30});
  EXPECT_EQ(capture.CaptureRegion(game, {20, 20, 21, 21}).GetPixel(0, 0), Rgb(0, 0, 0)) << "a failed copy is black";
  // A failed copy keeps the size of the part, 0 to 30, so later cuts still find an image under
  // them.
  EXPECT_EQ(capture.PassImage().Width(), 31);

  desktop.fail_capture = false;
  capture.SetWholeCopies(true);
  desktop.screen.Fill(Rgb(9, 9, 9));
  capture.CaptureWindowPart(game, {0, 0, 3, 3});
  EXPECT_EQ(capture.PassImage().GetPixel(100, 100), Rgb(9, 9, 9)) << "the whole window, whatever the part";
  EXPECT_EQ(capture.PassImage().Width(), 801);
}

// At 150 % a window far wider than the largest page is copied as that page, read where the screen shows it.
TEST_F(Capture, AScaledWindowWiderThanTheLargestPageGivesTheLargestPage) {
  desktop.screen.Fill(Rgb(12, 200, 99));
  desktop.windows[game].rect = {0, 0, 3 * Image::kMaxSide / 2 + 600, 30};
  // 144 dpi is 150 %, so the page would be the largest side plus 400 pixels; those 400 must be
  // dropped.
  capture.SetPageScale(PageScale::ForDpi(144));
  capture.CaptureWindowImage(game);
  const Image& img = capture.PassImage();
  ASSERT_EQ(img.Width(), Image::kMaxSide);
  EXPECT_EQ(img.GetPixel(100, 10), Rgb(12, 200, 99));
  EXPECT_EQ(img.GetPixel(Image::kMaxSide - 1, 10), Rgb(0, 0, 0)) << "off the screen";
}

TEST_F(Capture, WindowRectanglesMoveIntoThePassImageWithoutOverflow) {
  capture.CaptureWindowPart(game, {100, 200, 300, 400});
  struct Case { Rect in, out; };
  // The origin (100, 200) is subtracted. In the second case that would pass INT32_MIN, so the
  // corner stops there and the far corner keeps its distance of 9 and 2.
  const Case cases[] = {
      {{100, 200, 110, 205}, {0, 0, 10, 5}},
      {{INT32_MIN + 10, INT32_MIN + 10, INT32_MIN + 19, INT32_MIN + 12},
       {INT32_MIN, INT32_MIN, INT32_MIN + 9, INT32_MIN + 2}},
      {{INT32_MIN, 0, INT32_MAX, 5}, {INT32_MIN, 0, INT32_MAX, 5}},  // refused by every reader as it is
  };
  for (const Case& c : cases) EXPECT_EQ(capture.InPassImage(c.in), c.out) << c.in.left;
  EXPECT_EQ(capture.CaptureRegion(game, cases[1].in).GetPixel(0, 0), Rgb(0, 0, 0));
}

TEST(ScreenBands, EachBandFitsItsBudgetAndEveryWidthGetsARow) {
  for (int32_t width : {1, 801, 1025, 1921, 65536, 70000, INT32_MAX, 0, -5}) {
    const int32_t rows = ScreenBandRows(width);
    ASSERT_GE(rows, 1) << width;
    // Zero and negative widths only need to give at least one row; the byte sums below mean
    // nothing for them.
    if (width <= 0) continue;
    // A single row may be larger than the budget when the width alone exceeds it, so the limit
    // binds only bands of several rows.
    if (rows > 1) {
      EXPECT_LE(int64_t(rows) * width * 4, kScreenBandBytes) << width;
    }
    EXPECT_GT(int64_t(rows + 1) * width * 4, kScreenBandBytes) << width << ": bands as large as fit";
  }
}

}  // namespace
}  // namespace corvo
