/*
 * Prepares a template for searching by turning colour comparisons into bit tests. MakeColourPlan
 * numbers the template's distinct colours and lists its pixels as taps, each naming the plane and
 * bit of its colour. BuildColourPlanes widens those colours by the tolerance into boxes, and
 * BuildBoxPlanes marks for each image pixel the boxes it lies in. Planes and taps must come from
 * the same plan, as the colour's number ties them together. ChoosePivots stands apart and picks
 * two template pixels of contrasting colour.
 */
#include "vision/first_match_plan.h"

#include <algorithm>
#include <cstdlib>

#include "vision/near_pixel.h"

namespace corvo::first_match {
namespace {

TemplatePixel PixelOf(const Image& templ, int32_t x, int32_t y) {
  const uint8_t* p = templ.Row(y) + size_t(x) * 3;
  return {x, y, p[0], p[1], p[2]};
}

// The largest of the three channel differences, not their sum: (10, 20, 30) and (12, 15, 30) are 5
// apart.
int Distance(const TemplatePixel& a, const TemplatePixel& b) {
  return std::max(std::max(std::abs(a.blue - b.blue), std::abs(a.green - b.green)), std::abs(a.red - b.red));
}

}  // namespace

Pivots ChoosePivots(const Image& templ) {
  // Reads pixel (0, 0) unconditionally, so the template must not be empty.
  const TemplatePixel corner = PixelOf(templ, 0, 0);
  Pivots pv{corner, corner};
  // Starting below zero lets a distance of 0 count, so a template of one colour still gets its
  // second pixel as the second pivot. A single-pixel template keeps the corner for both. Ties go
  // to the earliest pixel.
  int best = -1;
  for (int32_t y = 0; y < templ.Height(); ++y) {
    const uint8_t* p = templ.Row(y);
    for (int32_t x = 0; x < templ.Width(); ++x, p += 3) {
      const TemplatePixel t{x, y, p[0], p[1], p[2]};
      if (const int d = Distance(t, corner); d > best) best = d, pv.first = t;
    }
  }
  best = -1;
  for (int32_t y = 0; y < templ.Height(); ++y) {
    const uint8_t* p = templ.Row(y);
    for (int32_t x = 0; x < templ.Width(); ++x, p += 3) {
      if (x == pv.first.x && y == pv.first.y) continue;
      const TemplatePixel t{x, y, p[0], p[1], p[2]};
      // The nearer of the two distances counts, so the second pivot differs from both. In greys,
      // with the corner 0 and the first pivot 200, a 100 scores 100 but a 190 only 10.
      if (const int d = std::min(Distance(t, corner), Distance(t, pv.first)); d > best) best = d, pv.second = t;
    }
  }
  return pv;
}

bool MakeColourPlan(const Image& templ, ColourPlan& plan) {
  plan = {};
  std::vector<int> index_of;  // per template pixel, raster order
  std::vector<int> uses;
  index_of.reserve(size_t(templ.Width()) * size_t(templ.Height()));
  int k = -1;
  for (int32_t y = 0; y < templ.Height(); ++y) {
    const uint8_t* p = templ.Row(y);
    for (int32_t x = 0; x < templ.Width(); ++x, p += 3) {
      const Colour c = Rgb(p[2], p[1], p[0]);
      // Neighbours mostly share a colour: the last one is tried first.
      if (k < 0 || plan.colours[size_t(k)] != c) {
        const auto it = std::find(plan.colours.begin(), plan.colours.end(), c);
        k = int(it - plan.colours.begin());
        if (it == plan.colours.end()) {
          // The plan is left with colours but no taps here, so it is of no use after false.
          if (int(plan.colours.size()) == kMaxPlaneColours) return false;
          plan.colours.push_back(c);
          uses.push_back(0);
        }
      }
      ++uses[size_t(k)];
      index_of.push_back(k);
    }
  }
  // Taps by rising use of their colour, raster order among equals: a stable sort by use, a few passes long.
  std::vector<int> counts = uses;
  std::sort(counts.begin(), counts.end());
  // Each distinct use count costs one pass over the template: uses of 5, 1 and 5 become 1 and 5,
  // so two passes.
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
  plan.taps.reserve(index_of.size());
  for (int count : counts)
    for (int32_t y = 0, n = 0; y < templ.Height(); ++y)
      for (int32_t x = 0; x < templ.Width(); ++x, ++n) {
        const int k = index_of[size_t(n)];
        // Colour 10 is tested in plane 1 with mask 4.
        if (uses[size_t(k)] == count) plan.taps.push_back({x, y, uint8_t(k / 8), uint8_t(1u << (k % 8))});
      }
  return true;
}

void BuildColourPlanes(const Image& image, const ColourPlan& plan, int32_t tolerance, std::vector<uint8_t>& planes) {
  std::vector<ColourBox> boxes;
  for (const Colour c : plan.colours) {
    ColourBox b;
    const int want[3] = {BlueOf(c), GreenOf(c), RedOf(c)};
    // NearChannel's range; a negative tolerance leaves it empty (lo above hi).
    for (int ch = 0; ch < 3; ++ch) {
      // Widened to 64 bits so that a very large tolerance cannot overflow. A channel of 250 with
      // tolerance 10 gives 240 to 255.
      b.lo[ch] = uint8_t(std::clamp<int64_t>(int64_t(want[ch]) - tolerance, 0, 255));
      b.hi[ch] = uint8_t(std::clamp<int64_t>(int64_t(want[ch]) + tolerance, 0, 255));
      if (tolerance < 0) b.lo[ch] = 255, b.hi[ch] = 0;
    }
    boxes.push_back(b);
  }
  BuildBoxPlanes(image, boxes, planes);
}

void BuildBoxPlanes(const Image& image, const std::vector<ColourBox>& boxes, std::vector<uint8_t>& planes) {
  // Eight boxes share a plane, rounded up: nine boxes take two planes.
  const int count = int(boxes.size() + 7) / 8;
  const size_t w = size_t(image.Width()), h = size_t(image.Height());
  planes.resize(size_t(count) * w * h);
  // Per plane and channel, the boxes each byte value lies in; a pixel's plane byte is their intersection.
  std::vector<uint8_t> near(size_t(count) * 3 * 256, 0);
  for (size_t k = 0; k < boxes.size(); ++k) {
    uint8_t* table = &near[(k / 8) * 3 * 256];
    for (int ch = 0; ch < 3; ++ch)
      for (int v = boxes[k].lo[ch]; v <= boxes[k].hi[ch]; ++v) table[ch * 256 + v] |= uint8_t(1u << (k % 8));
  }
  for (int p = 0; p < count; ++p) {
    const uint8_t* blue = &near[size_t(p) * 3 * 256];
    const uint8_t* green = blue + 256;
    const uint8_t* red = green + 256;
    uint8_t* out = &planes[size_t(p) * w * h];
    for (size_t y = 0; y < h; ++y) {
      const uint8_t* px = image.Row(int32_t(y));
      // A bit survives only where all three channels lie in that box: 011, 110 and 111 leave 010,
      // box 1 alone.
      for (size_t x = 0; x < w; ++x, px += 3) *out++ = uint8_t(blue[px[0]] & green[px[1]] & red[px[2]]);
    }
  }
}

}  // namespace corvo::first_match
