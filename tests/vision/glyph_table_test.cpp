/*
 * Checks the built-in glyph table from three sides: against a fresh build from the font, against
 * hand-listed characters and sizes, and through the lookup functions. The listing test decodes the
 * raw numbers itself, so an error shared by the builder and the lookup helpers would still show.
 * The table is a flat run of numbers: each section has a three-number header, then glyphs made of
 * zero-ended rows and a negative character code, then an end marker. The last tests cover lookup
 * by set id, an entry that is cut short, and the mapping between characters and codes.
 */
#include "vision/glyph_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tools/glyphgen/glyph_table_builder.h"

namespace corvo {
namespace {

// One expected glyph. The width includes the blank column at each side. A character may be listed
// several times, as a set holds several shapes of the same digit.
struct Listed {
  char character;
  int32_t width;
  int32_t height;
};

// The glyphs the game's counters and cells show, in the table's order.
const std::vector<Listed> kSmall = {
    {'7', 9, 13},  {'1', 6, 12},  {'0', 8, 13},  {'5', 9, 13},  {'3', 8, 13},  {'8', 8, 13},  {'6', 8, 13},
    {'2', 9, 13},  {'4', 10, 13}, {'9', 8, 13},  {'5', 9, 13},  {'1', 7, 13},  {'1', 7, 13},  {'2', 10, 13},
    {'6', 10, 13}, {'3', 10, 13}, {'5', 10, 13}, {'7', 10, 13}, {'1', 7, 13},  {'9', 10, 13}, {'8', 10, 13},
    {'0', 10, 13}, {'4', 10, 13}, {'7', 7, 9},   {'5', 7, 9},   {'9', 7, 9},   {'1', 6, 9},   {'6', 7, 9},
    {'3', 7, 9},   {'8', 7, 9},   {'0', 7, 9},   {'4', 8, 9},   {'6', 7, 9},   {'4', 7, 9},   {'2', 7, 9},
    {'7', 8, 10},  {'0', 8, 10},  {'1', 6, 10},  {'1', 6, 10},  {'2', 8, 10},  {'9', 8, 10},  {'8', 8, 10},
    {'9', 8, 10},  {'4', 8, 10},  {'3', 8, 10},  {'6', 8, 10},  {'5', 8, 10},  {'2', 7, 9},   {'5', 7, 9},
    {'0', 7, 9},   {'1', 5, 9},   {'4', 7, 9},   {'2', 7, 9},   {'9', 7, 9},   {'6', 7, 9},   {'8', 7, 9},
    {'7', 7, 9},   {'7', 7, 9},   {'0', 7, 9},   {'0', 7, 9},   {'0', 7, 9},   {'9', 7, 9},   {'1', 6, 9},
    {'6', 7, 9},   {'5', 7, 9},   {'8', 7, 9},   {'3', 7, 9},
};
// The same for set 2004. The order matters here too, because the walk below pairs glyphs with this
// list by position.
const std::vector<Listed> kLarge = {
    {'1', 12, 24}, {'5', 19, 25}, {'2', 19, 25}, {'3', 20, 26}, {'3', 20, 26}, {'6', 20, 25},
    {'5', 19, 25}, {'9', 20, 25}, {'6', 20, 25}, {'0', 21, 26}, {'8', 20, 26}, {'7', 21, 24},
    {'1', 13, 24}, {'4', 21, 24}, {'2', 20, 25}, {'7', 20, 24}, {'4', 21, 24}, {'4', 21, 24},
    {'5', 19, 25}, {'9', 20, 25}, {'8', 20, 26}, {'5', 20, 25},
};

TEST(GlyphTable, IsWhatTheFontMakes) {
  const std::vector<int32_t> rebuilt = BuildGlyphTable();
  const auto table = GlyphTable();
  // The sizes must agree first: std::equal below is given no end for the rebuilt table and would
  // read past it if that were shorter.
  ASSERT_EQ(table.size(), rebuilt.size()) << "run corvo-glyphgen after changing the digit font";
  EXPECT_TRUE(std::equal(table.begin(), table.end(), rebuilt.begin()));
}

// Reads the table without its own helpers: every glyph must be a picture the
// reader can cut (blank edge columns, no blank edge rows) of the listed size.
TEST(GlyphTable, SectionsAndGlyphsAsListed) {
  const auto t = GlyphTable();
  ASSERT_GE(t.size(), 12u);
  const std::vector<int32_t> start(t.begin(), t.begin() + 7);
  // The header is set id, threshold and 0. Then comes the first row of the first glyph: 1 blank, 7
  // ink, 1 blank, and 0 to end it, which makes the 9 columns listed for '7'.
  EXPECT_EQ(start, (std::vector<int32_t>{2001, 75, 0, 1, 7, 1, 0}));

  // The single read position for the whole table. It is never reset between sections, so a number
  // too many or too few in one glyph upsets the checks that follow.
  size_t p = 0;
  for (const auto& [set_id, listed] : {std::pair{2001, kSmall}, std::pair{2004, kLarge}}) {
    SCOPED_TRACE(set_id);
    ASSERT_LT(p + 3, t.size());
    if (set_id == 2004) {
      EXPECT_EQ(t[p - 1], kGlyphSectionEnd);
    }
    EXPECT_EQ(t[p], set_id);
    EXPECT_EQ(t[p + 1], 75);
    EXPECT_EQ(t[p + 2], 0);
    p += 3;
    for (size_t g = 0; g < listed.size(); ++g) {
      SCOPED_TRACE(testing::Message() << "glyph " << g);
      std::vector<std::vector<bool>> rows;
      // Rows hold no negative numbers, so the first negative one is the character code and ends
      // the glyph.
      while (p < t.size() && t[p] >= 0) {
        std::vector<bool> row;
        bool ink = false;
        // Expands the runs into one flag per column, switching between blank and ink after each
        // run. It stops at the 0, or at the end of the table, which the next line reports.
        for (; p < t.size() && t[p] > 0; ++p, ink = !ink) row.insert(row.end(), size_t(t[p]), ink);
        ASSERT_LT(p, t.size());
        ++p;  // the 0 that ends the row
        rows.push_back(row);
      }
      ASSERT_LT(p, t.size());
      EXPECT_EQ(GlyphCharacter(t[p]), listed[g].character);
      ++p;
      ASSERT_EQ(int32_t(rows.size()), listed[g].height);
      for (const auto& row : rows) {
        ASSERT_EQ(int32_t(row.size()), listed[g].width);
        EXPECT_FALSE(row.front());
        EXPECT_FALSE(row.back());
      }
      auto any = [](const std::vector<bool>& r) { return std::find(r.begin(), r.end(), true) != r.end(); };
      EXPECT_TRUE(any(rows.front()));
      EXPECT_TRUE(any(rows.back()));
      // The edge columns were checked above. Those between them must each have ink in some row, so
      // that no glyph is split by a blank column.
      for (int32_t x = 1; x + 1 < listed[g].width; ++x) {
        bool inked = false;
        for (const auto& row : rows) inked = inked || row[size_t(x)];
        EXPECT_TRUE(inked) << "column " << x;
      }
    }
    ASSERT_LT(p, t.size());
    EXPECT_EQ(t[p], kGlyphSectionEnd);
    ++p;
  }
  // Nothing may follow the second section, so an unlisted set would fail here.
  EXPECT_EQ(p, t.size());
}

TEST(GlyphTable, SectionsAreFoundByTheirHeadersOnly) {
  GlyphSection s;
  ASSERT_TRUE(FindGlyphSection(GlyphTable(), 2004, s));
  EXPECT_EQ(s.threshold, 75);
  size_t count = 0;
  std::span<const int32_t> rest = s.glyphs, entry;
  while (NextGlyphEntry(rest, entry)) ++count;
  EXPECT_EQ(count, kLarge.size());
  // 1 and 75 occur in the table, but not as a set id; 2000 ends sections.
  for (int32_t id : {1, 75, 0, -7, 2000, 2002}) EXPECT_FALSE(FindGlyphSection(GlyphTable(), id, s)) << id;

  // The section is still found, though it has neither a character code nor an end marker.
  // NextGlyphEntry must then refuse the unfinished glyph and empty the rest, so that a loop over
  // the entries ends.
  const int32_t cut[] = {2001, 75, 0, 1, 2, 1, 0, 1, 2};  // a glyph without its code
  ASSERT_TRUE(FindGlyphSection(cut, 2001, s));
  rest = s.glyphs;
  EXPECT_FALSE(NextGlyphEntry(rest, entry));
  EXPECT_TRUE(rest.empty());
}

TEST(GlyphTable, CharacterCodes) {
  // A digit's code is its negated value and another character's is its negated character number,
  // as 'A' is 65. '0' needs a code of its own, -9999, because 0 already ends a row.
  const std::pair<char, int32_t> cases[] = {{'0', -9999}, {'1', -1}, {'5', -5}, {'9', -9}, {'.', -46}, {'A', -65}};
  for (const auto& [c, code] : cases) {
    EXPECT_EQ(GlyphCode(c), code) << c;
    EXPECT_EQ(GlyphCharacter(code), c) << code;
  }
  // Codes that stand for no character read as '.', and below the character '\0' is likewise given
  // the code of '.'.
  EXPECT_EQ(GlyphCharacter(-10000), '.');
  EXPECT_EQ(GlyphCharacter(-256), '.');
  EXPECT_EQ(GlyphCode('\0'), -46);
}

}  // namespace
}  // namespace corvo
