/*
 * Renders the digit glyphs of the small and large sets and checks them pixel by pixel. Every table
 * entry must have the blank and inked columns that cutting a number into digits depends on, and
 * two entries of one character and size must differ in their pixels. Two entries are compared with
 * hand-drawn rows. Composed numbers are compared with the separately rendered glyphs they are made
 * of, so what holds for one glyph carries over to a whole number.
 */
#include "gamesim/digit_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvo {
namespace {

// Turns a picture into lines of text, so that a failed comparison prints two readable drawings.
std::vector<std::string> Rows(const GlyphPicture& p) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < p.height; ++y) {
    std::string row;
    for (int32_t x = 0; x < p.width; ++x) row += p.Ink(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

bool ColumnInked(const GlyphPicture& p, int32_t x) {
  for (int32_t y = 0; y < p.height; ++y)
    if (p.Ink(x, y)) return true;
  return false;
}

bool RowInked(const GlyphPicture& p, int32_t y) {
  for (int32_t x = 0; x < p.width; ++x)
    if (p.Ink(x, y)) return true;
  return false;
}

// What the reader relies on to cut glyphs: blank edge columns, no blank column
// inside, ink in the top and bottom rows.
TEST(DigitFont, EveryEntryIsACleanlyCutGlyph) {
  for (int32_t set : {kSmallDigitSet, kLargeDigitSet}) {
    for (const FontGlyph& glyph : GlyphSetEntries(set)) {
      // The expectations below name at most a column, so the trace tells which table entry failed.
      SCOPED_TRACE(testing::Message() << set << " '" << glyph.character << "' " << glyph.width << "x" << glyph.height
                                      << " v" << glyph.variant);
      const GlyphPicture p = RenderGlyph(glyph);
      // The sizes are asserted first because the probes below index by them; a wrong size ends the
      // whole test, not just this entry.
      ASSERT_EQ(p.width, glyph.width);
      ASSERT_EQ(p.height, glyph.height);
      ASSERT_EQ(p.ink.size(), size_t(p.width * p.height));
      EXPECT_FALSE(ColumnInked(p, 0));
      EXPECT_FALSE(ColumnInked(p, p.width - 1));
      for (int32_t x = 1; x < p.width - 1; ++x) EXPECT_TRUE(ColumnInked(p, x)) << "column " << x;
      EXPECT_TRUE(RowInked(p, 0));
      EXPECT_TRUE(RowInked(p, p.height - 1));
    }
  }
}

TEST(DigitFont, RepeatedEntriesAreDrawnDifferently) {
  for (int32_t set : {kSmallDigitSet, kLargeDigitSet}) {
    const auto entries = GlyphSetEntries(set);
    for (size_t i = 0; i < entries.size(); ++i)
      for (size_t j = 0; j < i; ++j) {
        const FontGlyph& a = entries[i];
        const FontGlyph& b = entries[j];
        // Entries of another character or size differ anyway. With j below i, each remaining pair
        // is compared once.
        if (a.character != b.character || a.width != b.width || a.height != b.height) continue;
        EXPECT_NE(a.variant, b.variant);
        EXPECT_NE(RenderGlyph(a), RenderGlyph(b)) << set << " entries " << j << " and " << i;
      }
  }
}

TEST(DigitFont, CapturedCounterGlyphsAreExact) {
  const auto entries = GlyphSetEntries(kSmallDigitSet);
  // Guards the two indexed reads below, which also fix the table order: the 9x13 seven comes
  // first, then the 6x12 one.
  ASSERT_GE(entries.size(), 2u);
  const std::vector<std::string> seven = {
      ".#######.", ".#######.", ".......#.", "......#..", ".....##..", ".....#...", ".....#...",
      "....#....", "....#....", "....#....", "...#.....", "...#.....", "...#.....",
  };
  const std::vector<std::string> one = {
      "....#.", "..###.", ".####.", ".#..#.", "....#.", "....#.",
      "....#.", "....#.", "....#.", "....#.", "....#.", "....#.",
  };
  EXPECT_EQ(Rows(RenderGlyph(entries[0])), seven);
  EXPECT_EQ(Rows(RenderGlyph(entries[1])), one);
}

TEST(DigitFont, EveryFaceDrawsAllTenDigits) {
  for (DigitFace face : {DigitFace::kCounter13, DigitFace::kCounter13Bold, DigitFace::kCounter9,
                         DigitFace::kCounter10, DigitFace::kCounter9Alt, DigitFace::kLarge}) {
    for (char c = '0'; c <= '9'; ++c) {
      // A fresh glyph for each digit, so a result left from the digit before cannot satisfy the
      // checks.
      FontGlyph glyph{};
      ASSERT_TRUE(FaceGlyph(face, c, glyph)) << int(face) << " " << c;
      EXPECT_EQ(glyph.character, c);
      EXPECT_EQ(glyph.face, face);
    }
    FontGlyph glyph{};
    EXPECT_FALSE(FaceGlyph(face, '.', glyph));
  }
}

TEST(DigitFont, NumbersShareOneBlankColumnBetweenGlyphs) {
  FontGlyph one{}, seven{}, three{};
  ASSERT_TRUE(FaceGlyph(DigitFace::kLarge, '1', one));
  ASSERT_TRUE(FaceGlyph(DigitFace::kLarge, '7', seven));
  ASSERT_TRUE(FaceGlyph(DigitFace::kLarge, '3', three));
  const GlyphPicture pictures[] = {RenderGlyph(one), RenderGlyph(seven), RenderGlyph(three)};

  const GlyphPicture n = RenderNumber("1x73", DigitFace::kLarge);  // 'x' is not drawn
  // Neighbours overlap in their blank edge columns, so three glyphs lose two columns: widths 10,
  // 12 and 11 would give 31. The skipped 'x' adds no gap.
  ASSERT_EQ(n.width, one.width + seven.width + three.width - 2);
  ASSERT_EQ(n.height, std::max({one.height, seven.height, three.height}));
  int32_t left = 0;
  for (const GlyphPicture& g : pictures) {
    // Shorter glyphs are centred with the odd row below: a height difference of 3 gives top = 1.
    const int32_t top = (n.height - g.height) / 2;
    for (int32_t y = 0; y < n.height; ++y)
      for (int32_t x = 0; x < g.width; ++x)
        ASSERT_EQ(n.Ink(left + x, y), g.Ink(x, y - top)) << "at " << left + x << "," << y;
    // Steps one less than the width, so the next glyph's blank left column falls on this one's
    // blank right column.
    left += g.width - 1;
  }
  EXPECT_FALSE(ColumnInked(n, one.width - 1));  // the one column between '1' and '7'
  EXPECT_EQ(RenderNumber("", DigitFace::kLarge), GlyphPicture{});
  EXPECT_EQ(RenderNumber("-.", DigitFace::kCounter9), GlyphPicture{});
}

TEST(DigitFont, ImpossibleGlyphsGiveEmptyPictures) {
  // One bad property per case: a character that is no digit, a width of 2 that leaves no column
  // between the blank edges, a height of 41, and a negative variant.
  const FontGlyph cases[] = {
      {kLargeDigitSet, 'a', 20, 25, 0, DigitFace::kLarge}, {kLargeDigitSet, '5', 2, 25, 0, DigitFace::kLarge},
      {kLargeDigitSet, '5', 20, 41, 0, DigitFace::kLarge}, {kSmallDigitSet, '5', 7, 9, -1, DigitFace::kCounter9},
  };
  for (const FontGlyph& s : cases) EXPECT_EQ(RenderGlyph(s), GlyphPicture{}) << s.character << s.width;
  EXPECT_TRUE(GlyphSetEntries(2002).empty());
}

}  // namespace
}  // namespace corvo
