#pragma once
// The pixels of one rectangle of a picture, kept to tell whether a later
// picture holds the same there: a reader that finds them unchanged gives its
// last answer again instead of reading them anew.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo {

class RectPixels {
 public:
  // True when the last Take was of this rectangle and the picture holds the same 24-bit pixels in it.
  // A rectangle not wholly on a 24-bit picture is never the same.
  bool SameAs(const Image& picture, const Rect& r) const;
  // Keeps the rectangle's pixels; one not wholly on a 24-bit picture keeps nothing.
  void Take(const Image& picture, const Rect& r);
  void Forget() { kept_ = false; }

 private:
  static bool Fits(const Image& picture, const Rect& r);

  bool kept_ = false;
  Rect rect_;
  std::vector<uint8_t> bytes_;
};

}  // namespace corvo
