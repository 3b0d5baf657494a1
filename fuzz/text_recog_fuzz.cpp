// Any small window picture and any rectangle, colours, tolerance and step: a
// defined read, and the read from ink bits gives what the plain read gives.
// Glyphs of the built-in table are stamped in as well as loose ink, so reads
// get as far as recognising. The glyph scorer gets table entries and entries
// made up from the input.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <span>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "tests/support/fake_desktop.h"
#include "vision/glyph_table.h"
#include "vision/text_recog.h"

namespace {

using corvo::Colour;
using corvo::Image;
using corvo::fuzz::FuzzInput;

constexpr corvo::WindowId kGame = 100;

struct Table {
  std::vector<int32_t> set_ids;
  std::vector<std::span<const int32_t>> entries;
};

const Table& TheTable() {
  static const Table table = [] {
    Table t;
    const std::span<const int32_t> all = corvo::GlyphTable();
    for (size_t p = 0; p + 3 <= all.size();) {
      size_t end = p + 3;
      while (end < all.size() && all[end] != corvo::kGlyphSectionEnd) ++end;
      t.set_ids.push_back(all[p]);
      std::span<const int32_t> rest = all.subspan(p + 3, end - (p + 3)), entry;
      while (corvo::NextGlyphEntry(rest, entry)) t.entries.push_back(entry);
      p = end + 1;
    }
    return t;
  }();
  return table;
}

// Draws a table entry: rows of run lengths, blank first, each row ended by 0.
void Stamp(Image& img, std::span<const int32_t> entry, int32_t x0, int32_t y0, Colour ink) {
  int32_t x = x0, y = y0;
  bool inked = false;
  for (size_t i = 0; i + 1 < entry.size(); ++i) {
    if (entry[i] == 0) {
      x = x0, ++y, inked = false;
      continue;
    }
    for (int32_t n = 0; n < entry[i] && n < 256; ++n, ++x)
      if (inked && img.InBounds(x, y)) img.SetPixel(x, y, ink);
    inked = !inked;
  }
}

// Colours near `c`: the fast read compares with a tolerance.
Colour Near(Colour c, uint8_t shift) {
  const auto move = [shift](uint8_t v, int k) { return uint8_t(v ^ ((shift >> k) & 7)); };
  return corvo::Rgb(move(corvo::RedOf(c), 0), move(corvo::GreenOf(c), 2), move(corvo::BlueOf(c), 4));
}

// base + delta, held within 32 bits as a coordinate must be.
int32_t Beside(int32_t base, int32_t delta) {
  return int32_t(std::clamp<int64_t>(int64_t(base) + delta, INT32_MIN, INT32_MAX));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static corvo::testing::FakeDesktop desktop;
  static corvo::ScreenCapture capture(desktop);
  static corvo::TextRecog reader(capture);
  const Table& table = TheTable();
  FuzzInput in(data, size);

  const int32_t w = in.Range(1, 96), h = in.Range(1, 48);
  const Colour ink = in.AnyColour(), background = in.AnyColour();
  Image window(w, h);
  window.Fill(background);
  for (int n = in.Range(0, 6); n > 0 && !table.entries.empty(); --n) {
    const auto& entry = table.entries[size_t(in.Range(0, int32_t(table.entries.size()) - 1))];
    Stamp(window, entry, in.Range(-4, w), in.Range(-4, h), Near(ink, in.Byte()));
  }
  for (int n = in.Range(0, 24); n > 0; --n)
    window.SetPixel(in.Range(0, w - 1), in.Range(0, h - 1), Near(ink, in.Byte()));
  capture.SetWindowImage(window);
  const int32_t set = in.Flag() && !table.set_ids.empty()
                          ? table.set_ids[size_t(in.Range(0, int32_t(table.set_ids.size()) - 1))]
                          : int32_t(in.Long());
  reader.Setup(kGame, in.Range(-50, 50), in.Range(-50, 50), set);

  for (int reads = in.Range(1, 4); reads > 0; --reads) {
    const int32_t left = in.Wide(-20, w + 20), top = in.Wide(-20, h + 20);
    const int32_t right = in.Flag() ? in.Wide(-20, w + 20) : Beside(left, in.Range(-3, 70));
    const int32_t bottom = in.Flag() ? in.Wide(-20, h + 20) : Beside(top, in.Range(-3, 40));
    const Colour read_ink = in.Flag() ? ink : in.AnyColour();
    const Colour read_background = in.Range(0, 7) == 0 ? read_ink : background;
    const int32_t tolerance = in.Wide(0, 60), step = in.Range(-2, 4);
    const bool trim = in.Flag();
    // A read costs in proportion to its rectangle's area and no reader asks for a large one: those far
    // outside the picture are kept small rather than left out.
    const int64_t area = (int64_t(right) - left + 1) * (int64_t(bottom) - top + 1);
    if (right >= left && bottom >= top && area > (int64_t(1) << 20)) continue;
    const std::string fast =
        reader.ReadText(left, top, right, bottom, read_ink, read_background, false, tolerance, step, trim);
    const std::string plain =
        reader.ReadTextPlain(left, top, right, bottom, read_ink, read_background, false, tolerance, step, trim);
    FUZZ_CHECK(fast == plain);
    (void)corvo::TextRecog::TextToNumber(fast);
  }

  // The scorer on the picture against a table entry and against one made up.
  if (!table.entries.empty()) {
    const auto& entry = table.entries[size_t(in.Range(0, int32_t(table.entries.size()) - 1))];
    const int32_t score = corvo::GlyphScore(window, background, entry);
    FUZZ_CHECK(score >= 0 && score <= 100);
  }
  std::vector<int32_t> made_up;
  for (int n = in.Range(0, 40); n > 0; --n)
    made_up.push_back(in.Range(0, 9) == 0 ? int32_t(in.Long() & 0x7fffffff) : in.Range(0, 30));
  made_up.push_back(-in.Range(1, 255));
  const int32_t score = corvo::GlyphScore(window, background, made_up);
  FUZZ_CHECK(score >= 0 && score <= 100);
  (void)reader.RecogniseGlyph(window, ink, background, 0, false);
  return 0;
}
