#pragma once
// Which display scaling a screenshot was taken at, told by the picture alone: a
// browser's enlargement of a page is made of blends of page pixels that only the
// scaling it was made at undoes. On the right one the blends are explained to the
// browser's rounding; on any other, and on a picture that was never enlarged,
// edges are missed by levels.
#include <cstdint>
#include <vector>

#include "vision/image.h"

namespace corvo {

struct ScaleFit {
  int32_t dpi = 96;
  // What enlarging at the scaling leaves unexplained, as a share of the edges of
  // the picture's busiest parts: squared differences against squared steps between
  // neighbours. Only the parts some scaling explains count, unless none does: a
  // part drawn at the screen's own pixels, as a browser draws its chrome, tells
  // nothing of the page's scaling. 0 at 96; 1 for a picture without an edge or
  // without a part of 8 x 8 pixels, which nothing explains.
  double misfit = 0;
};

// A scaling explains a picture when it leaves less than this share unexplained.
// On the browser's own screenshots the right scaling leaves under 1/2000, its
// rounding; a picture drawn at 100 % leaves over 1/25 at every scaling.
inline constexpr double kExplainedMisfit = 1.0 / 200;

// Each of `dpis` above 96 fitted to the most detailed parts of `screen`.
std::vector<ScaleFit> FitScales(const Image& screen, const std::vector<int32_t>& dpis);

// The scalings to read `screen` at, best first: the one that explains it best
// when one does, else 96; then the rest by how well they explain it.
std::vector<int32_t> ScalesByFit(const std::vector<ScaleFit>& fits);

}  // namespace corvo
