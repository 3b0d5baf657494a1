/*
 * Turns a glyph into run lengths row by row. Both overloads share one coder and differ only in the
 * test for a blank pixel: equality with the background colour, or a clear bit.
 */
#include "vision/run_code.h"

namespace corvo {
namespace {

// The one run-length coder: `blank_at(x, y)` says whether a pixel is blank.
template <class Blank>
std::vector<int32_t> RunCode(int32_t width, int32_t height, Blank blank_at) {
  std::vector<int32_t> code;
  for (int32_t y = 0; y < height; ++y) {
    // The run count goes in front of the runs but is known only after them, so its place is held
    // by a 0. A row of two ink pixels and one blank gives 3, 0, 2, 1.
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

}  // namespace

std::vector<int32_t> RunCodeOf(const Image& glyph, Colour background) {
  if (glyph.IsIndexed()) return {};
  const uint8_t back[3] = {BlueOf(background), GreenOf(background), RedOf(background)};
  return RunCode(glyph.Width(), glyph.Height(), [&](int32_t x, int32_t y) {
    const uint8_t* p = glyph.Row(y) + size_t(x) * 3;
    return p[0] == back[0] && p[1] == back[1] && p[2] == back[2];
  });
}

std::vector<int32_t> RunCodeOf(const GlyphBits& bits, int32_t width) {
  return RunCode(width, int32_t(bits.rows.size()),
                 [&](int32_t x, int32_t y) { return ((bits.rows[size_t(y)] >> x) & 1) == 0; });
}

}  // namespace corvo
