/*
 * Searches for templates and counts colours inside a rectangle of a window, checking the returned
 * point, the frames drawn and the limits of the region. The fixture gives the capture a window
 * picture with one small mark at a known place; each test then searches through that capture, and
 * the fake desktop records the frames. A window picture must be set before a search of that
 * window, while a search of the desktop window reads the fake screen instead. Rectangles are
 * inclusive on all four sides, and a hit is reported as the template's centre.
 */
#include "vision/region_search.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"
#include "vision/template_catalogue.h"

namespace corvo {
namespace {

using testing::FakeDesktop;

constexpr Colour kBackground = Rgb(90, 10, 200);  // far from every template colour

// Red rises by 1 per column and green by 9 per row, so no two pixels of a mark are equal and an
// exact match fits at one offset only. In the 5 x 5 mark the middle pixel is (202, 118, 7).
Image Mark(int32_t w, int32_t h) {
  Image img(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) img.SetPixel(x, y, Rgb(uint8_t(200 + x), uint8_t(100 + 9 * y), 7));
  return img;
}

// Puts the source's top left pixel at (x0, y0). There is no clipping here, so callers choose a
// place where the whole source fits.
void Paste(Image& dst, const Image& src, int32_t x0, int32_t y0) {
  for (int32_t y = 0; y < src.Height(); ++y)
    for (int32_t x = 0; x < src.Width(); ++x) dst.SetPixel(x0 + x, y0 + y, src.GetPixel(x, y));
}

class RegionSearch : public ::testing::Test {
 protected:
  RegionSearch() : capture(desktop) {
    // The bounds are inclusive: 1100 - 300 + 1 = 801 columns and 700 - 100 + 1 = 601 rows, the
    // size of the picture below.
    window = desktop.AddWindow({{300, 100, 1100, 700}, "game", "browser"});
    Image picture(801, 601);
    picture.Fill(kBackground);
    // The mark's centre lies at (5, 7) inside the region that starts at (200, 300).
    Paste(picture, mark, 203, 305);
    capture.SetWindowImage(picture);
  }

