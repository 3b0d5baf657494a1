#pragma once
// The game's digits, pixel for pixel as the glyph table holds them.
#include <cstdint>
#include <vector>

namespace corvo::other_art {

// A two-colour picture, row by row; a set byte is ink.
struct InkPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> ink;
};

struct GlyphPicture {
  char character = '.';
  InkPicture picture;  // with the table's blank column at each side
};

// The glyphs of a glyph set (2001 or 2004) in table order; empty for an unknown set.
const std::vector<GlyphPicture>& GlyphSet(int32_t set_id);

// Which of a digit's several glyphs a number is drawn with.
struct DigitStyle {
  int32_t set_id = 2004;
  int32_t variant = 0;  // the variant-th glyph of the digit, counted round
  int32_t height = 0;   // only glyphs this tall when some are; 0 for any
  int32_t gap = 1;      // blank columns between two glyphs' own blank columns
};

// The number's digits side by side, standing on one line.
InkPicture NumberPicture(int32_t number, const DigitStyle& style);

}  // namespace corvo::other_art
