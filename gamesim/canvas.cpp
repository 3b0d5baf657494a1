/*
 * Draws shapes and ink masks straight into an image's three-byte pixels, stored blue, green, red.
 * Rectangles include their right and bottom edges. Row-based shapes go through Fill, which clips
 * each rectangle once, while discs, polygons and masks go through Set, which tests each pixel, so
 * shapes may hang over the picture's edge. Drawing on an indexed image does nothing.
 */
#include "gamesim/canvas.h"

#include <algorithm>
#include <cmath>

namespace corvo::gamesim {
namespace {

uint8_t Clamp8(int32_t v) { return uint8_t(std::clamp(v, 0, 255)); }

Colour RowColour(Colour top, Colour bottom, int32_t row, int32_t rows) {
  // A single row takes the top colour, which also keeps the division below from dividing by zero.
  if (rows <= 1) return top;
  const auto lerp = [&](int32_t a, int32_t b) {
    // Rounded to nearest so both ends come out exactly.
    const int32_t num = (b - a) * row * 2 + (rows - 1) * (b >= a ? 1 : -1);
    // Division truncates towards zero, so the half step added above carries the sign of the
    // change: over 5 rows, row 1 of 0 to 10 gives 24 / 8 = 3, and of 10 to 0 gives 10 - 3 = 7.
    return Clamp8(a + num / (2 * (rows - 1)));
  };
  return Rgb(lerp(RedOf(top), RedOf(bottom)), lerp(GreenOf(top), GreenOf(bottom)), lerp(BlueOf(top), BlueOf(bottom)));
}

// Horizontal inset of a rounded rectangle's edge at a row.
int32_t CornerInset(int32_t row, int32_t rows, int32_t radius) {
  // Counting from the nearer edge makes the top and bottom corners mirror each other.
  const int32_t from_edge = std::min(row, rows - 1 - row);
  if (from_edge >= radius) return 0;
  // The circle is measured at the row's middle: with radius 8, row 0 has dy 7.5 and dx about 2.78,
  // so the inset is 5.
  const double dy = radius - from_edge - 0.5;
  const double dx = std::sqrt(std::max(0.0, double(radius) * radius - dy * dy));
  return int32_t(std::lround(radius - dx));
}

}  // namespace

// The weight t runs from 0, all a, to 256, all b; values outside are clamped.
Colour Mix(Colour a, Colour b, int32_t t) {
  t = std::clamp(t, 0, 256);
  const auto m = [t](int32_t x, int32_t y) { return Clamp8(x + ((y - x) * t) / 256); };
  return Rgb(m(RedOf(a), RedOf(b)), m(GreenOf(a), GreenOf(b)), m(BlueOf(a), BlueOf(b)));
}

// A factor of 256 keeps the colour and larger ones brighten it until a channel stops at 255: at
// 512, 100 becomes 200 and 200 becomes 255.
Colour Scale(Colour c, int32_t factor) {
  return Rgb(Clamp8(RedOf(c) * factor / 256), Clamp8(GreenOf(c) * factor / 256), Clamp8(BlueOf(c) * factor / 256));
}

void Canvas::Set(int32_t x, int32_t y, Colour c) {
  if (!image_.InBounds(x, y) || image_.IsIndexed()) return;
  uint8_t* p = image_.Row(y) + size_t(x) * 3;
  p[0] = BlueOf(c);
  p[1] = GreenOf(c);
  p[2] = RedOf(c);
}

Colour Canvas::Get(int32_t x, int32_t y) const { return image_.GetPixel(x, y); }

bool Canvas::Clip(const Rect& r, Rect& out) const {
  if (image_.Empty() || image_.IsIndexed()) return false;
  out = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, image_.Width() - 1),
         std::min(r.bottom, image_.Height() - 1)};
  // Both edges are inclusive, so equal ones still leave one pixel. When nothing overlaps, out has
  // been written but is no usable rectangle, so callers must test the result first.
  return out.left <= out.right && out.top <= out.bottom;
}

void Canvas::Fill(const Rect& r, Colour c) {
  Rect clip;
  if (!Clip(r, clip)) return;
  const uint8_t b = BlueOf(c), g = GreenOf(c), red = RedOf(c);
  for (int32_t y = clip.top; y <= clip.bottom; ++y) {
    uint8_t* p = image_.Row(y) + size_t(clip.left) * 3;
    for (int32_t x = clip.left; x <= clip.right; ++x, p += 3) {
      p[0] = b;
      p[1] = g;
      p[2] = red;
    }
  }
}

void Canvas::VerticalGradient(const Rect& r, Colour top, Colour bottom) {
  const int32_t rows = int32_t(r.Height());
  // Colours are picked from the unclipped rectangle, so a partly hidden gradient keeps the same
  // colour on each row that shows.
  for (int32_t y = r.top; y <= r.bottom; ++y) Fill({r.left, y, r.right, y}, RowColour(top, bottom, y - r.top, rows));
}

void Canvas::Frame(const Rect& r, Colour c) {
  Fill({r.left, r.top, r.right, r.top}, c);
  Fill({r.left, r.bottom, r.right, r.bottom}, c);
  Fill({r.left, r.top, r.left, r.bottom}, c);
  Fill({r.right, r.top, r.right, r.bottom}, c);
}

