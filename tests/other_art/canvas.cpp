/*
 * Turns shapes, pictures and ink masks into single pixels of an image. Every drawing method ends
 * in Put, which adds the origin, drops what falls outside and writes the bytes, so no shape clips
 * for itself. Rectangles include their right and bottom edges. The colour helpers work on values
 * alone, and Canvas never calls Tame: callers tame the colours that must stay clear of the
 * readers' and pass the readers' own colours straight in.
 */
#include "tests/other_art/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace corvo::other_art {

// Each call moves the state on by one fixed step, so adding, dropping or reordering draws changes
// everything drawn later from the same Dice.
uint32_t Dice::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return uint32_t((z ^ (z >> 31)) >> 16);
}

Colour Mix(Colour a, Colour b, int32_t t) {
  // t must lie in 0..256 or the byte wraps. The division rounds down: 200 towards 24 at t = 110 is
  // (200 * 146 + 24 * 110) / 256 = 124.
  const auto ch = [t](int32_t x, int32_t y) { return uint8_t((x * (256 - t) + y * t) / 256); };
  return Rgb(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b)));
}

Colour Shade(Colour c, int32_t delta) {
  // Clamped before the cast: 250 + 20 gives 255, where a bare byte would wrap to 14.
  const auto ch = [delta](int32_t x) { return uint8_t(std::clamp(x + delta, 0, 255)); };
  return Rgb(ch(RedOf(c)), ch(GreenOf(c)), ch(BlueOf(c)));
}

