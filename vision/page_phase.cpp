#include "vision/page_phase.h"

#include <algorithm>
#include <vector>

#include "vision/page_unscale.h"

namespace corvo {
namespace {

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

PageScale FitPagePhase(const Image& screen, Point screen_origin, const PageScale& scale) {
  if (scale.IsOne() || screen.IsIndexed() || screen.Width() < 2 || screen.Height() < 2) return scale;
  // Each axis on its own: along a row the screen is the enlargement of some page row whatever the other
  // axis's phase. Of equal misfits the phase in use stays.
  PageScale best = scale;
  for (bool across : {true, false}) {
    double least = EnlargingMisfit(screen, screen_origin, best, across);
    const PageScale start = best;
    for (int32_t phase : ReachablePhases(scale)) {
      PageScale candidate = start;
      candidate.SetPhase(across ? phase : start.PhaseX(), across ? start.PhaseY() : phase);
      if (candidate == start) continue;
      const double misfit = EnlargingMisfit(screen, screen_origin, candidate, across);
      if (misfit < least) least = misfit, best = candidate;
    }
  }
  return best;
}

}  // namespace corvo
