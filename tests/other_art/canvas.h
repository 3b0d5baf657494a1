#pragma once
// Drawing on an Image in a frame of its own: the page is drawn in page pixels
// and lands wherever the window puts it. Nothing here knows about the game.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo::other_art {

// A generator of our own (splitmix64), so a seed draws the same picture on every build.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed) {}
  uint32_t Next();
  // lo..hi, both included.
  int32_t Between(int32_t lo, int32_t hi) { return lo + int32_t(Next() % uint32_t(hi - lo + 1)); }

 private:
  uint64_t state_;
};

// t of 256 parts of b, the rest a.
Colour Mix(Colour a, Colour b, int32_t t);
// Every channel moved by delta, kept within 0..255.
Colour Shade(Colour c, int32_t delta);
// The largest difference of one channel.
int32_t Distance(Colour a, Colour b);

// Colours the game's readers look for, and how close a free colour may come to them: white ink, the
// lit blue, the reels' symbol colours, the yellow and orange of the button edges and bars.
Colour Tame(Colour c);

class Canvas {
 public:
  // Draws on `image` with (0, 0) at `origin`; pixels outside the image are dropped.
  Canvas(Image& image, Point origin) : image_(image), origin_(origin) {}

  void Put(int32_t x, int32_t y, Colour c);
  Colour At(int32_t x, int32_t y) const;
  void Fill(const Rect& r, Colour c);
  // A frame of `thickness` pixels just inside r.
  void Frame(const Rect& r, int32_t thickness, Colour c);
  void Line(Point a, Point b, int32_t thickness, Colour c);
  void Disc(Point centre, int32_t radius, Colour c);
  void Ring(Point centre, int32_t radius, int32_t thickness, Colour c);
  // A box with its corners cut round; the edge is one pixel, drawn only when it differs from the fill.
  void RoundBox(const Rect& r, int32_t radius, Colour fill, Colour edge);
  // The same with a fill colour per row, top row first.
  void RoundBoxRows(const Rect& r, int32_t radius, const std::vector<Colour>& row_fill, Colour edge);
  // A filled polygon (even-odd rule, pixel centres).
  void Polygon(std::span<const Point> corners, Colour c);
  // The picture exactly as it is, its top-left pixel at `at`.
  void Paste(const Image& picture, Point at);
  // Ink where `mask` (width w, row by row) is set.
  void Mask(const std::vector<uint8_t>& mask, int32_t w, Point at, Colour ink);

  Point Origin() const { return origin_; }

 private:
  Image& image_;
  Point origin_;
};

}  // namespace corvo::other_art
