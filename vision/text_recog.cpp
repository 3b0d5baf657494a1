#include "vision/text_recog.h"

#include <algorithm>
#include <cstdio>

#include "platform/debug_log.h"
#include "platform/module_path.h"
#include "vision/binarise.h"
#include "vision/bit_count.h"
#include "vision/bmp.h"
#include "vision/fingerprint.h"
#include "vision/glyph_bits.h"
#include "vision/glyph_table.h"
#include "vision/ink_rows.h"
#include "vision/template_search.h"

namespace corvo {
namespace {

bool IsBackground(const uint8_t* p, const uint8_t back[3]) {
  return p[0] == back[0] && p[1] == back[1] && p[2] == back[2];
}

// A run code: per row its run count, then the runs, blank first. A row that
// starts with ink begins with a blank run of length 0, so the ink runs are
// always the odd ones. `blank(x, y)` says whether a pixel is blank.
template <class Blank>
std::vector<int32_t> RunCode(int32_t width, int32_t height, Blank blank_at) {
  std::vector<int32_t> code;
  for (int32_t y = 0; y < height; ++y) {
    const size_t count_at = code.size();
    code.push_back(0);
    bool blank = true;
    int32_t run = 0;
    for (int32_t x = 0; x < width; ++x) {
      if (blank_at(x, y) != blank) {
        code.push_back(run);
        blank = !blank;
        run = 0;
      }
      ++run;
    }
    code.push_back(run);
    code[count_at] = int32_t(code.size() - count_at - 1);
  }
  return code;
}

// The run code of a captured glyph, pixels of the background colour blank. Empty for indexed glyphs.
std::vector<int32_t> CodeRows(const Image& glyph, Colour background) {
  if (glyph.IsIndexed()) return {};
  const uint8_t back[3] = {BlueOf(background), GreenOf(background), RedOf(background)};
  return RunCode(glyph.Width(), glyph.Height(),
                 [&](int32_t x, int32_t y) { return IsBackground(glyph.Row(y) + size_t(x) * 3, back); });
}

// Rows of a table entry: positive runs ended by 0, the last row followed by
// the (negative) character code.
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

// Rows of a captured glyph's run code.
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

struct Tally {
  int64_t common = 0;
  int64_t ink_a = 0;
  int64_t ink_b = 0;
};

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

// The score is the double quotient common / larger times 100, truncated.
// Integer arithmetic gives that value on every build (the 32-bit build works
// doubles out on the x87 unit, with extra precision): a percentage that is not
// whole truncates alike, and of the whole ones only 29, 57 and 58 come out of
// the double product just below the integer, so one less.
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

int32_t GlyphScore(const Image& glyph, Colour background, std::span<const int32_t> entry) {
  if (glyph.IsIndexed()) return 0;
  return ScoreCode(CodeRows(glyph, background), entry);
}

std::string LearningFilePrefix(std::string_view module_path) {
  const size_t r = module_path.rfind('R');
  std::string prefix(r == std::string_view::npos ? std::string_view() : module_path.substr(0, r));
  return prefix + "unknown\\" + "new_lett_";
}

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
  int64_t x = std::max<int64_t>(x0, 0);
  // A glyph cut by the start column is passed over.
  while (x < width && ColumnHasInk(bitmap, x, height, ink)) ++x;
  if (x >= width) return -1;
  while (x < width && !ColumnHasInk(bitmap, x, height, ink)) ++x;
  if (x >= width) return -1;
  return int32_t(x - 1);
}

int32_t TextRecog::FindGlyphEnd(const Image& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                int32_t x0, Colour ink) {
  const int64_t width = ScanWidth(bitmap, left, right), height = ScanHeight(bitmap, top, bottom);
  if (height <= 0) return -1;
  for (int64_t x = std::max<int64_t>(x0, 0); x < width; ++x)
    if (!ColumnHasInk(bitmap, x, height, ink)) return int32_t(x);
  return -1;
}

namespace {

// A captured glyph's run code from its bit form, as CodeRows gives it for the picture.
std::vector<int32_t> CodeOfBits(const GlyphBits& bits, int32_t width) {
  return RunCode(width, int32_t(bits.rows.size()),
                 [&](int32_t x, int32_t y) { return ((bits.rows[size_t(y)] >> x) & 1) == 0; });
}

// The best entry at or above the threshold, the first in table order among equal scores. `code` is the glyph's
// run code, made on demand for entries (or glyphs) too wide for bits.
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

}  // namespace

char TextRecog::RecogniseGlyph(const Image& glyph, Colour ink, Colour background, int32_t tolerance,
                               bool learn) const {
  if (glyph.IsIndexed()) return '.';
  const PreparedGlyphSection* section = PreparedSection(glyph_set_);
  if (!section) return '.';
  const std::vector<int32_t> code = CodeRows(glyph, background);
  return BestGlyph(*section, BitsOfCode(code), learn ? 100 : section->threshold,
                   [&]() -> const std::vector<int32_t>& { return code; });
}

void TextRecog::LearnGlyph(const Image& glyph, Colour ink, Colour background, int32_t tolerance,
                           const std::string& prefix) {
  ++learned_.LearnedCount;
  const std::string path = prefix + std::to_string(learned_.LearnedCount) + ".bmp";
  uint32_t fingerprint = 0;
  BitmapFingerprint(glyph, fingerprint);
  auto& seen = learned_.LearnedFingerprints;
  if (std::find(seen.begin(), seen.end(), fingerprint) != seen.end()) {
    --learned_.LearnedCount;
    return;
  }
  seen.push_back(fingerprint);
  SaveBitmapFile(glyph, path);  // a folder that is missing just skips the file

  // The glyph in the table's entry format, with -1 for the character to fill in.
  std::string code = ",";
  if (!glyph.IsIndexed()) {
    const uint8_t back[3] = {BlueOf(background), GreenOf(background), RedOf(background)};
    for (int32_t y = 0; y < glyph.Height(); ++y) {
      const uint8_t* p = glyph.Row(y);
      int32_t run = 0;
      bool blank = glyph.Width() > 0 && IsBackground(p, back);
      for (int32_t x = 0; x < glyph.Width(); ++x, p += 3) {
        if (IsBackground(p, back) != blank) {
          code += std::to_string(run) + ",";
          blank = !blank;
          run = 0;
        }
        ++run;
      }
      if (run > 0) code += std::to_string(run) + ",";
      code += y + 1 < glyph.Height() ? "0," : "0,-1";
    }
  }
  DebugLog("case 0x%x: return 'new lett %d' ; %s", unsigned(fingerprint), int(learned_.LearnedCount), code.c_str());
}

std::string TextRecog::ReadText(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour ink,
                                Colour background, bool learn, int32_t tolerance, int32_t step, bool trim) {
  const PreparedGlyphSection* section = PreparedSection(glyph_set_);
  InkRows bits;
  if (learn || ink == background || window_ == capture_.desktop().DesktopWindow() ||
      !InkRowsOf(capture_.PassImage(), capture_.InPassImage(Rect{left, top, right, bottom}), ink,
                 tolerance, bits)) {
    return ReadTextPlain(left, top, right, bottom, ink, background, learn, tolerance, step, trim);
  }
  // As the plain read, column by column, on the bits: a column has ink when any of its rows has.
  std::string text;
  const int32_t width = bits.width, height = int32_t(bits.rows.size());
  const uint64_t columns = bits.Columns();
  auto inked = [&](int64_t x) { return ((columns >> x) & 1) != 0; };
  int64_t x = 0;
  while (x < width) {
    // Glyph start: past a glyph cut by this column, then the blank column left of the next ink.
    int64_t s = std::max<int64_t>(x, 0);
    while (s < width && inked(s)) ++s;
    while (s < width && !inked(s)) ++s;
    if (s >= width) break;
    const int32_t a = int32_t(s - 1);
    int64_t e = a + 1;
    while (e < width && inked(e)) ++e;
    if (e >= width) break;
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
    const int32_t glyph_width = int32_t(e) - a + 1;
    const uint64_t keep = glyph_width >= 64 ? ~uint64_t(0) : (uint64_t(1) << glyph_width) - 1;
    for (int32_t y = y1; y <= y2; ++y) {
      const uint64_t row = (bits.rows[size_t(y)] >> a) & keep;
      glyph.rows.push_back(row);
      glyph.ink += PopCount64(row);
    }
    text += section ? BestGlyph(*section, glyph, section->threshold, [&] { return CodeOfBits(glyph, glyph_width); })
                    : '.';
    x = std::max<int64_t>(e + step - 1, int64_t(a) + 1);
  }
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
  const int32_t width = bitmap.Width(), height = bitmap.Height();
  int64_t x = 0;
  while (x < width) {
    const int32_t a = FindGlyphStart(bitmap, left, top, right, bottom, int32_t(x), ink);
    if (a < 0) break;
    const int32_t e = FindGlyphEnd(bitmap, left, top, right, bottom, a + 1, ink);
    if (e < 0) break;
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
    // Continue from the column that ended the glyph (step 1); never back to or before this glyph's start.
    x = std::max<int64_t>(int64_t(e) + step - 1, int64_t(a) + 1);
  }
  return text;
}

}  // namespace corvo
