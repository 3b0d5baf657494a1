// The pixels the program reads, at the places it reads them.
#include <gtest/gtest.h>

#include <string>

#include "gamesim/digit_font.h"
#include "gamesim/page_layout.h"
#include "gamesim/page_view.h"
#include "gamesim_test_support.h"

namespace corvo::gamesim {
namespace {

using testing::CountIn;
using testing::EveryScreen;
using testing::SampleCard;

// Digits are drawn in 254 rather than 255, and the checks count a pixel as near-white when each
// channel lies within 5 of that, so 249 to 255 all qualify.
constexpr Colour kNearWhite = Rgb(254, 254, 254);
constexpr Colour kBlue = Rgb(51, 102, 255);
constexpr Colour kGreen = Rgb(0, 176, 4);
constexpr Colour kRed = Rgb(223, 68, 71);

// Checks that the pixels of `ink` (within `tolerance`) in `r` are exactly the
// number drawn in `face`, all exactly `ink`, clear of the left, right and
// bottom edges the reader needs free.
void ExpectNumberIn(const Image& page, const Rect& r, int32_t value, DigitFace face, Colour ink, int32_t tolerance,
                    const std::string& where) {
  // The expected digits come from the same font code as the page, so this checks placement, colour
  // and completeness on the page, not the shape of the digits themselves.
  const GlyphPicture want = RenderNumber(std::to_string(value), face);
  // The box starts inside out so that the first ink pixel sets all four sides. If no pixel
  // matches, right stays -1, which the check after the loop reports as missing ink.
  int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  for (int32_t y = r.top; y <= r.bottom; ++y)
    for (int32_t x = r.left; x <= r.right; ++x) {
      const Colour c = page.GetPixel(x, y);
      if (std::abs(RedOf(c) - RedOf(ink)) > tolerance || std::abs(GreenOf(c) - GreenOf(ink)) > tolerance ||
          std::abs(BlueOf(c) - BlueOf(ink)) > tolerance)
        continue;
      // A pixel close to the ink but not equal to it is a failure. With ink 254 and tolerance 5, a
      // stray 250 in the rectangle stops the check, so a blended edge around a digit cannot pass.
      // The assertion leaves only this helper; the calling test goes on with its next cell.
      ASSERT_EQ(c, ink) << where << " at " << x << "," << y;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  ASSERT_GE(right, 0) << where << ": no ink";
  // The comparisons are strict, so the outermost column or row of the rectangle must hold no ink.
  // The top edge has no such check: ink may begin in the first row.
  EXPECT_GT(left, r.left) << where;
  EXPECT_LT(right, r.right) << where;
  EXPECT_LT(bottom, r.bottom) << where;
  // The glyph picture has one blank column at each side and ink in its top and bottom rows.
  ASSERT_EQ(right - left + 1, want.width - 2) << where;
  // The height is compared without a margin while the width drops two columns: a picture 12 wide
  // and 9 high must give ink 10 wide and 9 high.
  ASSERT_EQ(bottom - top + 1, want.height) << where;
  // Glyph column 1 lies on page column left, hence the x - 1. The test compares yes with yes and
  // no with no, so a hole filled with ink fails just as a missing stroke does.
  for (int32_t y = 0; y < want.height; ++y)
    for (int32_t x = 1; x + 1 < want.width; ++x)
      ASSERT_EQ(page.GetPixel(left + x - 1, top + y) == ink, want.Ink(x, y))
          << where << " glyph pixel " << x << "," << y;
}

TEST(SpinmarkPixels, CardCellsShowTheirNumbersAndHighlight) {
  PageView v;
  v.screen = SimScreen::kCard;
  v.card = SampleCard();
  const Image page = PaintPage(v);
  for (int32_t i = 0; i < kCardCells; ++i) {
    const Rect r = CellReadRect(i);
    const std::string where = "cell " + std::to_string(i);
    const bool marked = v.card.marked[size_t(i)];
    // A mark outranks a highlight: a cell with both flags set counts as unlit and must show no
    // blue.
    const bool lit = v.card.highlighted[size_t(i)] && !marked;
    EXPECT_EQ(CountIn(page, r, kBlue, 5) > 0, lit) << where;
    if (marked) {
      // A marked cell must hold no near-white pixel, since a leftover one could be read as part of
      // a digit. There is then no number to compare, so the rest of the loop is skipped.
      EXPECT_EQ(CountIn(page, r, kNearWhite, 5), 0) << where;
      continue;
    }
    ExpectNumberIn(page, r, v.card.numbers[size_t(i)], DigitFace::kLarge, lit ? kBlue : kNearWhite, 5, where);
    // The reader tries near-white before blue, so a highlighted number must leave nothing for the
    // first attempt to pick up.
    if (lit) {
      EXPECT_EQ(CountIn(page, r, kNearWhite, 5), 0) << where;
    }
  }
}

TEST(SpinmarkPixels, EveryNumberFitsItsCellAndReel) {
  // Every number of every column, in a cell and on a reel.
  for (int32_t row_start = 0; row_start < kColumnSpan; row_start += kCardSide) {
    PageView v;
    v.screen = SimScreen::kCard;
    // Cells are numbered row by row, so i % 5 is the column and i / 5 the row. On the first pass
    // cell 7 is column 2, row 1 and gets 2 * kColumnSpan + 2; each later pass starts kCardSide
    // higher.
    for (int32_t i = 0; i < kCardCells; ++i) v.card.numbers[size_t(i)] = (i % 5) * kColumnSpan + 1 + row_start + i / 5;
    // Reels count down as the passes go up: reel 0 shows 15 on the first pass.
    for (int32_t k = 0; k < kReels; ++k) v.card.reels[size_t(k)] = ReelSymbol::Number(k * kColumnSpan + 15 - row_start);
    const Image page = PaintPage(v);
    for (int32_t i = 0; i < kCardCells; ++i)
      ExpectNumberIn(page, CellReadRect(i), v.card.numbers[size_t(i)], DigitFace::kLarge, kNearWhite, 5,
                     "number " + std::to_string(v.card.numbers[size_t(i)]));
    for (int32_t k = 0; k < kReels; ++k) {
      const Rect r = ReelReadRect(k);
      ExpectNumberIn(page, r, v.card.reels[size_t(k)].number, DigitFace::kLarge, kNearWhite, 5,
                     "reel " + std::to_string(k));
      // Counts cannot be negative, so a sum of zero means that each colour is absent. A number on
      // a reel must not look like a wild, a red symbol or a highlight.
      EXPECT_EQ(CountIn(page, r, kGreen, 25) + CountIn(page, r, kRed, 25) + CountIn(page, r, kBlue, 5), 0);
    }
  }
}

TEST(SpinmarkPixels, ReelSymbolsCarryTheirColours) {
  PageView v;
  v.screen = SimScreen::kCard;
  // The default symbol in the middle goes through the same checks as the wild and red ones, and
  // like them it must show no digit colour.
  v.card.reels = {ReelSymbol::Wild(), ReelSymbol::Red(), ReelSymbol{}, ReelSymbol::Wild(), ReelSymbol::Red()};
  const Image page = PaintPage(v);
  for (int32_t k = 0; k < kReels; ++k) {
    const Rect r = ReelReadRect(k);
    const ReelSymbol::Kind kind = v.card.reels[size_t(k)].kind;
    EXPECT_EQ(CountIn(page, r, kNearWhite, 5) + CountIn(page, r, kBlue, 5), 0) << "reel " << k;
    // The symbols are told apart by presence alone: one pixel within 25 of the colour is enough,
    // and a symbol of another kind must not have even one.
    EXPECT_EQ(CountIn(page, r, kGreen, 25) > 0, kind == ReelSymbol::Kind::kWild) << "reel " << k;
    EXPECT_EQ(CountIn(page, r, kRed, 25) > 0, kind == ReelSymbol::Kind::kRed) << "reel " << k;
  }
}

// The stated pixels of the edge templates, found where the game draws them.
TEST(SpinmarkPixels, ButtonEdgesHaveTheirExactPixels) {
  // The screen text is compared with the names from EveryScreen(), so a screen renamed there must
  // be renamed here too, or its case is passed over.
  struct Case {
    std::string screen;
    uint16_t id;
    Point top_left;  // of the template, relative to the anchor
  };
  const Case cases[] = {
      {"game over", 998, {-3, -11}},
      {"game over pale", 997, {-3, -12}},
      {"wild bonus", 173, {-6, -13}},
      {"super wild", 174, {-6, -13}},
  };
  for (const auto& screen : EveryScreen())
    for (const Case& c : cases) {
      if (screen.name != c.screen) continue;
      const Image page = PaintPage(screen.view);
      const Image want = testing::EdgeTemplate(c.id);
      // Page positions are the anchor plus top_left plus the template pixel. For 998 at {-3, -11}
      // the anchor therefore falls on template pixel (3, 11).
      const Point a = AnchorOf(screen.view.screen);
      for (int32_t y = 0; y < want.Height(); ++y)
        for (int32_t x = 0; x < want.Width(); ++x) {
          const Colour got = page.GetPixel(a.x + c.top_left.x + x, a.y + c.top_left.y + y);
          const Colour w = want.GetPixel(x, y);
          // Only 998 and 173 are shaded; 997 and 174 must match in every pixel.
          if (c.id == 998 || c.id == 173) {
            // Gradient rows: the stated ends exactly, the rows between within one step of a straight line.
            const bool end = (c.id == 998 && (y == 0 || y == 22)) || (c.id == 173 && (y == 2 || y == 24));
            const bool flat = (c.id == 998 && x < 2) || (c.id == 173 && (y < 2 || y > 24));
            if (end || flat) {
              ASSERT_EQ(got, w) << c.id << " " << x << "," << y;
            } else {
              ASSERT_LE(std::abs(RedOf(got) - RedOf(w)), 1) << c.id << " " << x << "," << y;
              ASSERT_LE(std::abs(GreenOf(got) - GreenOf(w)), 1) << c.id << " " << x << "," << y;
              ASSERT_LE(std::abs(BlueOf(got) - BlueOf(w)), 1) << c.id << " " << x << "," << y;
              // The end rows took the exact branch, so y is at least 1 for 998 and 3 for 173 here,
              // and the row above is part of the shading too. Equal neighbours are allowed, as
              // rounding can repeat a step.
              const Colour above = page.GetPixel(a.x + c.top_left.x + x, a.y + c.top_left.y + y - 1);
              ASSERT_LE(GreenOf(got), GreenOf(above)) << "darkens downward";
            }
          } else {
            ASSERT_EQ(got, w) << c.id << " " << x << "," << y;
          }
        }
    }
}

TEST(SpinmarkPixels, GameOverMarksAndNumbers) {
  for (const auto& screen : EveryScreen()) {
    if (screen.view.screen != SimScreen::kGameOver) continue;
    const Image page = PaintPage(screen.view);
    const Point p = kGameOverAnchor;
    // What confirms the play-again edge: a dark label band and the orange base below it.
    const Rect band{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    EXPECT_GE(CountIn(page, band, Rgb(33, 33, 33), 5), 50) << screen.name;
    // The base is sampled in a box 11 pixels wide and 17 high, and 10 orange pixels in it are
    // enough.
    EXPECT_GE(CountIn(page, {p.x + 20, p.y + 12, p.x + 30, p.y + 28}, Rgb(255, 150, 0), 35), 10) << screen.name;
    // With tolerance 25 any pixel whose channels are all 230 or more counts as ink, and it must
    // then be pure white. Pale decoration inside these rectangles would fail the check.
    ExpectNumberIn(page, TokensWonRect(p), screen.view.tokens, DigitFace::kCounter13Bold, Rgb(255, 255, 255), 25,
                   screen.name + " tokens");
    ExpectNumberIn(page, FinalScoreRect(p), screen.view.final_score, DigitFace::kCounter13Bold, Rgb(255, 255, 255), 25,
                   screen.name + " score");
  }
}

// Five score digits and four token digits must still leave the left, right and bottom edges of
// their rectangles free, which is what limits the size of the font and the rectangles.
TEST(SpinmarkPixels, LargestEndNumbersFit) {
  PageView v;
  v.screen = SimScreen::kGameOver;
  v.final_score = 99999;
  v.tokens = 9999;
  const Image page = PaintPage(v);
  ExpectNumberIn(page, FinalScoreRect(kGameOverAnchor), 99999, DigitFace::kCounter13Bold, Rgb(255, 255, 255), 25,
                 "score");
  ExpectNumberIn(page, TokensWonRect(kGameOverAnchor), 9999, DigitFace::kCounter13Bold, Rgb(255, 255, 255), 25,
                 "tokens");
}

}  // namespace
}  // namespace corvo::gamesim
