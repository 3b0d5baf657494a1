#pragma once
// A picture drawn larger than its pixels, as a browser draws a page bitmap on
// a scaled display: each device pixel takes its colour from the source around
// the point its centre maps to, the source's edge pixels repeating outward.
#include <cstdint>

#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo::gamesim {

enum class ScaleFilter : uint8_t {
  kSixteenths,  // bilinear with the weights cut to sixteenths, as the browser's software raster does
  kBilinear,    // bilinear with exact weights
  kMitchell,    // cubic (B = C = 1/3) over the 4 x 4 nearest source pixels
  kArea,        // the mean of the source area the device pixel covers
};
// What the simulated browser draws with: the one closest to the real browser's pictures.
inline constexpr ScaleFilter kBrowserFilter = ScaleFilter::kSixteenths;

// "sixteenths", "bilinear", "mitchell", "area"; false for any other name.
bool ParseScaleFilter(const char* name, ScaleFilter& filter);
const char* ScaleFilterName(ScaleFilter filter);

// An exact scale factor num / den, both positive.
struct ScaleRatio {
  int64_t num = 1;
  int64_t den = 1;
  bool IsOne() const { return num == den; }
  // A source length in device pixels, rounded to the nearest (halves up).
  int32_t Length(int32_t source) const { return int32_t((2 * int64_t(source) * num + den) / (2 * den)); }
};

// Draws `src` scaled by `ratio` into `dst` with its top-left corner at
// `origin`, changing only pixels inside `clip` and inside the scaled picture.
// As in the browser, the picture fills whole device pixels, Length(width) x
// Length(height), each axis stretched to its own length. 24-bit images only.
void DrawScaled(const Image& src, ScaleRatio ratio, ScaleFilter filter, Point origin, const Rect& clip, Image& dst);
// The whole picture scaled, Length(width) x Length(height).
Image Scaled(const Image& src, ScaleRatio ratio, ScaleFilter filter);

}  // namespace corvo::gamesim
