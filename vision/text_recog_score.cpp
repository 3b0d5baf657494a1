// Scoring: a captured glyph against table entries, and the best of a set.
#include "vision/text_recog_score.h"

#include <vector>

#include "vision/run_code.h"
#include "vision/text_recog.h"

namespace corvo {
namespace glyph_score {
namespace {

int64_t InkOf(std::span<const int32_t> row, size_t from, int64_t first_left) {
  int64_t ink = 0;
  for (size_t k = from; k < row.size(); ++k)
    if (k & 1) ink += k == from ? first_left : row[k];
  return ink;
}

// One row of each picture, walked run by run; odd runs are ink.
void AddRow(std::span<const int32_t> a, std::span<const int32_t> b, Tally& t) {
  size_t i = 0, j = 0;
  int64_t left_a = a.empty() ? 0 : a[0], left_b = b.empty() ? 0 : b[0];
  while (i < a.size() && j < b.size()) {
    if (left_a <= 0) {
      if (++i < a.size()) left_a = a[i];
      continue;
    }
    if (left_b <= 0) {
      if (++j < b.size()) left_b = b[j];
      continue;
    }
    const int64_t step = std::min(left_a, left_b);
    const bool ink_a = i & 1, ink_b = j & 1;
    if (ink_a && ink_b) t.common += step;
    if (ink_a) t.ink_a += step;
    if (ink_b) t.ink_b += step;
    left_a -= step;
    left_b -= step;
  }
  // The longer row's rest lies over the other picture's blank outside.
  t.ink_a += InkOf(a, i, left_a);
  t.ink_b += InkOf(b, j, left_b);
}

template <class RowsA, class RowsB>
Tally Overlay(RowsA a, RowsB b) {
  Tally t;
  std::span<const int32_t> ra, rb;
  bool more_a = a.Next(ra), more_b = b.Next(rb);
  while (more_a && more_b) {
    AddRow(ra, rb, t);
    more_a = a.Next(ra);
    more_b = b.Next(rb);
  }
  for (; more_a; more_a = a.Next(ra)) t.ink_a += InkOf(ra, 0, ra.empty() ? 0 : ra[0]);
  for (; more_b; more_b = b.Next(rb)) t.ink_b += InkOf(rb, 0, rb.empty() ? 0 : rb[0]);
  return t;
}

}  // namespace

// Integer arithmetic gives the double quotient's value on every build (the 32-bit build works doubles out on the
// x87 unit, with extra precision): a percentage that is not whole truncates alike, and of the whole ones only 29,
// 57 and 58 come out of the double product just below the integer, so one less.
int32_t Percent(const Tally& t) {
  const int64_t larger = std::max(t.ink_a, t.ink_b);
  if (larger <= 0) return 0;
  const int64_t scaled = t.common * 100;
  const int64_t whole = scaled / larger;
  if (scaled % larger != 0) return int32_t(whole);
  return (whole == 29 || whole == 57 || whole == 58) ? int32_t(whole - 1) : int32_t(whole);
}

int32_t ScoreCode(std::span<const int32_t> code, std::span<const int32_t> entry) {
  return Percent(Overlay(CodedRows(code), EntryRows(entry)));
}

}  // namespace glyph_score

int32_t GlyphScore(const Image& glyph, Colour background, std::span<const int32_t> entry) {
  if (glyph.IsIndexed()) return 0;
  return glyph_score::ScoreCode(RunCodeOf(glyph, background), entry);
}

char TextRecog::RecogniseGlyph(const Image& glyph, Colour ink, Colour background, int32_t tolerance,
                               bool learn) const {
  if (glyph.IsIndexed()) return '.';
  const PreparedGlyphSection* section = PreparedSection(glyph_set_);
  if (!section) return '.';
  const std::vector<int32_t> code = RunCodeOf(glyph, background);
  return glyph_score::BestGlyph(*section, BitsOfCode(code), learn ? 100 : section->threshold,
                                [&]() -> const std::vector<int32_t>& { return code; });
}

}  // namespace corvo