void Canvas::RoundRect(const Rect& r, int32_t radius, Colour top, Colour bottom) {
  const int32_t rows = int32_t(r.Height());
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    const int32_t inset = CornerInset(y - r.top, rows, radius);
    Fill({r.left + inset, y, r.right - inset, y}, RowColour(top, bottom, y - r.top, rows));
  }
}

void Canvas::RoundFrame(const Rect& r, int32_t radius, int32_t thickness, Colour c) {
  const int32_t rows = int32_t(r.Height());
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    const int32_t row = y - r.top;
    const int32_t inset = CornerInset(row, rows, radius);
    // Rows in the top or bottom band are filled right across; the others get only a left and a
    // right piece, leaving the interior as it was.
    const bool band = row < thickness || rows - 1 - row < thickness;
    if (band) {
      Fill({r.left + inset, y, r.right - inset, y}, c);
      continue;
    }
    const Rect inner{r.left + thickness, r.top + thickness, r.right - thickness, r.bottom - thickness};
    // The inner curve has the outer radius less the thickness, so radius 7 with thickness 2 gives
    // 5. The pieces below stop one pixel short of the inner shape.
    const int32_t inner_inset = CornerInset(y - inner.top, int32_t(inner.Height()), std::max(0, radius - thickness));
    Fill({r.left + inset, y, inner.left + inner_inset - 1, y}, c);
    Fill({inner.right - inner_inset + 1, y, r.right - inset, y}, c);
  }
}

// The extra radius / 2 fattens the outline: with radius 2 the limit is 5 rather than 4, so the
// point (1, 2) is drawn and the disc doesn't end in single-pixel tips.
void Canvas::Disc(int32_t cx, int32_t cy, int32_t radius, Colour c) {
  for (int32_t dy = -radius; dy <= radius; ++dy)
    for (int32_t dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius + radius / 2) Set(cx + dx, cy + dy, c);
}

// Even-odd fill: each pixel row is sampled at its middle, and the sorted edge crossings are filled
// in pairs.
void Canvas::Polygon(const std::vector<std::pair<double, double>>& points, Colour c) {
  if (points.size() < 3) return;
  double min_y = points[0].second, max_y = points[0].second;
  for (const auto& p : points) {
    min_y = std::min(min_y, p.second);
    max_y = std::max(max_y, p.second);
  }
  for (int32_t y = int32_t(std::floor(min_y)); y <= int32_t(std::ceil(max_y)); ++y) {
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < points.size(); ++i) {
      const auto& a = points[i];
      const auto& b = points[(i + 1) % points.size()];
      // An end exactly on the sample line counts with the smaller y values, so a corner the
      // outline passes through is crossed once and crossings stay paired. Horizontal edges are
      // skipped too, which avoids a zero divisor below.
      if ((a.second <= sy) == (b.second <= sy)) continue;
      xs.push_back(a.first + (sy - a.second) * (b.first - a.first) / (b.second - a.second));
    }
    std::sort(xs.begin(), xs.end());
    // A pixel is filled when its centre lies within the span: crossings at 2.0 and 5.0 fill x = 2,
    // 3 and 4.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int32_t x = int32_t(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) Set(x, y, c);
  }
}

void Canvas::Darken(const Rect& r, int32_t factor) {
  Rect clip;
  if (!Clip(r, clip)) return;
  factor = std::clamp(factor, 0, 256);
  for (int32_t y = clip.top; y <= clip.bottom; ++y) {
    uint8_t* p = image_.Row(y) + size_t(clip.left) * 3;
    // All three channels scale alike, so the row is walked as plain bytes; 256 changes nothing and
    // 0 gives black.
    for (int32_t n = (clip.right - clip.left + 1) * 3; n > 0; --n, ++p) *p = uint8_t(*p * factor / 256);
  }
}

void Canvas::DrawMask(const InkMask& mask, int32_t x, int32_t y, Colour ink) { DrawMask(mask, x, y, ink, ink); }

void Canvas::DrawMask(const InkMask& mask, int32_t x, int32_t y, Colour ink, Colour outline) {
  for (int32_t j = 0; j < mask.height; ++j)
    for (int32_t i = 0; i < mask.width; ++i) {
      const uint8_t v = mask.At(i, j);
      // Mask value 0 leaves the picture as it is, 1 takes the outline colour and anything else the
      // ink.
      if (v != 0) Set(x + i, y + j, v == 1 ? outline : ink);
    }
}

void Canvas::DrawMaskGradient(const InkMask& mask, int32_t x, int32_t y, Colour top, Colour bottom, Colour outline) {
  for (int32_t j = 0; j < mask.height; ++j) {
    // The gradient spans the mask's full height, blank rows included; the outline keeps one flat
    // colour.
    const Colour ink = RowColour(top, bottom, j, mask.height);
    for (int32_t i = 0; i < mask.width; ++i) {
      const uint8_t v = mask.At(i, j);
      if (v != 0) Set(x + i, y + j, v == 1 ? outline : ink);
    }
  }
}

}  // namespace corvo::gamesim
