// Recognition through the bit form of the glyphs must pick what scoring every
// table entry by its run code picks.
#include "vision/glyph_bits.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/fake_desktop.h"
#include "vision/capture.h"
#include "vision/glyph_table.h"
#include "vision/text_recog.h"

namespace corvo {
namespace {

constexpr Colour kInk = Rgb(254, 254, 254);
constexpr Colour kBack = Rgb(0, 0, 0);

// The best entry by GlyphScore, first in table order among equals, at the set's threshold.
char ReferenceRecognise(const Image& glyph, int32_t set_id, bool learn) {
  // The plain answer to compare with: walk the set's entries and score each one against the
  // picture. An unknown set id gives '.', the same character that stands for nothing reaching the
  // threshold. With learn set, the section's own threshold gives way to 100.
  GlyphSection section;
  if (!FindGlyphSection(GlyphTable(), set_id, section)) return '.';
  const int32_t threshold = learn ? 100 : section.threshold;
  char best = '.';
  int32_t best_score = 0;
  std::span<const int32_t> rest = section.glyphs, entry;
  while (NextGlyphEntry(rest, entry)) {
    const int32_t score = GlyphScore(glyph, kBack, entry);
    // The strict comparison keeps the earlier entry on equal scores, and since best_score starts
    // at 0 an entry scoring 0 never wins. The last number of an entry is its character code.
    if (score >= threshold && score > best_score) best_score = score, best = GlyphCharacter(entry.back());
  }
  return best;
}

// A table entry drawn as a picture, `extra` blank columns wider.
Image Draw(std::span<const int32_t> entry, int32_t extra) {
  std::vector<std::vector<int32_t>> rows(1);
  // The last number is the character code, so the loop stops short of it. The others are run
  // lengths, with 0 ending a row.
  for (size_t i = 0; i + 1 < entry.size(); ++i) {
    if (entry[i] == 0)
      rows.emplace_back();
    else
      rows.back().push_back(entry[i]);
  }
  // The 0 after the last row has opened one more row, which would add a blank line to the picture.
  if (rows.back().empty()) rows.pop_back();
  int32_t width = 1;
  for (const auto& r : rows) {
    int32_t w = 0;
    for (int32_t run : r) w += run;
    width = std::max(width, w);
  }
  Image img(width + extra, int32_t(rows.size()));
  img.Fill(kBack);
  for (size_t y = 0; y < rows.size(); ++y) {
    int32_t x = 0;
    for (size_t k = 0; k < rows[y].size(); ++k) {
      // Runs alternate from blank, so odd ones are ink: 2, 3 leaves columns 0 and 1 blank and inks
      // 2 to 4.
      if (k & 1)
        for (int32_t i = 0; i < rows[y][k]; ++i) img.SetPixel(x + i, int32_t(y), kInk);
      x += rows[y][k];
    }
  }
  return img;
}

TEST(GlyphBits, RecognitionAgreesWithRunCodeScoring) {
  testing::FakeDesktop desktop;
  ScreenCapture capture(desktop);
  TextRecog reader(capture);
  std::mt19937 rng(64);
  int recognised = 0;
  // The table has no set 1999, so its entries stay empty, each of its rounds draws noise, and both
  // sides must answer '.'.
  for (int32_t set_id : {2001, 2004, 1999}) {
    reader.Setup(kNoWindow, 0, 0, set_id);
    GlyphSection section;
    const bool known = FindGlyphSection(GlyphTable(), set_id, section);
    std::vector<std::span<const int32_t>> entries;
    std::span<const int32_t> rest = section.glyphs, entry;
    while (known && NextGlyphEntry(rest, entry)) entries.push_back(entry);
    for (int round = 0; round < 300; ++round) {
      Image glyph;
      if (!entries.empty() && round % 4 != 3) {
        // A table glyph with some pixels flipped, sometimes far wider than 64 columns.
        glyph = Draw(entries[rng() % entries.size()], round % 10 == 0 ? 60 : int32_t(rng() % 3));
        for (int flips = int(rng() % 12); flips > 0; --flips) {
          const int32_t x = int32_t(rng() % uint32_t(glyph.Width())), y = int32_t(rng() % uint32_t(glyph.Height()));
          glyph.SetPixel(x, y, glyph.GetPixel(x, y) == kInk ? kBack : kInk);
        }
      } else {
        glyph = Image(1 + int32_t(rng() % 70), 1 + int32_t(rng() % 20));
        for (int32_t y = 0; y < glyph.Height(); ++y)
          for (int32_t x = 0; x < glyph.Width(); ++x) glyph.SetPixel(x, y, rng() % 3 ? kBack : kInk);
      }
      for (bool learn : {false, true}) {
        const char want = ReferenceRecognise(glyph, set_id, learn);
        EXPECT_EQ(reader.RecogniseGlyph(glyph, kInk, kBack, 5, learn), want) << "set " << set_id << " round " << round;
        // Counted because two readers that answered '.' to everything would agree as well.
        recognised += want != '.';
      }
    }
  }
  EXPECT_GT(recognised, 100) << "the cases should mostly be recognisable";
}

TEST(GlyphBits, InkPastColumn63HasNoBitForm) {
  struct Case {
    std::vector<int32_t> entry;
    bool fits;
    uint64_t first_row;
    int64_t ink;
  };
  // Bit x of a row stands for column x. In the fourth case ink covers columns 60, 61 and 63 to 65:
  // the run crossing column 63 sets no bit at all, leaving 3 << 60, yet ink still counts 2 + 3 + 1
  // = 6.
  const Case cases[] = {
      {{63, 1, 0, -1}, true, uint64_t(1) << 63, 1},
      {{1, 63, 0, -1}, true, ~uint64_t(1), 63},
      {{64, 1, 0, -1}, false, 0, 1},
      {{60, 2, 1, 3, 0, 1, 1, 0, -1}, false, uint64_t(3) << 60, 6},
      {{2, 3, 0, 0, 1, 1, 0, -1}, true, uint64_t(7) << 2, 4},  // an empty row in the middle
  };
  for (const Case& c : cases) {
    const GlyphBits g = BitsOfEntry(c.entry);
    EXPECT_EQ(g.fits, c.fits) << c.entry[0];
    ASSERT_FALSE(g.rows.empty());
    EXPECT_EQ(g.rows[0], c.first_row) << c.entry[0];
    EXPECT_EQ(g.ink, c.ink) << c.entry[0];
  }
}

}  // namespace
}  // namespace corvo
