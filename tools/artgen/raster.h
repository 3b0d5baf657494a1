#pragma once
// A small floating-point RGBA canvas for drawing the program's own pictures: shapes are inside-tests in pixel
// coordinates (pixel (x, y) covers [x, x+1) x [y, y+1)), painted with coverage from supersampling.
#include <cstdint>
#include <functional>
#include <vector>

#include "vision/image.h"

namespace corvo {

// Channels 0..255, alpha 0..1, not premultiplied.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba Hex(uint32_t rgb, double alpha = 1.0) {
  return {double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF), alpha};
}
Rgba Mix(const Rgba& from, const Rgba& to, double t);
Rgba WithAlpha(Rgba c, double alpha);

using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Rgba(double x, double y)>;

// Pixels [x0, x1) x [y0, y1).
struct PixelBox {
  int x0, y0, x1, y1;
};

Shape RoundRect(double x0, double y0, double x1, double y1, double radius);
Shape Ellipse(double cx, double cy, double rx, double ry);
struct Vec2 {
  double x, y;
};
// Even-odd rule: meant for convex and other simple outlines.
Shape Polygon(std::vector<Vec2> points);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);

Paint Solid(Rgba c);
// Linear from colour top at y0 to colour bottom at y1, held beyond both.
Paint VerticalGradient(double y0, double y1, Rgba top, Rgba bottom);

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba At(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
  void Set(int x, int y, Rgba c) { pixels_[size_t(y) * size_t(width_) + size_t(x)] = c; }

  // Composites paint over the pixels of box that shape covers, each weighted by the share of its samples x
  // samples points inside; the box is clipped to the canvas.
  void Fill(PixelBox box, const Shape& shape, const Paint& paint, int samples = 6);
  void Fill(PixelBox box, const Shape& shape, Rgba colour, int samples = 6) { Fill(box, shape, Solid(colour), samples); }

  // 24 bits; colours rounded, alpha dropped (the pictures that become bitmaps are opaque).
  Image ToImage() const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

Rgba Over(const Rgba& top, const Rgba& below);

}  // namespace corvo
