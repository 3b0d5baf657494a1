#include "vision/page_phase.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "vision/area_resample.h"
#include "vision/template_search.h"

namespace corvo {
namespace {

constexpr int32_t kReach = 2;  // page pixels searched around the template's place

// The least summed difference of the template over the patch's positions.
int64_t LeastDifference(const Image& patch, const Image& templ) {
  int64_t least = std::numeric_limits<int64_t>::max();
  for (int32_t y = 0; y + templ.Height() <= patch.Height(); ++y)
    for (int32_t x = 0; x + templ.Width() <= patch.Width(); ++x)
      least = std::min(least, TemplateDifference(patch, templ, {x, y}));
  return least;
}

Rect Around(Point found, Point size) {
  return {found.x - kReach, found.y - kReach, found.x + size.x - 1 + kReach, found.y + size.y - 1 + kReach};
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

Rect PagePhaseFitArea(const PageScale& scale, Point found, Point size) {
  // Any phase moves the grid by less than one span: one more page pixel each side covers it.
  const Rect r = Around(found, size);
  return scale.ToScreen(Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
}

PageScale FitPagePhase(const Image& screen, Point screen_origin, const PageScale& scale, const Image& templ,
                       Point found) {
  if (scale.IsOne() || templ.Empty() || templ.IsIndexed() || screen.IsIndexed()) return scale;
  const Rect wanted = Around(found, {templ.Width(), templ.Height()});
  Image patch;
  auto difference = [&](const PageScale& candidate) {
    ResampleToPage(screen, screen_origin, candidate, Moved(wanted, scale, candidate), patch);
    return LeastDifference(patch, templ);
  };
  // The phase in use keeps its place unless another is better by a quarter.
  PageScale best = scale;
  int64_t least = difference(scale);
  const int64_t kept = least;
  const std::vector<int32_t> phases = ReachablePhases(scale);
  for (int32_t py : phases) {
    for (int32_t px : phases) {
      PageScale candidate = scale;
      candidate.SetPhase(px, py);
      if (candidate == scale) continue;
      const int64_t d = difference(candidate);
      if (d < least && d * 4 < kept * 3) {
        least = d;
        best = candidate;
      }
    }
  }
  return best;
}

}  // namespace corvo
