#pragma once
// Drawing on a 24-bit page image: clipped fills, gradients, rounded shapes
// and two-colour masks. No anti-aliasing: every pixel gets exactly the colour
// asked for, so the colours the reader looks for stay exact.
#include <cstdint>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo::gamesim {

// A two-colour picture: 0 blank, anything else ink (outlined masks use 1 for
// the outline and 2 for the ink).
struct InkMask {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bits;

  InkMask() = default;
  InkMask(int32_t w, int32_t h) : width(w), height(h), bits(size_t(w > 0 && h > 0 ? w * h : 0), 0) {}
  uint8_t At(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? bits[size_t(y) * size_t(width) + size_t(x)] : 0;
  }
  void Set(int32_t x, int32_t y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < width && y < height) bits[size_t(y) * size_t(width) + size_t(x)] = v;
  }
};

// Channel-wise blend: t = 0 gives a, t = 256 gives b.
Colour Mix(Colour a, Colour b, int32_t t);
// Each channel scaled by factor / 256 and clamped.
Colour Scale(Colour c, int32_t factor);

class Canvas {
 public:
  explicit Canvas(Image& image) : image_(image) {}

  int32_t Width() const { return image_.Width(); }
  int32_t Height() const { return image_.Height(); }
  void Set(int32_t x, int32_t y, Colour c);
  Colour Get(int32_t x, int32_t y) const;

  void Fill(const Rect& r, Colour c);
  // One colour per row, from top to bottom inclusive.
  void VerticalGradient(const Rect& r, Colour top, Colour bottom);
  void Frame(const Rect& r, Colour c);
  // Filled rectangle with corners of the given radius, one colour per row.
  void RoundRect(const Rect& r, int32_t radius, Colour top, Colour bottom);
  // Outline ring of `thickness` pixels just inside the rounded rectangle.
  void RoundFrame(const Rect& r, int32_t radius, int32_t thickness, Colour c);
  void Disc(int32_t cx, int32_t cy, int32_t radius, Colour c);
  // Filled polygon (even-odd rule) with vertices in pixel units.
  void Polygon(const std::vector<std::pair<double, double>>& points, Colour c);
  // Every pixel of the rectangle scaled toward black by factor / 256 (0..256).
  void Darken(const Rect& r, int32_t factor);
  // Ink pixels of the mask at (x, y) in one colour; with two colours, mask
  // value 1 takes `outline` and higher values `ink`.
  void DrawMask(const InkMask& mask, int32_t x, int32_t y, Colour ink);
  void DrawMask(const InkMask& mask, int32_t x, int32_t y, Colour ink, Colour outline);
  // Ink coloured row by row from `top` to `bottom` (outline kept flat).
  void DrawMaskGradient(const InkMask& mask, int32_t x, int32_t y, Colour top, Colour bottom, Colour outline);

  Image& Target() { return image_; }

 private:
  // The part of r inside a 24-bit image; false when nothing is.
  bool Clip(const Rect& r, Rect& out) const;

  Image& image_;
};

}  // namespace corvo::gamesim
