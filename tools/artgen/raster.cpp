/*
 * Draws by asking functions about points: a Shape tells whether a point is inside and a Paint
 * gives its colour. Both hold copies of their parameters, so they can be combined and outlive the
 * call that made them. Canvas::Fill turns the covered share of each pixel into alpha and lays the
 * paint over what is already there, so later fills hide earlier ones. Rounding to bytes waits
 * until ToImage.
 */
#include "tools/artgen/raster.h"

#include <algorithm>
#include <cmath>

namespace corvo {

Rgba Mix(const Rgba& from, const Rgba& to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rgba WithAlpha(Rgba c, double alpha) {
  c.a = alpha;
  return c;
}

Rgba Over(const Rgba& top, const Rgba& below) {
  const double a = top.a + below.a * (1.0 - top.a);
  // Colours are not premultiplied, so the sums are divided by the resulting alpha; two fully clear
  // colours must leave here, before 0 / 0.
  if (a <= 0.0) return {0, 0, 0, 0};
  const double wb = below.a * (1.0 - top.a);
  return {(top.r * top.a + below.r * wb) / a, (top.g * top.a + below.g * wb) / a, (top.b * top.a + below.b * wb) / a,
          a};
}

Shape RoundRect(double x0, double y0, double x1, double y1, double radius) {
  return [=](double x, double y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // The nearest point of the rectangle through the corner centres. In a box 0..10 with radius 4,
    // (0, 0) goes to (4, 4), and 32 > 16 puts it outside. The radius must not exceed half the
    // shorter side, or the clamp bounds cross.
    const double qx = std::clamp(x, x0 + radius, x1 - radius);
    const double qy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - qx) * (x - qx) + (y - qy) * (y - qy) <= radius * radius;
  };
}

Shape Ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
}

Shape Polygon(std::vector<Vec2> points) {
  return [pts = std::move(points)](double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2& a = pts[i];
      const Vec2& b = pts[j];
      // Flips for each edge crossed to the right of the point. Level edges fail the first test, so
      // the division is never by zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}

Shape Minus(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

Shape Intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

Paint Solid(Rgba c) {
  return [c](double, double) { return c; };
}

Paint VerticalGradient(double y0, double y1, Rgba top, Rgba bottom) {
  // y0 and y1 must differ.
  return [=](double, double y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0, 1.0)); };
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

void Canvas::Fill(PixelBox box, const Shape& shape, const Paint& paint, int samples) {
  // At and Set do not check their range, so the box is clipped first; one wholly outside draws
  // nothing.
  box.x0 = std::max(box.x0, 0);
  box.y0 = std::max(box.y0, 0);
  box.x1 = std::min(box.x1, width_);
  box.y1 = std::min(box.y1, height_);
  const int n = std::max(samples, 1);
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      // A pixel whose corners and centre agree lies wholly in or out: the shapes drawn have no parts thinner
      // than a pixel, and this spares the full sampling away from the edges.
      const bool centre = shape(x + 0.5, y + 0.5);
      int hits = 0;
      if (shape(x, y) == centre && shape(x + 1, y) == centre && shape(x, y + 1) == centre &&
          shape(x + 1, y + 1) == centre) {
        hits = centre ? n * n : 0;
      } else {
        for (int sy = 0; sy < n; ++sy) {
          for (int sx = 0; sx < n; ++sx) hits += shape(x + (sx + 0.5) / n, y + (sy + 0.5) / n) ? 1 : 0;
        }
      }
      if (hits == 0) continue;
      // The paints are smooth across a pixel, so one value at its centre serves all its samples.
      Rgba src = paint(x + 0.5, y + 0.5);
      // With 6 x 6 samples, 18 hits halve the alpha.
      src.a *= double(hits) / double(n * n);
      Set(x, y, Over(src, At(x, y)));
    }
  }
}

namespace {
// Clamping first keeps the rounded value within a byte.
uint8_t Channel(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 255.0))); }
}  // namespace

Image Canvas::ToImage() const {
  Image image(width_, height_, 24);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgba c = At(x, y);
      image.SetPixel(x, y, Rgb(Channel(c.r), Channel(c.g), Channel(c.b)));
    }
  }
  return image;
}

}  // namespace corvo
