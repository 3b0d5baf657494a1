#pragma once
// The built-in table of the game's digit glyphs, and how to walk it.
//
// The table is a run of sections. A section is its glyph set id, its match
// threshold in percent and 0, then glyph entries, then the end marker 2000.
// A glyph entry codes a two-colour picture row by row from the top: each row
// is its run lengths left to right, blank run first, ended by 0; after the last
// row comes the character code, -9999 for '0', -1..-9 for '1'..'9', and minus
// the character code for anything else.
#include <cstddef>
#include <cstdint>
#include <span>

namespace corvo {

// Made by tools/glyphgen from the game's digit font; see vision/glyph_table_data.cpp.
std::span<const int32_t> GlyphTable();

constexpr int32_t kGlyphSectionEnd = 2000;
constexpr int32_t kGlyphCodeZero = -9999;

struct GlyphSection {
  int32_t set_id = 0;
  int32_t threshold = 0;
  std::span<const int32_t> glyphs;  // the entries, without header and end marker
};

// The section whose header carries the set id. Only section headers are
// looked at, so a set id that happens to equal a run length finds nothing.
inline bool FindGlyphSection(std::span<const int32_t> table, int32_t set_id, GlyphSection& out) {
  size_t p = 0;
  while (p + 3 <= table.size()) {
    size_t end = p + 3;
    while (end < table.size() && table[end] != kGlyphSectionEnd) ++end;
    if (table[p] == set_id) {
      out = {table[p], table[p + 1], table.subspan(p + 3, end - (p + 3))};
      return true;
    }
    p = end + 1;
  }
  return false;
}

// Splits the next entry, its character code included, off the front of
// `rest`. False when no complete entry is left.
inline bool NextGlyphEntry(std::span<const int32_t>& rest, std::span<const int32_t>& entry) {
  for (size_t i = 0; i < rest.size(); ++i)
    if (rest[i] < 0) {
      entry = rest.first(i + 1);
      rest = rest.subspan(i + 1);
      return true;
    }
  rest = {};
  return false;
}

// The code of a character; NUL, which would end a row, is coded as '.'.
inline int32_t GlyphCode(char c) {
  if (c == '0') return kGlyphCodeZero;
  if (c >= '1' && c <= '9') return -(c - '0');
  if (c == '\0') return -int32_t('.');
  return -int32_t(static_cast<unsigned char>(c));
}

// The character of a code; '.' for a code that names no character.
inline char GlyphCharacter(int32_t code) {
  if (code == kGlyphCodeZero) return '0';
  if (code >= -9 && code <= -1) return char('0' - code);
  if (code < -9 && code >= -255) return char(-code);
  return '.';
}

}  // namespace corvo
