// Reading: a rectangle cut into glyphs at blank columns, each glyph scored
// against the set set up. The read on ink bits and the plain read on a copied
// two-colour picture cut glyphs by the one rule below.
#include <algorithm>

#include "platform/module_path.h"
#include "vision/binarise.h"
#include "vision/bit_count.h"
#include "vision/glyph_bits.h"
#include "vision/ink_rows.h"
#include "vision/run_code.h"
#include "vision/template_search.h"
#include "vision/text_recog.h"
#include "vision/text_recog_score.h"

namespace corvo {
namespace {

// Glyph cutting on any column test `inked(x)` over columns [0, width).
// Start: from x0 pass over inked columns (a glyph cut by the start column),
// then the blank column just left of the next inked one; -1 when the last
// column is passed first.
template <class Inked>
int64_t GlyphStart(int64_t width, int64_t x0, Inked inked) {
  int64_t x = std::max<int64_t>(x0, 0);
  while (x < width && inked(x)) ++x;
  while (x < width && !inked(x)) ++x;
  return x < width ? x - 1 : -1;
}

// End: the first blank column from x0; -1 when there is none.
template <class Inked>
int64_t GlyphEnd(int64_t width, int64_t x0, Inked inked) {
  for (int64_t x = std::max<int64_t>(x0, 0); x < width; ++x)
    if (!inked(x)) return x;
  return -1;
}

// Every glyph left to right as `glyph(start, end)`, its ink in the columns between. The next glyph is sought
// from `step` columns past the end (step 1: the end column itself), never back to or before this glyph's start.
// A glyph that reaches the last column ends the read.
template <class Inked, class Glyph>
void CutGlyphs(int64_t width, int32_t step, Inked inked, Glyph glyph) {
  int64_t x = 0;
  while (x < width) {
    const int64_t a = GlyphStart(width, x, inked);
    if (a < 0) break;
    const int64_t e = GlyphEnd(width, a + 1, inked);
    if (e < 0) break;
    glyph(int32_t(a), int32_t(e));
    x = std::max<int64_t>(e + step - 1, a + 1);
  }
}

// Columns and rows the scans may look at: the rectangle's size, cut to the bitmap's.
int64_t ScanWidth(const Image& bitmap, int32_t left, int32_t right) {
  return std::min<int64_t>(int64_t(right) - left + 1, bitmap.Width());
}
int64_t ScanHeight(const Image& bitmap, int32_t top, int32_t bottom) {
  return std::min<int64_t>(int64_t(bottom) - top + 1, bitmap.Height());
}

bool ColumnHasInk(const Image& bitmap, int64_t x, int64_t height, Colour ink) {
  for (int64_t y = 0; y < height; ++y)
    if (bitmap.GetPixel(int32_t(x), int32_t(y)) == ink) return true;
  return false;
}

}  // namespace

void TextRecog::Setup(WindowId window, int32_t anchor_x, int32_t anchor_y, int32_t glyph_set) {
  window_ = window;
  anchor_x_ = anchor_x;
  anchor_y_ = anchor_y;
  glyph_set_ = glyph_set;
}

int32_t TextRecog::TextToNumber(std::string_view text) {
  uint32_t value = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') value = value * 10u + uint32_t(c - '0');
  if (!text.empty() && text[0] == '-') value = 0u - value;
  return int32_t(value);
}

int32_t TextRecog::FindGlyphStart(const Image& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  int32_t x0, Colour ink) {
  const int64_t width = ScanWidth(bitmap, left, right), height = ScanHeight(bitmap, top, bottom);
  if (width <= 0 || height <= 0) return -1;
  return int32_t(GlyphStart(width, x0, [&](int64_t x) { return ColumnHasInk(bitmap, x, height, ink); }));
}

int32_t TextRecog::FindGlyphEnd(const Image& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                int32_t x0, Colour ink) {
  const int64_t width = ScanWidth(bitmap, left, right), height = ScanHeight(bitmap, top, bottom);
  if (height <= 0) return -1;
  return int32_t(GlyphEnd(width, x0, [&](int64_t x) { return ColumnHasInk(bitmap, x, height, ink); }));
}

bool TextRecog::InkIn(const Rect& r, Colour ink, int32_t tolerance, InkRows& out) const {
  return window_ != capture_.desktop().DesktopWindow() &&
         InkRowsOf(capture_.PassImage(), capture_.InPassImage(r), ink, tolerance, out);
}

std::string TextRecog::ReadText(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour ink,
                                Colour background, bool learn, int32_t tolerance, int32_t step, bool trim) {
  InkRows bits;
  if (learn || ink == background || !InkIn(Rect{left, top, right, bottom}, ink, tolerance, bits))
    return ReadTextPlain(left, top, right, bottom, ink, background, learn, tolerance, step, trim);
  return ReadInk(bits, step, trim);
}

std::string TextRecog::ReadInk(const InkRows& bits, int32_t step, bool trim) {
  const PreparedGlyphSection* section = PreparedSection(glyph_set_);
  ++bit_reads_;
  // As the plain read, column by column, on the bits: a column has ink when any of its rows has.
  std::string text;
  const int32_t height = int32_t(bits.rows.size());
  const uint64_t columns = bits.Columns();
  CutGlyphs(bits.width, step, [&](int64_t x) { return ((columns >> x) & 1) != 0; }, [&](int32_t a, int32_t e) {
    int32_t y1 = 0, y2 = height - 1;
    if (trim) {
      // Ink rows among columns a .. e - 1, the last row not searched.
      const uint64_t span = ((e - a >= 64) ? ~uint64_t(0) : ((uint64_t(1) << (e - a)) - 1)) << a;
      int32_t first = -1, last = -1;
      for (int32_t y = 0; y < height - 1; ++y)
        if (bits.rows[size_t(y)] & span) {
          if (first < 0) first = y;
          last = y;
        }
      if (first >= 0) y1 = first, y2 = last;
    }
    GlyphBits glyph;
    glyph.fits = true;
    const int32_t glyph_width = e - a + 1;
    const uint64_t keep = glyph_width >= 64 ? ~uint64_t(0) : (uint64_t(1) << glyph_width) - 1;
    for (int32_t y = y1; y <= y2; ++y) {
      const uint64_t row = (bits.rows[size_t(y)] >> a) & keep;
      glyph.rows.push_back(row);
      glyph.ink += PopCount64(row);
    }
    text += section ? glyph_score::BestGlyph(*section, glyph, section->threshold,
                                             [&] { return RunCodeOf(glyph, glyph_width); })
                    : '.';
  });
  return text;
}

std::string TextRecog::ReadTextPlain(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour ink,
                                     Colour background, bool learn, int32_t tolerance, int32_t step, bool trim) {
  const Image capture = capture_.CaptureRegion(window_, Rect{left, top, right, bottom});
  Image bitmap;
  Binarise(capture, ink, background, bitmap, tolerance);
  std::string text;
  if (bitmap.Empty()) return text;
  const std::string prefix = learn ? LearningFilePrefix(module_path_.empty() ? ModuleFileName() : module_path_) : "";
  // The column scans of FindGlyphStart and FindGlyphEnd.
  const int64_t scan_height = ScanHeight(bitmap, top, bottom);
  const int32_t height = bitmap.Height();
  auto inked = [&](int64_t x) { return ColumnHasInk(bitmap, x, scan_height, ink); };
  CutGlyphs(ScanWidth(bitmap, left, right), step, inked, [&](int32_t a, int32_t e) {
    int32_t y1 = 0, y2 = height - 1;
    if (trim) {
      // The last row is not searched; with no ink row found the glyph keeps its full height.
      Point first{-1, -1}, last{-1, -1};
      if (FindColourPoint(bitmap, ink, first, a, 0, e, height - 1, 1, 0, false, 0) &&
          FindColourPoint(bitmap, ink, last, a, 0, e, height - 1, 1, 1, false, 0) && first.y >= 0 &&
          last.y >= first.y) {
        y1 = first.y;
        y2 = last.y;
      }
    }
    const Image glyph = bitmap.Crop(Rect{a, y1, e, y2});
    const char c = RecogniseGlyph(glyph, ink, background, tolerance, learn);
    if (c == '.' && learn) LearnGlyph(glyph, ink, background, tolerance, prefix);
    text += c;
  });
  return text;
}

}  // namespace corvo
