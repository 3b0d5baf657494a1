/*
 * Converts run-coded glyph rows into 64-bit masks and counts the ink two glyphs share. Table
 * entries and captured codes differ only in the row reader handed to BitsOfRows; AddRow does the
 * conversion for both. PreparedSection converts the whole table on its first call and later calls
 * only look up the result.
 */
#include "vision/glyph_bits.h"

#include <algorithm>
#include <map>

#include "vision/bit_count.h"
#include "vision/glyph_table.h"
#include "vision/run_code.h"

namespace corvo {
namespace {

// Adds one row given as runs, blank first; false when its ink passes column 63.
bool AddRow(std::span<const int32_t> runs, GlyphBits& g) {
  uint64_t row = 0;
  int64_t x = 0;
  bool fits = true;
  for (size_t k = 0; k < runs.size(); ++k) {
    // A negative run counts as empty, so x never moves back.
    const int64_t run = std::max(runs[k], 0);
    if ((k & 1) && run > 0) {
      g.ink += run;
      // Run 3 at column 2 gives 7 << 2 = 28, columns 2 to 4. A run of 64 fits only at column 0 and
      // needs its own mask, since shifting by 64 is undefined.
      if (x + run > 64)
        fits = false;
      else
        row |= (run == 64 ? ~uint64_t(0) : ((uint64_t(1) << run) - 1)) << x;
    }
    x += run;
  }
  g.rows.push_back(row);
  return fits;
}

template <class Rows>
GlyphBits BitsOfRows(Rows rows) {
  GlyphBits g;
  g.fits = true;
  // Rows after one that does not fit are still added, so ink and the row count stay complete.
  for (std::span<const int32_t> row; rows.Next(row);) g.fits &= AddRow(row, g);
  return g;
}

}  // namespace

GlyphBits BitsOfEntry(std::span<const int32_t> entry) { return BitsOfRows(EntryRows(entry)); }

GlyphBits BitsOfCode(std::span<const int32_t> code) { return BitsOfRows(CodedRows(code)); }

int64_t CommonInk(const GlyphBits& a, const GlyphBits& b) {
  const size_t rows = std::min(a.rows.size(), b.rows.size());
  int64_t common = 0;
  for (size_t y = 0; y < rows; ++y) common += PopCount64(a.rows[y] & b.rows[y]);
  return common;
}

const PreparedGlyphSection* PreparedSection(int32_t set_id) {
  static const std::map<int32_t, PreparedGlyphSection> sections = [] {
    std::map<int32_t, PreparedGlyphSection> all;
    const std::span<const int32_t> table = GlyphTable();
    size_t p = 0;
    while (p + 3 <= table.size()) {
      GlyphSection section;
      // The first section of a set id wins, as it does in FindGlyphSection.
      if (FindGlyphSection(table.subspan(p), table[p], section) && !all.count(section.set_id)) {
        PreparedGlyphSection& prepared = all[section.set_id];
        prepared.threshold = section.threshold;
        // Each entry is a view into the table, not a copy.
        std::span<const int32_t> rest = section.glyphs, entry;
        while (NextGlyphEntry(rest, entry)) prepared.glyphs.push_back({entry, BitsOfEntry(entry)});
      }
      size_t end = p + 3;
      while (end < table.size() && table[end] != kGlyphSectionEnd) ++end;
      p = end + 1;
    }
    return all;
  }();
  const auto it = sections.find(set_id);
  return it == sections.end() ? nullptr : &it->second;
}

}  // namespace corvo
