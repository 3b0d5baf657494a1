/*
 * Tests the colour and template searches on small pictures built in memory, where the right answer
 * can be worked out by hand. WithPixels, Scene, Paste, Shift and TemplateWithMisses build the
 * input, and most search tests start the result point at kUntouched to see whether a call wrote to
 * it. Hand-made cases pin down scan order, edges, tolerance and miss budget; seeded random rounds
 * then compare one function with another or with the plain reference NaiveFind. Rect edges are
 * inclusive throughout, while FindColourPoint takes its right and bottom as exclusive unless told
 * otherwise.
 */
#include "vision/template_search.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/naive_match.h"

namespace corvo {
namespace {

constexpr Colour kInk = Rgb(200, 60, 30);
constexpr Colour kPaper = Rgb(0, 0, 0);
// Differs from the (-1, -1) that FindColourPoint writes when a scan finds nothing, so a test can
// tell a point that was never written from one that reports no result.
const Point kUntouched{-7, -7};

Image WithPixels(int32_t w, int32_t h, std::initializer_list<Point> ink, int bpp = 24) {
  Image img(w, h, bpp);
  // The palette has to be in place before drawing, because Fill and SetPixel are given colours
  // that an indexed picture must find there.
  if (img.IsIndexed()) img.SetPalette({kPaper, kInk, Rgb(255, 255, 255)});
  img.Fill(kPaper);
  for (Point p : ink) img.SetPixel(p.x, p.y, kInk);
  return img;
}

TEST(FindColourPoint, ModesAndDirections) {
  // Ink at (6,1), (2,3), (2,5), (8,5), (4,8) of a 10 x 10 picture.
  const std::initializer_list<Point> ink = {{6, 1}, {2, 3}, {2, 5}, {8, 5}, {4, 8}};
  struct Case {
    int mode, direction;
    int32_t left, top, right, bottom;
    bool inclusive;
    bool found;
    Point point;
  };
  // Mode 0 scans column by column and mode 1 row by row; direction 1 starts from the right or the
  // bottom. The direction turns only the outer scan: with bottom 8 exclusive, the bottom-up scan
  // meets row 5 first and reports (2, 5), not (8, 5), because the row itself is still read from
  // the left.
  const Case cases[] = {
      {0, 0, 0, 0, 10, 10, false, true, {2, 3}},   // left-most, highest row among equals
      {0, 1, 0, 0, 10, 10, false, true, {8, 5}},   // right-most
      {1, 0, 0, 0, 10, 10, false, true, {6, 1}},   // first row from the top
      {1, 1, 0, 0, 10, 10, false, true, {4, 8}},   // first row from the bottom
      {1, 1, 0, 0, 10, 8, false, true, {2, 5}},    // bottom is exclusive: row 8 is not scanned
      {1, 1, 0, 0, 10, 8, true, true, {4, 8}},     // inclusive adds it back
      {0, 1, 0, 0, 8, 10, false, true, {6, 1}},    // right exclusive hides column 8
      {0, 1, 0, 0, 8, 10, true, true, {8, 5}},
      {0, 0, 3, 0, 9, 4, true, true, {6, 1}},      // window that excludes column 2
      {1, 0, 0, 2, 99, 99, false, true, {2, 3}},   // right and bottom clipped to the picture
      {0, 0, 0, 6, 3, 7, true, false, {-1, -1}},   // no ink inside: (-1, -1)
      {2, 0, 0, 0, 10, 10, false, false, {-1, -1}},  // unknown mode scans nothing
      {0, 2, 0, 0, 10, 10, false, false, {-1, -1}},  // unknown direction
      {0, 0, 5, 5, 2, 2, false, false, {-1, -1}},    // inverted rectangle
  };
  // The same table has to hold at all three depths, so the indexed pictures must give the same
  // points as the true-colour one.
  for (int bpp : {24, 8, 4}) {
    const Image img = WithPixels(10, 10, ink, bpp);
    for (const Case& c : cases) {
      Point p = kUntouched;
      EXPECT_EQ(FindColourPoint(img, kInk, p, c.left, c.top, c.right, c.bottom, c.mode, c.direction, c.inclusive, 0),
                c.found)
          << "bpp " << bpp << " mode " << c.mode << " dir " << c.direction << " l" << c.left << " t" << c.top;
      EXPECT_EQ(p, c.point) << "bpp " << bpp << " mode " << c.mode << " dir " << c.direction << " l" << c.left;
    }
  }
}

TEST(FindColourPoint, BottomUpScanStartsAtTheLastRow) {
  // Ink in every row: scanning rows 0..9 from the bottom must stop in row 9.
  Image img(4, 12);
  // Rows 10 and 11 hold ink as well, so a scan that began one row too low would report 10 or 11
  // instead of 9.
  for (int32_t y = 0; y < 12; ++y) img.SetPixel(1, y, kInk);
  Point p;
  ASSERT_TRUE(FindColourPoint(img, kInk, p, 0, 0, 4, 10, 1, 1, false, 0));
  EXPECT_EQ(p, (Point{1, 9}));
}

TEST(FindColourPoint, StartOutsideLeavesThePointAlone) {
  const Image img = WithPixels(10, 6, {{0, 0}});
  // Columns run from 0 to 9 and rows from 0 to 5, so 10 and 6 are the first values outside. A
  // start outside the picture returns before the point is written, unlike a scan that runs and
  // finds nothing.
  const struct { int32_t left, top; } starts[] = {{10, 0}, {0, 6}, {-1, 0}, {0, -1}, {INT32_MAX, 0}};
  for (const auto& s : starts) {
    Point p = kUntouched;
    EXPECT_FALSE(FindColourPoint(img, kInk, p, s.left, s.top, 20, 20, 0, 0, true, 0)) << s.left << "," << s.top;
    EXPECT_EQ(p, kUntouched);
  }
  Point p = kUntouched;
  EXPECT_FALSE(FindColourPoint(Image(), kInk, p, 0, 0, 5, 5, 0, 0, false, 0));
  EXPECT_EQ(p, kUntouched);
  // Extreme corners do not overflow when made inclusive.
  EXPECT_TRUE(FindColourPoint(img, kInk, p, 0, 0, INT32_MAX, INT32_MAX, 1, 1, true, 0));
  EXPECT_EQ(p, (Point{0, 0}));
}

TEST(FindColourPoint, ToleranceOnTrueColourOnlyExactOnIndexed) {
  const Colour near = Rgb(210, 50, 40);  // every channel 10 away
  Image rgb = WithPixels(3, 3, {});
  rgb.SetPixel(1, 1, near);
  Point p;
  EXPECT_FALSE(FindColourPoint(rgb, kInk, p, 0, 0, 3, 3, 0, 0, false, 9));
  EXPECT_TRUE(FindColourPoint(rgb, kInk, p, 0, 0, 3, 3, 0, 0, false, 10));
  EXPECT_EQ(p, (Point{1, 1}));

  // On an indexed picture the tolerance is ignored: even 255 does not let the ink match a palette
  // colour 10 away, while the exact colour is found.
  Image indexed(3, 3, 8);
  indexed.SetPalette({kPaper, near});
  indexed.SetPixel(1, 1, near);
  EXPECT_FALSE(FindColourPoint(indexed, kInk, p, 0, 0, 3, 3, 0, 0, false, 255));
  EXPECT_TRUE(FindColourPoint(indexed, near, p, 0, 0, 3, 3, 0, 0, false, 0));
}

TEST(CountColour, RangesPerChannel) {
  Image img(10, 10);
  img.Fill(Rgb(100, 150, 200));
  EXPECT_EQ(CountColour(img, Rgb(100, 150, 200), 0), 100);
  img.SetPixel(0, 0, Rgb(100, 150, 205));
  img.SetPixel(1, 0, Rgb(95, 150, 200));
  img.SetPixel(2, 0, Rgb(100, 156, 200));
  // The three altered pixels are off by 5 in blue, 5 in red and 6 in green. Tolerance 4 therefore
  // leaves 97, 5 takes back two of them and 6 the last; a negative tolerance matches nothing, not
  // even equal colours.
  const struct { int32_t tolerance; int64_t count; } cases[] = {{0, 97}, {4, 97}, {5, 99}, {6, 100}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(CountColour(img, Rgb(100, 150, 200), c.tolerance), c.count) << c.tolerance;

  // Ranges reaching past 0 or 255 simply include the ends.
  Image ends(2, 1);
  ends.SetPixel(0, 0, Rgb(0, 255, 0));
  ends.SetPixel(1, 0, Rgb(255, 0, 255));
  // The range is 0 to 6 for red and blue and 249 to 255 for green, so only the first pixel fits.
  EXPECT_EQ(CountColour(ends, Rgb(3, 252, 3), 3), 1);
  EXPECT_EQ(CountColour(ends, Rgb(128, 128, 128), INT32_MAX), 2);
  EXPECT_EQ(CountColour(Image(), Rgb(0, 0, 0), 255), 0);
}

TEST(CountColour, InARectangleAsInItsCopy) {
  std::mt19937 rng(33);
  // Both ends are inclusive. The fixed seed gives the same sequence of numbers on each run, so a
  // failing k can be reproduced.
  auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
  Image img(40, 30);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) img.SetPixel(x, y, pick(0, 2) ? Rgb(0, 0, 0) : Rgb(uint8_t(pick(0, 9)), 5, 5));
  const Colour colours[] = {Rgb(0, 0, 0), Rgb(5, 5, 5), Rgb(9, 5, 5)};
  for (int k = 0; k < 300; ++k) {
    const int32_t left = pick(-30, 50), top = pick(-30, 40);
    // The offsets of -3 make some rectangles inverted, and the wide range of corners lets others
    // overhang the 40 x 30 picture or miss it. The count must agree with the cropped copy in these
    // cases too.
    const Rect r{left, top, left + pick(-3, 60), top + pick(-3, 50)};
    const Colour c = colours[pick(0, 2)];
    const int32_t tolerance = pick(0, 6);
    EXPECT_EQ(CountColourInRect(img, r, c, tolerance), CountColour(img.Crop(r), c, tolerance)) << k;
  }
  EXPECT_EQ(CountColourInRect(img, {0, 0, 40000, 3}, Rgb(0, 0, 0), 0), 0) << "too wide to copy";
  // Inclusive edges make this 4 x 4, and positions outside the picture count as black, hence 16.
  EXPECT_EQ(CountColourInRect(Image(), {0, 0, 3, 3}, Rgb(0, 0, 0), 0), 16) << "no picture: all black";
}

TEST(CountColour, IndexedUsesPaletteColoursWithTolerance) {
  Image img(5, 2, 4);
  img.SetPalette({Rgb(0, 0, 0), Rgb(10, 10, 10)});
  img.SetPixel(0, 0, Rgb(10, 10, 10));
  img.SetPixel(4, 1, Rgb(10, 10, 10));
  // Counting, unlike FindColourPoint, does apply the tolerance to palette colours: 10 is within 2
  // of 12 but not within 1. The eight pixels never set keep palette entry 0, which is black.
  EXPECT_EQ(CountColour(img, Rgb(12, 12, 12), 2), 2);
  EXPECT_EQ(CountColour(img, Rgb(12, 12, 12), 1), 0);
  EXPECT_EQ(CountColour(img, Rgb(0, 0, 0), 0), 8);
}


// A picture with a horizontal gradient and a band, so that no two small windows are alike by accident.
Image Scene(int32_t w, int32_t h) {
  // The casts to uint8_t wrap values above 255, so the gradient starts again in larger pictures.
  Image img(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) img.SetPixel(x, y, Rgb(uint8_t(x * 7 + y), uint8_t(y * 11), uint8_t(x * 3 + y * 5)));
  return img;
}

// Does no clipping of its own, so callers choose a corner that keeps src wholly inside dst.
void Paste(Image& dst, const Image& src, int32_t x0, int32_t y0) {
  for (int32_t y = 0; y < src.Height(); ++y)
    for (int32_t x = 0; x < src.Width(); ++x) dst.SetPixel(x0 + x, y0 + y, src.GetPixel(x, y));
}

// Takes the offsets in the order blue, green, red, the reverse of Rgb. The casts wrap, so callers
// keep each sum between 0 and 255.
Colour Shift(Colour c, int db, int dg, int dr) {
  return Rgb(uint8_t(RedOf(c) + dr), uint8_t(GreenOf(c) + dg), uint8_t(BlueOf(c) + db));
}

TEST(FindTemplate, TemplateOfTheImageSizeHasOnePosition) {
  const Image img = Scene(9, 6);
  Point p = kUntouched;
  ASSERT_TRUE(FindTemplate(img, img, p, 0));
  EXPECT_EQ(p, (Point{4, 3}));

  Image off = img;
  // Only the very last pixel differs, by 1 in green, so the comparison has to reach the end of the
  // template to reject it. FindTemplate then leaves the point alone rather than writing (-1, -1).
  off.SetPixel(8, 5, Shift(img.GetPixel(8, 5), 0, 1, 0));
  p = kUntouched;
  EXPECT_FALSE(FindTemplate(img, off, p, 0));
  EXPECT_EQ(p, kUntouched);
}

TEST(FindTemplate, RejectsEmptyAndOversizedTemplates) {
  const Image img = Scene(8, 8);
  Point p = kUntouched;
  EXPECT_FALSE(FindTemplate(img, Image(), p, 0));
  // One column too wide, and in the next call one row too high. The tolerance of 255 would accept
  // any colours, so only the size can cause the rejection.
  EXPECT_FALSE(FindTemplate(img, Scene(9, 2), p, 255));
  EXPECT_FALSE(FindTemplate(img, Scene(2, 9), p, 255));
  EXPECT_FALSE(FindTemplate(Image(), Scene(1, 1), p, 255));
  EXPECT_FALSE(FindTemplateFuzzy(img, Image(), p, 100, 255));
  EXPECT_FALSE(FindTemplateFuzzy(img, Scene(9, 9), p, 100, 255));
  EXPECT_EQ(p, kUntouched);
}

TEST(FindTemplate, FirstMatchIsTheUpperThenTheLeftOne) {
  // The crop includes its right and bottom edges, so the mark is 3 x 2 and its centre lies at (1,
  // 1) from its corner. In a 30 x 19 picture its positions therefore run from (0, 0) to (27, 17).
  const Image mark = Scene(3, 2).Crop({0, 0, 2, 1});
  struct Case { Point a, b, centre; };
  const Case cases[] = {
      {{20, 9}, {2, 4}, {3, 5}},    // upper row wins though it lies further right
      {{14, 4}, {5, 4}, {6, 5}},    // same row: the left one
      {{0, 0}, {27, 17}, {1, 1}},   // corners of the position range
      {{27, 17}, {27, 17}, {28, 18}},
  };
  for (const Case& c : cases) {
    Image img(30, 19);
    img.Fill(Rgb(90, 90, 90));
    Paste(img, mark, c.a.x, c.a.y);
    Paste(img, mark, c.b.x, c.b.y);
    Point p;
    ASSERT_TRUE(FindTemplate(img, mark, p, 0));
    EXPECT_EQ(p, c.centre) << c.a.x << "," << c.a.y;
  }
}

TEST(FindTemplate, CentreRoundsHalvesDown) {
  Image img(200, 120);
  img.Fill(Rgb(90, 90, 90));
  const Image templ = Scene(11, 11);
  Paste(img, templ, 100, 40);
  Point p;
  ASSERT_TRUE(FindTemplate(img, templ, p, 0));
  // Half of 11 is 5.5, which becomes 5: 100 + 5 and 40 + 5.
  EXPECT_EQ(p, (Point{105, 45}));
}

TEST(FindTemplate, ToleranceIsPerChannelInclusive) {
  const Colour base = Rgb(100, 100, 100);
  struct Case { int db, dg, dr; int32_t tolerance; bool found; };
  const Case cases[] = {
      {0, 0, 0, 0, true},     {1, 0, 0, 0, false},     {0, -1, 0, 0, false},   {0, 0, 1, 0, false},
      {0, 0, 1, 1, true},     {25, 25, 25, 25, true},  {-25, -25, -25, 25, true},
      {26, 0, 0, 25, false},  {0, 26, 0, 25, false},   {0, 0, -26, 25, false}, {26, 26, 26, 26, true},
      {0, 0, 0, -1, false},
  };
  for (const Case& c : cases) {
    Image img(5, 4);
    // Black is 100 away from the template in each channel, beyond all the tolerances used, so the
    // pasted spot is the only place that can match.
    img.Fill(Rgb(0, 0, 0));
    Image templ(2, 2);
    templ.Fill(base);
    Paste(img, templ, 2, 1);
    // This is the template's lower right pixel. A single channel out of range on this one pixel is
    // enough to lose the match.
    img.SetPixel(3, 2, Shift(base, c.db, c.dg, c.dr));
    Point p = kUntouched;
    EXPECT_EQ(FindTemplate(img, templ, p, c.tolerance), c.found)
        << c.db << "," << c.dg << "," << c.dr << " tol " << c.tolerance;
    const Point want = c.found ? Point{3, 2} : kUntouched;
    EXPECT_EQ(p, want);
  }
}

// An image holding the 23 x 23 template with `misses` pixels changed, nothing else matching.
Image TemplateWithMisses(const Image& templ, int misses) {
  Image img(templ.Width() + 4, templ.Height() + 4);
  img.Fill(Rgb(255, 255, 255));
  Paste(img, templ, 2, 3);
  // Misses fill the pasted area row by row from its upper left: 79 of them make three full rows of
  // 23 and 10 pixels of the fourth.
  for (int k = 0; k < misses; ++k) img.SetPixel(2 + k % templ.Width(), 3 + k / templ.Width(), Rgb(255, 255, 255));
  return img;
}

TEST(FindTemplateFuzzy, BudgetIsTheSinglePrecisionProductTruncated) {
  Image templ(23, 23);
  templ.Fill(Rgb(10, 20, 30));
  struct Case { int misses; int32_t percent; bool found; };
  // The template has 529 pixels. 15 percent is 79.35, cut to 79, so 80 misses fail; 1 percent is
  // 5.29, cut to 5. A negative percentage acts like 0 and still accepts a perfect copy.
  const Case cases[] = {
      {79, 15, true}, {80, 15, false}, {0, 0, true}, {1, 0, false}, {5, 1, true}, {6, 1, false},
      {529, 100, true}, {1, -5, false}, {0, -5, true},
  };
  for (const Case& c : cases) {
    const Image img = TemplateWithMisses(templ, c.misses);
    ASSERT_EQ(CountColour(img.Crop({2, 3, 24, 25}), Rgb(255, 255, 255), 0), c.misses);
    Point p = kUntouched;
    EXPECT_EQ(FindTemplateFuzzy(img, templ, p, c.percent, 0), c.found) << c.misses << " at " << c.percent << "%";
    // With 529 misses allowed any position is accepted, so the match need not be the pasted one.
    // With 79, the position one row lower misses 79 pixels too, and the upper one wins because it
    // is tried first.
    if (c.found && c.misses < 529) {
      EXPECT_EQ(p, (Point{13, 14}));
    }
  }
}

TEST(FindTemplateFuzzy, PercentZeroIsTheExactSearch) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    Image img(12, 9);
    for (int32_t y = 0; y < 9; ++y)
      for (int32_t x = 0; x < 12; ++x) img.SetPixel(x, y, (rng() % 3) ? Rgb(0, 0, 0) : Rgb(9, 9, 9));
    // Cut from the picture itself, so a match always exists, though chance may place an equal one
    // earlier. Tolerance 9 spans both greys, which makes the first position match.
    const Image templ = img.Crop({3, 2, 5, 4});
    for (int32_t tolerance : {0, 5, 9}) {
      Point exact = kUntouched, fuzzy = kUntouched;
      EXPECT_EQ(FindTemplate(img, templ, exact, tolerance), FindTemplateFuzzy(img, templ, fuzzy, 0, tolerance));
      EXPECT_EQ(exact, fuzzy);
    }
  }
}

