#pragma once
// Reads the game's drawn numbers: a rectangle of the game window is reduced to
// two colours, cut into glyphs at blank columns, and each glyph is matched
// against the built-in glyph table. Unrecognised glyphs read as '.'.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "platform/desktop.h"
#include "vision/capture.h"
#include "vision/image.h"
#include "vision/ink_rows.h"

namespace corvo {

// Glyphs the learning mode has written. It lives as long as its TextRecog,
// which the game screen keeps for the whole run.
struct LearnedGlyphs {
  int32_t LearnedCount = 0;
  std::vector<uint32_t> LearnedFingerprints;
};

// Score in percent (0..100, truncated) of a two-colour picture against one
// glyph entry of the table (its rows and character code): pixels equal to
// `background` are blank, all others ink; the two are laid over each other at
// their top-left corners and common ink is divided by the larger ink count.
// Indexed pictures score 0.
int32_t GlyphScore(const Image& glyph, Colour background, std::span<const int32_t> entry);

// The learning mode's file name prefix for an executable path: the path cut
// before its last capital R (all of it when there is none), then
// "unknown\" and "new_lett_".
std::string LearningFilePrefix(std::string_view module_path);

class TextRecog {
 public:
  explicit TextRecog(ScreenCapture& capture) : capture_(capture) {}
  virtual ~TextRecog() = default;

  void Setup(WindowId window, int32_t anchor_x, int32_t anchor_y, int32_t glyph_set);

  // The text in the inclusive rectangle (window coordinates), one character
  // per glyph. A glyph touching the left edge is skipped; one touching the
  // right edge ends the read. `step` below 1 reads as 1. With `trim`, each
  // glyph is cut to its ink rows (the rectangle's last row not searched); when
  // no such row is found, the glyph keeps the whole height.
  std::string ReadText(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour ink, Colour background,
                       bool learn, int32_t tolerance, int32_t step, bool trim);
  // The ink bits ReadText reads the rectangle from; false where it would read the plain way (the screen itself,
  // a rectangle wider than 64 columns, an indexed picture).
  bool InkIn(const Rect& r, Colour ink, int32_t tolerance, InkRows& out) const;
  // ReadText's read of those bits.
  std::string ReadInk(const InkRows& bits, int32_t step, bool trim);
  // The same read through a copied, two-coloured rectangle. ReadText works on
  // ink bits straight from the window image instead and comes here for what
  // they cannot hold: learning, reads from the screen itself, rectangles wider
  // than 64 columns, ink of the background's colour, indexed pictures.
  std::string ReadTextPlain(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour ink, Colour background,
                            bool learn, int32_t tolerance, int32_t step, bool trim);

  // The digits of the text as a number, other characters skipped, negated
  // when the text starts with '-'; 32-bit arithmetic that wraps.
  static int32_t TextToNumber(std::string_view text);

  // Column scans of a two-colour bitmap whose size the rectangle gives
  // (width right - left + 1, height bottom - top + 1, cut to the bitmap's own);
  // columns count from the bitmap's left edge, and a column has ink when one
  // of its pixels equals `ink` exactly.
  // Start: from x0 skip inked columns, then return the blank column just left
  // of the next inked one; -1 when the last column is passed first.
  static int32_t FindGlyphStart(const Image& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                int32_t x0, Colour ink);
  // End: the first blank column from x0; -1 when there is none.
  static int32_t FindGlyphEnd(const Image& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                              int32_t x0, Colour ink);

  // The best glyph of the set set up, among those scoring at least the set's
  // threshold (100 when learning); of equal scores the first in table order.
  // Pixels equal to `background` are blank; ink colour and tolerance are not
  // used. '.' when nothing qualifies, for an indexed glyph or an unknown set.
  char RecogniseGlyph(const Image& glyph, Colour ink, Colour background, int32_t tolerance, bool learn) const;

  // Writes an unrecognised glyph to "<prefix><count>.bmp" and logs it in the
  // table's entry format, once per distinct fingerprint.
  void LearnGlyph(const Image& glyph, Colour ink, Colour background, int32_t tolerance, const std::string& prefix);

  // How many reads went the ink-bit way rather than the plain one: the tests that hold the two
  // side by side must know that the first one ran.
  uint64_t BitReads() const { return bit_reads_; }

  Point Anchor() const { return {anchor_x_, anchor_y_}; }
  int32_t GlyphSet() const { return glyph_set_; }
  const LearnedGlyphs& Learned() const { return learned_; }
  // The executable path the learning prefix is cut from; empty (the default)
  // means the running executable's.
  void SetModulePath(std::string path) { module_path_ = std::move(path); }

 private:
  ScreenCapture& capture_;
  WindowId window_ = kNoWindow;
  int32_t anchor_x_ = 0;
  int32_t anchor_y_ = 0;
  int32_t glyph_set_ = 0;
  LearnedGlyphs learned_;
  std::string module_path_;
  uint64_t bit_reads_ = 0;
};

}  // namespace corvo
