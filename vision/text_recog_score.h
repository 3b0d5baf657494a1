#pragma once
// Scores of captured glyphs against the glyph table, for the reads of
// TextRecog: common ink over the larger ink, in whole percent.
#include <algorithm>
#include <cstdint>
#include <span>

#include "vision/glyph_bits.h"
#include "vision/glyph_table.h"

namespace corvo::glyph_score {

struct Tally {
  int64_t common = 0;
  int64_t ink_a = 0;
  int64_t ink_b = 0;
};
// The double quotient common / larger times 100, truncated; 0 without ink.
int32_t Percent(const Tally& t);

// A captured glyph's run code (run_code.h) against a table entry.
int32_t ScoreCode(std::span<const int32_t> code, std::span<const int32_t> entry);

// The best entry at or above the threshold, the first in table order among equal scores. `code()` gives the
// glyph's run code, made on demand for entries (or glyphs) too wide for bits.
template <class CodeSource>
char BestGlyph(const PreparedGlyphSection& section, const GlyphBits& bits, int32_t threshold, CodeSource code) {
  char best = '.';
  int32_t best_score = 0;
  for (const PreparedGlyphSection::Glyph& entry : section.glyphs) {
    // The common ink is at most the smaller ink: an entry that could not win even so is not compared.
    const int32_t bound = Percent({std::min(bits.ink, entry.bits.ink), bits.ink, entry.bits.ink});
    if (bound < threshold || bound <= best_score) continue;
    const int32_t score = bits.fits && entry.bits.fits
                              ? Percent({CommonInk(bits, entry.bits), bits.ink, entry.bits.ink})
                              : ScoreCode(code(), entry.entry);
    if (score >= threshold && score > best_score) {
      best_score = score;
      best = GlyphCharacter(entry.entry.back());
    }
  }
  return best;
}

}  // namespace corvo::glyph_score
