#pragma once
// Glyphs as run codes, the form the glyph table stores them in and the form a
// captured glyph is scored and learned in. A captured glyph's code holds per
// row its run count, then the runs, blank first: a row that starts with ink
// begins with a blank run of length 0, so the ink runs are always the odd ones.
// A table entry holds per row its (positive) runs ended by 0, the last row
// followed by the (negative) character code.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/colour.h"
#include "vision/glyph_bits.h"
#include "vision/image.h"

namespace corvo {

// The code of a captured glyph, pixels of the background colour blank. Empty for indexed glyphs.
std::vector<int32_t> RunCodeOf(const Image& glyph, Colour background);
// The same from its bit form `width` columns wide, as the picture would give it.
std::vector<int32_t> RunCodeOf(const GlyphBits& bits, int32_t width);

// Rows of a captured glyph's code, one span of runs each.
class CodedRows {
 public:
  explicit CodedRows(std::span<const int32_t> code) : c_(code) {}
  bool Next(std::span<const int32_t>& row) {
    if (pos_ >= c_.size()) return false;
    const size_t n = std::min<size_t>(size_t(std::max(c_[pos_], 0)), c_.size() - pos_ - 1);
    row = c_.subspan(pos_ + 1, n);
    pos_ += n + 1;
    return true;
  }

 private:
  std::span<const int32_t> c_;
  size_t pos_ = 0;
};

// Rows of a table entry, one span of runs each, up to the character code.
class EntryRows {
 public:
  explicit EntryRows(std::span<const int32_t> entry) : e_(entry) {}
  bool Next(std::span<const int32_t>& row) {
    if (pos_ >= e_.size() || e_[pos_] < 0) return false;
    const size_t start = pos_;
    while (pos_ < e_.size() && e_[pos_] > 0) ++pos_;
    row = e_.subspan(start, pos_ - start);
    if (pos_ < e_.size() && e_[pos_] == 0) ++pos_;
    return true;
  }

 private:
  std::span<const int32_t> e_;
  size_t pos_ = 0;
};

}  // namespace corvo
