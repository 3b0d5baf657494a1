/*
 * Turns text into a mask of ink and outline by stretching or shrinking small bit patterns to the
 * size a style asks for. RenderLetters walks the text twice, first to add up the width and size
 * the mask, then to fill it, and a last pass grows the outline around the finished ink. Both walks
 * look characters up with Find and size them with ScaledWidth, so a change to the spacing in one
 * must be made in the other, or letters will drift out of the measured width.
 */
#include "gamesim/letter_font.h"

#include <array>
#include <cctype>

namespace corvo::gamesim {
namespace {

struct Design {
  char c;
  int8_t width;                 // in design columns (5 for most letters)
  std::array<uint8_t, 7> rows;  // bit (width - 1) is the left-most column
};

// The order is free, since Find searches from the top and takes the first match. Letters are
// listed as capitals only because Find folds case before comparing, and a space has no entry
// because a failed lookup is what produces blank columns. A width must lie in 1..8 to fit the row
// bytes.
constexpr Design kDesigns[] = {
    {'A', 5, {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', 5, {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', 5, {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', 5, {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', 5, {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', 5, {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', 5, {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', 5, {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', 3, {0b111, 0b010, 0b010, 0b010, 0b010, 0b010, 0b111}},
    {'J', 5, {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', 5, {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', 5, {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', 5, {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', 5, {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', 5, {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', 5, {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', 5, {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', 5, {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', 5, {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', 5, {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', 5, {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', 5, {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', 5, {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', 5, {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', 5, {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'Z', 5, {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'0', 5, {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', 5, {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', 5, {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', 5, {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', 5, {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', 5, {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', 5, {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', 5, {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', 5, {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', 5, {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'!', 1, {0b1, 0b1, 0b1, 0b1, 0b1, 0b0, 0b1}},
    {'.', 1, {0b0, 0b0, 0b0, 0b0, 0b0, 0b0, 0b1}},
    {':', 1, {0b0, 0b1, 0b0, 0b0, 0b0, 0b1, 0b0}},
    {'+', 5, {0b00000, 0b00100, 0b00100, 0b11111, 0b00100, 0b00100, 0b00000}},
    {'-', 3, {0b000, 0b000, 0b000, 0b111, 0b000, 0b000, 0b000}},
    {'/', 5, {0b00001, 0b00010, 0b00010, 0b00100, 0b01000, 0b01000, 0b10000}},
    {'=', 4, {0b0000, 0b0000, 0b1111, 0b0000, 0b1111, 0b0000, 0b0000}},
};

const Design* Find(char c) {
  // The cast matters: toupper is undefined for negative values other than EOF, which a plain char
  // above 127 can become.
  const char up = char(std::toupper(static_cast<unsigned char>(c)));
  for (const Design& d : kDesigns)
    if (d.c == up) return &d;
  return nullptr;
}

// Width a design column set takes at the style's size (at least 1).
int32_t ScaledWidth(const Design& d, const LetterStyle& s) {
  const int32_t w = (d.width * s.width + 2) / 5;
  return w < 1 ? 1 : w;
}

}  // namespace

InkMask RenderLetters(std::string_view text, const LetterStyle& style) {
  LetterStyle s = style;
  if (s.width < 1) s.width = 1;
  if (s.height < 1) s.height = 1;
  if (s.gap < 0) s.gap = 0;
  if (s.space < 0) s.space = 0;
  if (s.outline < 0) s.outline = 0;
  // Oversized requests give an empty mask instead of a cut-down one. The check follows the clamps,
  // so from here on width and height lie in 1..200.
  if (s.width > 200 || s.height > 200 || text.size() > 200) return {};
  const int32_t extra = s.bold ? 1 : 0;

  int32_t ink_width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const Design* d = Find(text[i]);
    // Bold widens drawn letters only, not spaces. A space still has a gap on both sides, so "A B"
    // in the default style takes 5 + 1 + 4 + 1 + 5 = 16 columns.
    ink_width += d ? ScaledWidth(*d, s) + extra : s.space;
    if (i + 1 < text.size()) ink_width += s.gap;
  }
  // Reached for empty text, or for spaces alone when both the space width and the gaps add up to
  // nothing.
  if (ink_width <= 0) return {};
  const int32_t o = s.outline;
  InkMask mask(ink_width + 2 * o, s.height + 2 * o);

  int32_t x0 = o;
  for (size_t i = 0; i < text.size(); ++i) {
    const Design* d = Find(text[i]);
    if (!d) {
      x0 += s.space + s.gap;
      continue;
    }
    const int32_t w = ScaledWidth(*d, s);
    for (int32_t y = 0; y < s.height; ++y) {
      // Picks the design row by rounding down, which stays within 0..6 because y is below the
      // height. At height 9 the rows used are 0, 0, 1, 2, 3, 3, 4, 5, 6; below 7 some rows are
      // skipped.
      const int32_t row = y * 7 / s.height;
      for (int32_t x = 0; x < w; ++x) {
        const int32_t col = x * d->width / w;
        if ((d->rows[size_t(row)] >> (d->width - 1 - col)) & 1) {
          // Bold sets each ink pixel and its right-hand neighbour; the extra column counted in the
          // width takes the overhang of the last one.
          for (int32_t b = 0; b <= extra; ++b) mask.Set(x0 + x + b, o + y, 2);
        }
      }
    }
    x0 += w + extra + s.gap;
  }
  if (o > 0) {
    InkMask out = mask;
    for (int32_t y = 0; y < mask.height; ++y)
      for (int32_t x = 0; x < mask.width; ++x) {
        if (mask.At(x, y) == 2) continue;
        bool near = false;
        // Looks for ink in the square reaching o pixels each way, so outlines have square corners.
        // Near the border the square leaves the mask, and the loop counts on At accepting such
        // positions.
        for (int32_t dy = -o; dy <= o && !near; ++dy)
          for (int32_t dx = -o; dx <= o && !near; ++dx) near = mask.At(x + dx, y + dy) == 2;
        if (near) out.Set(x, y, 1);
      }
    return out;
  }
  return mask;
}

}  // namespace corvo::gamesim
