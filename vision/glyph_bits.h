#pragma once
// Glyphs as rows of bits, so that the ink two glyphs share is a few AND and
// population counts instead of a walk along both run codes. Glyphs wider than
// 64 columns have no bit form; their scores go the run-code way.
#include <cstdint>
#include <span>
#include <vector>

namespace corvo {

struct GlyphBits {
  std::vector<uint64_t> rows;  // bit x of a row: ink in column x
  int64_t ink = 0;             // ink pixels in all rows
  bool fits = false;           // false: some ink lies beyond column 63
};

// From a table entry (rows of runs ended by 0, then the character code).
GlyphBits BitsOfEntry(std::span<const int32_t> entry);
// From a captured glyph's run code (per row its run count, then the runs).
GlyphBits BitsOfCode(std::span<const int32_t> code);

// Ink in both glyphs laid over each other at their top-left corners.
int64_t CommonInk(const GlyphBits& a, const GlyphBits& b);

// A section of the glyph table with every entry in bit form, made once per run.
struct PreparedGlyphSection {
  int32_t threshold = 0;
  struct Glyph {
    std::span<const int32_t> entry;
    GlyphBits bits;
  };
  std::vector<Glyph> glyphs;
};
// Null for a set the table does not have.
const PreparedGlyphSection* PreparedSection(int32_t set_id);

}  // namespace corvo