TEST(FindTemplate, IndexedPicturesCompareExactlyWithoutBudget) {
  const std::vector<Colour> palette = {Rgb(0, 0, 0), Rgb(100, 100, 100), Rgb(101, 100, 100)};
  Image img(6, 5, 8);
  img.SetPalette(palette);
  Image templ(2, 2, 8);
  templ.SetPalette(palette);
  templ.Fill(Rgb(100, 100, 100));
  for (int32_t y = 2; y < 4; ++y)
    for (int32_t x = 3; x < 5; ++x) img.SetPixel(x, y, Rgb(100, 100, 100));
  Point p;
  ASSERT_TRUE(FindTemplate(img, templ, p, 0));
  EXPECT_EQ(p, (Point{4, 3}));

  // Changes one pixel of the matching block to a palette colour 1 away in red. Neither tolerance
  // 255 nor a budget of 100 percent makes up for it.
  img.SetPixel(4, 3, Rgb(101, 100, 100));
  EXPECT_FALSE(FindTemplate(img, templ, p, 255));
  EXPECT_FALSE(FindTemplateFuzzy(img, templ, p, 100, 255));

  // A true-colour image searched with an indexed template: still exact.
  Image rgb(6, 5);
  rgb.Fill(Rgb(100, 100, 100));
  EXPECT_TRUE(FindTemplate(rgb, templ, p, 0));
  EXPECT_EQ(p, (Point{1, 1}));
  rgb.Fill(Rgb(101, 100, 100));
  EXPECT_FALSE(FindTemplate(rgb, templ, p, 255));
}