  // Has to stay declared before the capture, which is constructed from it; members are initialised
  // in the order of declaration.
  FakeDesktop desktop;
  ScreenCapture capture;
  WindowId window = kNoWindow;
  const Image mark = Mark(5, 5);
  const Rect region{200, 300, 260, 340};
};

// The region's corner (200, 300) plus the centre's offset (5, 7) gives (205, 307). In screen
// coordinates it would be (505, 407), as the window starts at (300, 100).
TEST_F(RegionSearch, ResultIsInWindowCoordinates) {
  Point p{-1, -1};
  ASSERT_TRUE(FindTemplateInRegion(capture, window, mark, p, region, false, false, 0));
  EXPECT_EQ(p, (Point{205, 307}));
  p = {-1, -1};
  ASSERT_TRUE(FindTemplateFuzzyInRegion(capture, window, mark, p, region, false, false, 15, 0));
  EXPECT_EQ(p, (Point{205, 307}));
  EXPECT_TRUE(desktop.frames.empty());
}

TEST_F(RegionSearch, OnlyTheRegionIsSearched) {
  // The mark covers columns 203 to 207 and rows 305 to 309. The first region cuts off its first
  // column, the second its first row, the third its last column and row.
  const Rect misses[] = {{204, 300, 260, 340}, {200, 306, 260, 340}, {150, 250, 206, 308}};
  for (const Rect& r : misses) {
    Point p{-3, -3};
    // Framing of a find is switched on here, so the empty frame list at the end of the test also
    // shows that a miss draws nothing. The point must keep the caller's value.
    EXPECT_FALSE(FindTemplateInRegion(capture, window, mark, p, r, true, false, 0)) << r.left << "," << r.top;
    EXPECT_EQ(p, (Point{-3, -3}));
  }
  // The region's inclusive right and bottom edges still hold the mark's last column and row.
  Point p;
  EXPECT_TRUE(FindTemplateInRegion(capture, window, mark, p, {203, 305, 207, 309}, false, false, 0));
  EXPECT_EQ(p, (Point{205, 307}));
  // One column less leaves the region 4 wide, too narrow for the mark.
  EXPECT_FALSE(FindTemplateInRegion(capture, window, mark, p, {203, 305, 206, 309}, false, false, 0));
  EXPECT_TRUE(desktop.frames.empty());
}

TEST_F(RegionSearch, FramesTheRegionThenTheFind) {
  struct Case {
    bool show_found, show_region, present;
    std::vector<FakeDesktop::Frame> frames;
  };
  const FakeDesktop::Frame region_frame{window, region, kRegionPenColour};
  const FakeDesktop::Frame found_frame{window, {203, 305, 207, 309}, kFoundPenColour};
  // The region's frame depends on its flag alone and comes first, whereas the find's frame also
  // needs a hit.
  const Case cases[] = {
      {false, false, true, {}},
      {true, false, true, {found_frame}},
      {false, true, true, {region_frame}},
      {true, true, true, {region_frame, found_frame}},
      {true, true, false, {region_frame}},
      {true, false, false, {}},
  };
  for (const Case& c : cases) {
    desktop.frames.clear();
    Point p;
    // Neither the background nor the mark has this colour, so at tolerance 0 the search must miss.
    Image absent(3, 3);
    absent.Fill(Rgb(1, 2, 3));
    const Image& wanted = c.present ? mark : absent;
    EXPECT_EQ(FindTemplateInRegion(capture, window, wanted, p, region, c.show_found, c.show_region, 0), c.present);
    // Stops the test on a wrong number of frames, before the loop indexes both lists.
    ASSERT_EQ(desktop.frames.size(), c.frames.size()) << c.show_found << c.show_region << c.present;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_EQ(desktop.frames[i].window, c.frames[i].window);
      EXPECT_EQ(desktop.frames[i].rect, c.frames[i].rect);
      EXPECT_EQ(desktop.frames[i].colour, c.frames[i].colour);
    }
  }
  // A 4 x 3 template is framed by halves 2 and 1 around its centre.
  desktop.frames.clear();
  Point p;
  // Crop is inclusive too, giving 4 x 3. The centre is (203 + 2, 305 + 1), and the frame reaches 2
  // and 1 to either side of it, so it is 5 wide, one column more than the template.
  ASSERT_TRUE(FindTemplateInRegion(capture, window, mark.Crop({0, 0, 3, 2}), p, region, true, false, 0));
  EXPECT_EQ(p, (Point{205, 306}));
  ASSERT_EQ(desktop.frames.size(), 1u);
  EXPECT_EQ(desktop.frames[0].rect, (Rect{203, 305, 207, 307}));
}

TEST_F(RegionSearch, DesktopWindowIsReadFromTheScreen) {
  desktop.screen.Fill(kBackground);
  Paste(desktop.screen, mark, 40, 50);
  Point p;
  // The mark's corner (40, 50) plus its half size of 2 gives (42, 52).
  ASSERT_TRUE(FindTemplateInRegion(capture, FakeDesktop::kDesktop, mark, p, {30, 30, 80, 80}, false, true, 0));
  EXPECT_EQ(p, (Point{42, 52}));
  ASSERT_EQ(desktop.frames.size(), 1u);  // drawn once by the search, not again by the capture
  EXPECT_EQ(desktop.frames[0].window, FakeDesktop::kDesktop);
  // The game window's region comes from the window image, not from the screen.
  EXPECT_FALSE(FindTemplateInRegion(capture, window, mark, p, {30, 30, 80, 80}, false, false, 0));
}

TEST_F(RegionSearch, ToleranceAndBudgetReachTheSearch) {
  Image off = mark;
  // Red is now 200 away from the mark's, far past the tolerance of 60, so only a budget of
  // differing pixels can let this template match.
  off.SetPixel(0, 0, Rgb(0, 0, 0));
  Point p;
  EXPECT_FALSE(FindTemplateInRegion(capture, window, off, p, region, false, false, 60));
  // The budget is a share of the template's 25 pixels, cut to a whole number: 3 percent is 0.75
  // and gives 0, 4 percent gives exactly the 1 pixel needed.
  EXPECT_FALSE(FindTemplateFuzzyInRegion(capture, window, off, p, region, false, false, 3, 0));  // budget 0
  EXPECT_TRUE(FindTemplateFuzzyInRegion(capture, window, off, p, region, false, false, 4, 0));   // budget 1
  EXPECT_EQ(p, (Point{205, 307}));
  Image near = mark;
  near.SetPixel(2, 2, Rgb(202 + 5, 118, 7));  // red 5 away
  EXPECT_FALSE(FindTemplateInRegion(capture, window, near, p, region, false, false, 4));
  EXPECT_TRUE(FindTemplateInRegion(capture, window, near, p, region, false, false, 5));
}

TEST_F(RegionSearch, CountsColourInTheRegionOnly) {
  struct Case { Rect r; int32_t tolerance; int64_t count; };
  // Each of the larger regions holds 10 x 10 pixels. The third begins at (795, 595) while the
  // picture ends at (800, 600), which leaves 6 x 6 = 36 background pixels.
  const Case cases[] = {
      {{0, 0, 9, 9}, 0, 100},
      {{200, 300, 209, 309}, 0, 75},     // the mark covers 25 of the 100
      {{795, 595, 804, 604}, 0, 36},     // reaching past the window image: black outside
      {{0, 0, 0, 0}, 0, 1},
      {{5, 5, 4, 4}, 255, 0},            // inverted
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountColourInRegion(capture, window, kBackground, c.r, c.tolerance), c.count) << c.r.left << "," << c.r.top;
  // The same region counted for black gives the remainder, 100 - 36 = 64.
  EXPECT_EQ(CountColourInRegion(capture, window, Rgb(0, 0, 0), {795, 595, 804, 604}, 0), 64);
}

TEST_F(RegionSearch, ResourceTemplatesComeFromTheCatalogue) {
  Image picture(801, 601);
  picture.Fill(kBackground);
  const Image corner = LoadTemplateBitmap(template_id::kBoardCorner);
  ASSERT_FALSE(corner.Empty());
  Paste(picture, corner, 400, 200);
  const Image home = LoadTemplateBitmap(template_id::kHomeIcon);
  ASSERT_FALSE(home.Empty());
  Paste(picture, home, 760, 100);
  // Some of the icon's pixels are spoilt, within the 15 percent budget.
  for (int32_t i = 0; i < 60; ++i) picture.SetPixel(760 + i % 23, 100 + i / 23, Rgb(255, 0, 255));
  // Set only after the pasting and spoiling are done; the searches below read this picture in
  // place of the fixture's.
  capture.SetWindowImage(picture);

  Point p;
  ASSERT_TRUE(FindResourceTemplate(capture, window, template_id::kBoardCorner, p, {380, 180, 450, 250}, false, false,
                                   kTemplateTolerance));
  EXPECT_EQ(p, (Point{405, 205}));
  // The spoilt pixels defeat the plain search, and the same region then succeeds with a percentage
  // of them allowed.
  EXPECT_FALSE(FindResourceTemplate(capture, window, template_id::kHomeIcon, p, {745, 70, 800, 375}, false, false,
                                    kTemplateTolerance));
  ASSERT_TRUE(FindResourceTemplateFuzzy(capture, window, template_id::kHomeIcon, p, {745, 70, 800, 375}, false, false,
                                        kHomeIconPercent, kTemplateTolerance));
  EXPECT_EQ(p, (Point{771, 111}));

  p = {-2, -2};
  // At tolerance 255 any pixel matches any other, so a template loaded for this id would be found
  // if it fitted the region. False and an untouched point show that the id gives nothing to search
  // for.
  EXPECT_FALSE(FindResourceTemplate(capture, window, 1, p, {0, 0, 800, 600}, true, false, 255));
  EXPECT_FALSE(FindResourceTemplateFuzzy(capture, window, 1, p, {0, 0, 800, 600}, true, false, 100, 255));
  EXPECT_EQ(p, (Point{-2, -2}));
}

}  // namespace
}  // namespace corvo
