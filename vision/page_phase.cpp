#include "vision/page_phase.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "vision/area_resample.h"
#include "vision/template_search.h"

namespace corvo {
namespace {

// The squared differences of neighbouring page pixels along one axis, summed: an edge smeared over two page
// pixels gives two steps of half its height, half the square of the one sharp step.
int64_t Sharpness(const Image& page, bool across) {
  int64_t sum = 0;
  for (int32_t y = 0; y + (across ? 0 : 1) < page.Height(); ++y) {
    const uint8_t* a = page.Row(y);
    const uint8_t* b = across ? a + 3 : page.Row(y + 1);
    const int32_t bytes = (page.Width() - (across ? 1 : 0)) * 3;
    for (int32_t i = 0; i < bytes; ++i) {
      const int32_t d = int32_t(a[i]) - b[i];
      sum += d * d;
    }
  }
  return sum;
}

// The phases, in sixteenths, that a page put at whole screen pixels can have:
// where each whole pixel falls within one span, to the sixteenth.
std::vector<int32_t> ReachablePhases(const PageScale& scale) {
  std::vector<int32_t> phases;
  const int64_t span = scale.Span();
  for (int64_t k = 0; k < 64; ++k) {
    const int64_t units = (k * PageScale::kUnitsPerPixel) % span;
    const int32_t sixteenths = int32_t((units + PageScale::kBaseDpi / 2) / PageScale::kBaseDpi) % scale.PhaseCount();
    bool seen = false;
    for (int32_t p : phases) seen = seen || p == sixteenths;
    if (!seen) phases.push_back(sixteenths);
  }
  return phases;
}

}  // namespace

Rect PagePhaseFitArea(const PageScale& scale, const Rect& page) {
  // Any phase moves the grid by less than one span: one more page pixel each side covers it.
  return scale.ToScreen(Rect{page.left - 1, page.top - 1, page.right + 1, page.bottom + 1});
}

PageScale FitPagePhase(const Image& screen, Point screen_origin, const PageScale& scale, const Rect& page) {
  if (scale.IsOne() || screen.IsIndexed() || page.Width() < 2 || page.Height() < 2) return scale;
  Image patch;
  // Across first, then down on the phase found across; of equal sharpness the phase in use stays.
  PageScale best = scale;
  for (bool across : {true, false}) {
    ResampleToPage(screen, screen_origin, best, page, patch);
    int64_t sharpest = Sharpness(patch, across);
    const PageScale start = best;
    for (int32_t phase : ReachablePhases(scale)) {
      PageScale candidate = start;
      candidate.SetPhase(across ? phase : start.PhaseX(), across ? start.PhaseY() : phase);
      if (candidate == start) continue;
      ResampleToPage(screen, screen_origin, candidate, page, patch);
      const int64_t sharpness = Sharpness(patch, across);
      if (sharpness > sharpest) sharpest = sharpness, best = candidate;
    }
  }
  return best;
}

}  // namespace corvo