using testing::NaiveFind;

TEST(FindTemplate, AgreesWithNaiveReferenceOnRandomPictures) {
  std::mt19937 rng(12345);
  const int32_t tolerances[] = {0, 1, 3, 8, 25};
  const int32_t percents[] = {0, 5, 15, 40};
  auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
  for (int round = 0; round < 300; ++round) {
    const int32_t w = pick(1, 24), h = pick(1, 18);
    // The template is never larger than the picture, which also keeps the ranges for the paste
    // position below from being inverted.
    const int32_t tw = pick(1, std::min(w, 6)), th = pick(1, std::min(h, 6));
    // Few grey levels so that near and chance matches are common.
    const int levels = pick(2, 6);
    auto colour = [&] {
      // Levels lie 9 apart in green, and pixels of one level differ by at most 4 in any channel.
      // Tolerance 8 thus accepts a whole level but not its neighbour, while 25 reaches two levels
      // away.
      const int base = pick(0, levels - 1) * 9;
      return Rgb(uint8_t(base + pick(0, 2)), uint8_t(base), uint8_t(base + pick(0, 4)));
    };
    Image img(w, h), templ(tw, th);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) img.SetPixel(x, y, colour());
    for (int32_t y = 0; y < th; ++y)
      for (int32_t x = 0; x < tw; ++x) templ.SetPixel(x, y, colour());
    // Even rounds contain at least one exact copy; odd rounds leave matches to chance, so failed
    // searches are covered too.
    if (round % 2 == 0) Paste(img, templ, pick(0, w - tw), pick(0, h - th));
    const int32_t tolerance = tolerances[round % 5];
    // Changes once every five rounds while the tolerance changes each round, so the 20 pairs come
    // up 15 times each in 300 rounds.
    const int32_t percent = percents[(round / 5) % 4];

    // Both points start out equal, so comparing them also checks that a failed search writes
    // nothing.
    Point want = kUntouched, got = kUntouched;
    const bool naive = NaiveFind(img, templ, want, 0, tolerance);
    EXPECT_EQ(FindTemplate(img, templ, got, tolerance), naive) << "round " << round;
    EXPECT_EQ(got, want) << "round " << round;

    want = got = kUntouched;
    // Repeats the budget rule in the same order of steps: the product is rounded to float, then
    // truncated. Rounding first can lift a product just below a whole number up to it. For a 6 x 6
    // template, 40 percent is 14.4 and allows 14 misses.
    const int64_t budget = int64_t(float(double(percent) / 100.0 * tw * th));
    const bool naive_fuzzy = NaiveFind(img, templ, want, budget, tolerance);
    EXPECT_EQ(FindTemplateFuzzy(img, templ, got, percent, tolerance), naive_fuzzy) << "round " << round;
    EXPECT_EQ(got, want) << "round " << round;
  }
}

}  // namespace
}  // namespace corvo
