#pragma once
// The game's digit font: the digits 0-9 in every size the game draws them,
// as two-colour pictures. The glyph table the reader matches against and the
// simulated game's screens are both made from this one source.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace corvo {

constexpr int32_t kSmallDigitSet = 2001;  // the counters' digits
constexpr int32_t kLargeDigitSet = 2004;  // card cells and reels

// Groups of glyphs the game draws together; each holds all ten digits.
enum class DigitFace : uint8_t {
  kCounter13,      // thin 13-row counter digits
  kCounter13Bold,  // heavier 13-row counter digits, mostly 10 wide
  kCounter9,       // compact 9-row counter digits
  kCounter10,      // 10-row counter digits
  kCounter9Alt,    // a second cut of the 9-row digits
  kLarge,          // bold rounded digits of the card and the reels
};

struct FontGlyph {
  int32_t set_id;
  char character;
  int32_t width;
  int32_t height;
  // 0 for the first glyph of this character and size in its set, then 1, 2...:
  // repeated entries are drawn slightly differently, as the game's own are.
  int32_t variant;
  DigitFace face;
};

// Rows from the top; ink holds width * height bytes, 1 for ink.
struct GlyphPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> ink;

  bool Ink(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y) * size_t(width) + size_t(x)] != 0;
  }
  friend bool operator==(const GlyphPicture&, const GlyphPicture&) = default;
};

// The glyphs of a set in table order; empty for an unknown set.
std::span<const FontGlyph> GlyphSetEntries(int32_t set_id);

// The glyph as the game draws it: column 0 and the last column blank, every
// column between them and the top and bottom rows holding ink. A character
// that is not a digit, or a size outside 3..40, gives an empty picture.
GlyphPicture RenderGlyph(const FontGlyph& glyph);

// The face's glyph for a digit: its first entry for that character.
// False for a character the face does not draw.
bool FaceGlyph(DigitFace face, char character, FontGlyph& out);

// A text of digits in one face, glyphs side by side with exactly one blank
// column between them and vertically centred on the tallest. Characters the
// face does not draw are left out; nothing to draw gives an empty picture.
GlyphPicture RenderNumber(std::string_view digits, DigitFace face);

}  // namespace corvo
