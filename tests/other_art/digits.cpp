/*
 * Unpacks the glyph table's run lengths into pixel pictures and joins them into whole numbers.
 * GlyphSet decodes both sets once, on its first call, and keeps them for the rest of the program,
 * so NumberPicture can work with pointers to the stored glyphs. A set that is not found becomes an
 * empty list, and a number that needs a missing digit becomes an empty picture.
 */
#include "tests/other_art/digits.h"

#include <algorithm>
#include <string>

#include "vision/glyph_table.h"

namespace corvo::other_art {
namespace {

// One table entry, run lengths row by row, back into pixels.
GlyphPicture Decode(std::span<const int32_t> entry) {
  // The last value is the character; before it, runs alternate blank and ink, and 0 ends a row. So
  // 1, 3, 1, 0 is the row 0 1 1 1 0. Each row starts blank, and a row without its closing 0 is not
  // stored.
  GlyphPicture g;
  g.character = GlyphCharacter(entry.back());
  std::vector<uint8_t> row;
  bool ink = false;
  for (size_t i = 0; i + 1 < entry.size(); ++i) {
    if (entry[i] == 0) {
      g.picture.width = int32_t(row.size());
      g.picture.ink.insert(g.picture.ink.end(), row.begin(), row.end());
      ++g.picture.height;
      row.clear();
      ink = false;
      continue;
    }
    row.insert(row.end(), size_t(entry[i]), ink ? 1 : 0);
    ink = !ink;
  }
  return g;
}

std::vector<GlyphPicture> DecodeSet(int32_t set_id) {
  std::vector<GlyphPicture> glyphs;
  GlyphSection section;
  if (!FindGlyphSection(GlyphTable(), set_id, section)) return glyphs;
  std::span<const int32_t> rest = section.glyphs, entry;
  while (NextGlyphEntry(rest, entry)) glyphs.push_back(Decode(entry));
  return glyphs;
}

}  // namespace

const std::vector<GlyphPicture>& GlyphSet(int32_t set_id) {
  static const std::vector<GlyphPicture> kSmall = DecodeSet(2001), kLarge = DecodeSet(2004), kNone;
  return set_id == 2001 ? kSmall : set_id == 2004 ? kLarge : kNone;
}

InkPicture NumberPicture(int32_t number, const DigitStyle& style) {
  std::vector<const InkPicture*> glyphs;
  for (char d : std::to_string(number)) {
    std::vector<const InkPicture*> all, tall;
    for (const GlyphPicture& g : GlyphSet(style.set_id))
      if (g.character == d) {
        all.push_back(&g.picture);
        if (g.picture.height == style.height) tall.push_back(&g.picture);
      }
    // The height is a preference: with no glyph that tall, any glyph of the digit serves.
    const auto& pick = tall.empty() ? all : tall;
    if (pick.empty()) return {};
    // Variant 5 of a digit with 3 glyphs picks index 2.
    glyphs.push_back(pick[size_t(style.variant) % pick.size()]);
  }
  InkPicture out;
  for (const InkPicture* g : glyphs) {
    out.width += g->width;
    out.height = std::max(out.height, g->height);
  }
  // There is at least one glyph here, so the count of gaps cannot go below 0.
  out.width += style.gap * int32_t(glyphs.size() - 1);
  out.ink.assign(size_t(out.width) * size_t(out.height), 0);
  int32_t left = 0;
  for (const InkPicture* g : glyphs) {
    // Shorter glyphs are pushed down so that all stand on the bottom row.
    const int32_t top = out.height - g->height;
    for (int32_t y = 0; y < g->height; ++y)
      for (int32_t x = 0; x < g->width; ++x)
        out.ink[size_t(top + y) * size_t(out.width) + size_t(left + x)] =
            g->ink[size_t(y) * size_t(g->width) + size_t(x)];
    left += g->width + style.gap;
  }
  return out;
}

}  // namespace corvo::other_art
