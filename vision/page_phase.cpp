#include "vision/page_phase.h"

#include "vision/area_resample.h"

namespace corvo {
namespace {

constexpr int32_t kPhaseStride = 4;  // sixteenths of a screen pixel between phases tried

// Summed squares of the steps between neighbours, across (`dx`) or down.
int64_t Steepness(const Image& patch, bool across) {
  int64_t sum = 0;
  const int32_t w = patch.Width() - (across ? 1 : 0);
  const int32_t h = patch.Height() - (across ? 0 : 1);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* p = patch.Row(y);
    const uint8_t* q = across ? p + 3 : patch.Row(y + 1);
    for (int32_t i = 0; i < w * 3; ++i) {
      const int64_t d = int64_t(p[i]) - q[i];
      sum += d * d;
    }
  }
  return sum;
}

// The page rectangle under a candidate grid that covers the same screen pixels as
// `page` under `scale`: moved by the whole page pixels nearest the change of phase.
Rect Moved(const Rect& page, const PageScale& scale, const PageScale& candidate) {
  auto shift = [&](int64_t from, int64_t to) {
    const int64_t d = from - to;
    const int64_t span = scale.Span();
    return int32_t((d >= 0 ? d + span / 2 : d - span / 2) / span);
  };
  const int32_t dx = shift(scale.EdgeX(0), candidate.EdgeX(0));
  const int32_t dy = shift(scale.EdgeY(0), candidate.EdgeY(0));
  return {page.left + dx, page.top + dy, page.right + dx, page.bottom + dy};
}

}  // namespace

Rect PagePhaseFitArea(const PageScale& scale, const Rect& page) {
  // Any phase moves the grid by less than one span: one more page pixel each side covers it.
  return scale.ToScreen(Rect{page.left - 1, page.top - 1, page.right + 1, page.bottom + 1});
}

PageScale FitPagePhase(const Image& screen, Point screen_origin, const PageScale& scale, const Rect& page) {
  if (scale.IsOne() || screen.IsIndexed() || page.left > page.right || page.top > page.bottom) return scale;
  const int32_t n = scale.PhaseCount();
  // The two phases are independent: each axis's steps depend on its own alone.
  int32_t best_x = scale.PhaseX(), best_y = scale.PhaseY();
  int64_t steepest_x = -1, steepest_y = -1;
  Image patch;
  for (int32_t d = 0; d < n; d += kPhaseStride) {
    PageScale candidate = scale;
    candidate.SetPhase(scale.PhaseX() + d, scale.PhaseY() + d);
    ResampleToPage(screen, screen_origin, candidate, Moved(page, scale, candidate), patch);
    const int64_t across = Steepness(patch, true);
    const int64_t down = Steepness(patch, false);
    if (across > steepest_x) steepest_x = across, best_x = candidate.PhaseX();
    if (down > steepest_y) steepest_y = down, best_y = candidate.PhaseY();
  }
  PageScale fitted = scale;
  fitted.SetPhase(best_x, best_y);
  return fitted;
}

}  // namespace corvo