int32_t Distance(Colour a, Colour b) {
  return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

Colour Tame(Colour c) {
  struct Kept {
    Colour colour;
    int32_t reach;
  };
  // Each reach is the reader's tolerance for that colour with room to spare.
  static constexpr Kept kKept[] = {
      {Rgb(255, 255, 255), 45}, {Rgb(51, 102, 255), 30}, {Rgb(0, 176, 4), 40},   {Rgb(223, 68, 71), 40},
      {Rgb(255, 150, 0), 50},   {Rgb(254, 226, 2), 50},  {Rgb(231, 195, 0), 45}, {Rgb(242, 225, 78), 45},
  };
  // Each pass pulls a colour that is too near part of the way to a dark violet, then tests it
  // again. White becomes (155, 154, 160) after one pull and is returned on the second pass. A
  // clear colour comes back unchanged, and the pass limit bounds the loop.
  for (int pass = 0; pass < 6; ++pass) {
    bool near = false;
    for (const Kept& k : kKept) near = near || Distance(c, k.colour) <= k.reach;
    if (!near) return c;
    c = Mix(c, Rgb(24, 20, 36), 110);
  }
  return c;
}

void Canvas::Put(int32_t x, int32_t y, Colour c) {
  const int32_t ix = x + origin_.x, iy = y + origin_.y;
  if (!image_.InBounds(ix, iy)) return;
  // Three bytes a pixel, blue first.
  uint8_t* p = image_.Row(iy) + size_t(ix) * 3;
  p[0] = BlueOf(c);
  p[1] = GreenOf(c);
  p[2] = RedOf(c);
}

Colour Canvas::At(int32_t x, int32_t y) const { return image_.GetPixel(x + origin_.x, y + origin_.y); }

// A rectangle whose right is left of its left, or bottom above its top, draws nothing; callers
// rely on this for empty spans.
void Canvas::Fill(const Rect& r, Colour c) {
  for (int32_t y = r.top; y <= r.bottom; ++y)
    for (int32_t x = r.left; x <= r.right; ++x) Put(x, y, c);
}

void Canvas::Frame(const Rect& r, int32_t thickness, Colour c) {
  for (int32_t k = 0; k < thickness; ++k) {
    const Rect e{r.left + k, r.top + k, r.right - k, r.bottom - k};
    Fill({e.left, e.top, e.right, e.top}, c);
    Fill({e.left, e.bottom, e.right, e.bottom}, c);
    Fill({e.left, e.top, e.left, e.bottom}, c);
    Fill({e.right, e.top, e.right, e.bottom}, c);
  }
}

void Canvas::Line(Point a, Point b, int32_t thickness, Colour c) {
  const int32_t dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  // One step per pixel along the longer direction leaves no holes. Equal end points give 0 steps,
  // so the division is skipped and a single dot is drawn.
  const int32_t steps = std::max(dx, dy);
  for (int32_t i = 0; i <= steps; ++i) {
    const int32_t x = steps ? a.x + (b.x - a.x) * i / steps : a.x;
    const int32_t y = steps ? a.y + (b.y - a.y) * i / steps : a.y;
    // Thickness grows across the line's main direction, so a diagonal stays one stroke.
    for (int32_t k = 0; k < thickness; ++k) dx >= dy ? Put(x, y + k, c) : Put(x + k, y, c);
  }
}

void Canvas::Disc(Point centre, int32_t radius, Colour c) {
  for (int32_t y = -radius; y <= radius; ++y)
    for (int32_t x = -radius; x <= radius; ++x)
      if (x * x + y * y <= radius * radius + radius) Put(centre.x + x, centre.y + y, c);
}

void Canvas::Ring(Point centre, int32_t radius, int32_t thickness, Colour c) {
  // The hole is exactly the pixels Disc would fill at the inner radius.
  const int32_t inner = radius - thickness;
  for (int32_t y = -radius; y <= radius; ++y)
    for (int32_t x = -radius; x <= radius; ++x) {
      const int32_t d = x * x + y * y;
      if (d <= radius * radius + radius && d > inner * inner + inner) Put(centre.x + x, centre.y + y, c);
    }
}

void Canvas::RoundBox(const Rect& r, int32_t radius, Colour fill, Colour edge) {
  // A negative height is raised to 0 before it becomes an unsigned size.
  RoundBoxRows(r, radius, std::vector<Colour>(size_t(std::max<int64_t>(r.Height(), 0)), fill), edge);
}

void Canvas::RoundBoxRows(const Rect& r, int32_t radius, const std::vector<Colour>& row_fill, Colour edge) {
  for (int32_t y = r.top; y <= r.bottom; ++y)
    for (int32_t x = r.left; x <= r.right; ++x) {
      // How far into a corner square the pixel lies, if it lies in one.
      const int32_t cx = x < r.left + radius ? r.left + radius - x : x > r.right - radius ? x - (r.right - radius) : 0;
      // Both offsets are 0 outside the corner bands, so only pixels in a corner square can be cut.
      // With radius 6, offsets (5, 5) give 50 > 36 and are cut, (4, 4) give 32 > 25 and are rim,
      // (3, 3) give 18 and are fill.
      const int32_t cy = y < r.top + radius ? r.top + radius - y : y > r.bottom - radius ? y - (r.bottom - radius) : 0;
      const int32_t d = cx * cx + cy * cy;
      if (d > radius * radius) continue;
      const bool rim =
          x == r.left || x == r.right || y == r.top || y == r.bottom || (cx && cy && d > (radius - 1) * (radius - 1));
      // row_fill needs an entry for every row of r.
      Put(x, y, rim ? edge : row_fill[size_t(y - r.top)]);
    }
}

void Canvas::Polygon(std::span<const Point> corners, Colour c) {
  if (corners.size() < 3) return;
  int32_t top = corners[0].y, bottom = corners[0].y;
  for (const Point& p : corners) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  for (int32_t y = top; y <= bottom; ++y) {
    std::vector<int32_t> xs;
    // Corners are whole numbers, so a scan line at half a pixel never passes through one and no
    // crossing counts twice.
    const double sy = y + 0.5;
    for (size_t i = 0; i < corners.size(); ++i) {
      const Point a = corners[i], b = corners[(i + 1) % corners.size()];
      // Also skips level edges, which would divide by zero below.
      if ((a.y <= sy) == (b.y <= sy)) continue;
      xs.push_back(int32_t(a.x + (sy - a.y) * (b.x - a.x) / double(b.y - a.y) + 0.5));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings pair up as entry and exit; the exit column itself is not drawn.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int32_t x = xs[i]; x < xs[i + 1]; ++x) Put(x, y, c);
  }
}

void Canvas::Paste(const Image& picture, Point at) {
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x) Put(at.x + x, at.y + y, picture.GetPixel(x, y));
}

void Canvas::Mask(const std::vector<uint8_t>& mask, int32_t w, Point at, Colour ink) {
  // An empty mask never reaches the division, so it may come with width 0.
  for (size_t i = 0; i < mask.size(); ++i)
    if (mask[i]) Put(at.x + int32_t(i % size_t(w)), at.y + int32_t(i / size_t(w)), ink);
}

}  // namespace corvo::other_art
