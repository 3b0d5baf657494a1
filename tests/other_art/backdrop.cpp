/*
 * Paints a rectangle in one flat colour or in a pattern mixed from two. The plain kind is a single
 * fill and returns early; the others work out a colour for each pixel and tame it last, since a
 * mix of two clear colours can still land near a kept one. One Dice fills the noise grid first and
 * then gives each noise pixel its grain, so the order of draws is part of the picture.
 */
#include "tests/other_art/backdrop.h"

#include <vector>

namespace corvo::other_art {
namespace {

// Smooth noise: random levels on a coarse grid, blended between grid points.
class ValueNoise {
 public:
  // The spare columns and rows keep the right and lower neighbours in range: w = 56 and cell = 28
  // give 4 columns, and x = 55 reads columns 1 and 2.
  ValueNoise(int32_t w, int32_t h, int32_t cell, Dice& dice) : cell_(cell), cols_(w / cell + 2), rows_(h / cell + 2) {
    levels_.resize(size_t(cols_) * size_t(rows_));
    for (int32_t& v : levels_) v = dice.Between(0, 256);
  }
  int32_t At(int32_t x, int32_t y) const {
    const int32_t gx = x / cell_, gy = y / cell_, fx = x % cell_ * 256 / cell_, fy = y % cell_ * 256 / cell_;
    const auto l = [&](int32_t cx, int32_t cy) { return levels_[size_t(cy) * size_t(cols_) + size_t(cx)]; };
    const int32_t top = l(gx, gy) * (256 - fx) + l(gx + 1, gy) * fx;
    const int32_t bottom = l(gx, gy + 1) * (256 - fx) + l(gx + 1, gy + 1) * fx;
    // The shift divides out both weights of 256, so the result stays within 0..256, the range Mix
    // takes.
    return (top * (256 - fy) + bottom * fy) >> 16;
  }

 private:
  int32_t cell_, cols_, rows_;
  std::vector<int32_t> levels_;
};

}  // namespace

void PaintBackdrop(Canvas& canvas, const Rect& area, Backdrop kind, Colour a, Colour b, uint64_t seed) {
  Dice dice(seed);
  const int32_t w = int32_t(area.Width()), h = int32_t(area.Height());
  if (kind == Backdrop::kPlain) {
    canvas.Fill(area, Tame(a));
    return;
  }
  const ValueNoise noise(w, h, 28, dice);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      Colour c = a;
      switch (kind) {
        case Backdrop::kNoise: c = Shade(Mix(a, b, noise.At(x, y)), dice.Between(-14, 14)); break;
        // The share of b grows along the diagonal from 0 to just under 256; the 64-bit product
        // keeps large windows from overflowing.
        case Backdrop::kGradient: c = Mix(a, b, int32_t(int64_t(x + y) * 256 / (w + h))); break;
        case Backdrop::kStripes: c = (x + y) % 26 < 9 ? b : Shade(a, (y / 40) % 2 ? 6 : -6); break;
        case Backdrop::kChecks:
          c = (x / 32 + y / 32) % 2 ? a : b;
          if (x % 32 == 0 || y % 32 == 0) c = Shade(c, 20);
          break;
        case Backdrop::kPlain: break;
      }
      canvas.Put(area.left + x, area.top + y, Tame(c));
    }
}

}  // namespace corvo::other_art
