#pragma once
// The preparation the vector searches share, kept free of vector code: which
// template pixels to test first, and the colour planes of the fuzzy search.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/colour.h"
#include "vision/image.h"

namespace corvo::first_match {

struct TemplatePixel {
  int32_t x = 0;
  int32_t y = 0;
  uint8_t blue = 0, green = 0, red = 0;
};

// The exact search tests these two first at every position: the pixel whose
// colour lies farthest from the top-left one's (a template's border colour
// fills flat backgrounds), then the one farthest from both.
struct Pivots {
  TemplatePixel first;
  TemplatePixel second;
};
Pivots ChoosePivots(const Image& templ);

// The fuzzy search works on bit planes of the image: bit c of a plane byte is
// set where NearPixel holds for the image pixel and the template's colour c.
// Eight colours share a plane; templates with more colours than this go the plain way.
constexpr int kMaxPlaneColours = 32;

struct ColourPlan {
  std::vector<Colour> colours;
  // One tap per template pixel, the rarest colours first so that a wrong position gathers misses soonest.
  struct Tap {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t plane = 0;
    uint8_t bit = 0;  // 1 << (colour index % 8)
  };
  std::vector<Tap> taps;
  int Planes() const { return int(colours.size() + 7) / 8; }
};
// False when the template has more than kMaxPlaneColours colours.
bool MakeColourPlan(const Image& templ, ColourPlan& plan);

// Planes() planes of width x height bytes each, rows top first, one after the other.
void BuildColourPlanes(const Image& image, const ColourPlan& plan, int32_t tolerance, std::vector<uint8_t>& planes);

// A range of each channel, blue, green, red, inclusive: colour c within tolerance t is the box c - t .. c + t.
struct ColourBox {
  uint8_t lo[3] = {0, 0, 0};
  uint8_t hi[3] = {0, 0, 0};
  friend bool operator==(const ColourBox&, const ColourBox&) = default;
};
// The same planes for boxes in place of colours: bit k % 8 of plane k / 8 set where each channel lies in box k's.
void BuildBoxPlanes(const Image& image, const std::vector<ColourBox>& boxes, std::vector<uint8_t>& planes);

}  // namespace corvo::first_match
