#include "vision/page_scale.h"

#include <utility>

#include <algorithm>
#include <climits>

#include "platform/int_math.h"

namespace corvo {
namespace {

int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

PageScale PageScale::ForDpi(int32_t dpi) {
  PageScale s;
  if (dpi > kBaseDpi && dpi <= kMaxDpi) s.dpi_ = dpi;
  return s;
}

void PageScale::SetPhase(int32_t x16, int32_t y16) {
  if (IsOne()) return;
  const int32_t n = PhaseCount();
  phase_x_ = int32_t(((int64_t(x16) % n) + n) % n);
  phase_y_ = int32_t(((int64_t(y16) % n) + n) % n);
}

Point PageScale::ToScreen(Point page) const {
  if (IsOne()) return page;
  // The middle of the span: its two edges summed, halved, in whole pixels.
  auto mid = [&](int32_t i, int32_t phase) {
    return Clamp32(FloorDiv(Edge(i, phase) + Edge(int64_t(i) + 1, phase), 2 * kUnitsPerPixel));
  };
  return {mid(page.x, phase_x_), mid(page.y, phase_y_)};
}

Rect PageScale::ToScreen(const Rect& page) const {
  if (IsOne()) return page;
  auto first = [&](int32_t i, int32_t phase) { return Clamp32(FloorDiv(Edge(i, phase), kUnitsPerPixel)); };
  // The last screen pixel that the span ending at this edge reaches into.
  auto last = [&](int32_t i, int32_t phase) {
    return Clamp32(FloorDiv(Edge(int64_t(i) + 1, phase) + kUnitsPerPixel - 1, kUnitsPerPixel) - 1);
  };
  return {first(page.left, phase_x_), first(page.top, phase_y_), last(page.right, phase_x_),
          last(page.bottom, phase_y_)};
}

Rect PageScale::ScreenInside(const Rect& page) const {
  if (IsOne()) return page;
  // A browser takes a click at a screen pixel's corner (Chromium) or its middle: a pixel that straddles two page
  // pixels may go to either.
  auto span = [&](int32_t low, int32_t high, int32_t phase) -> std::pair<int32_t, int32_t> {
    const int64_t start = Edge(low, phase), end = Edge(int64_t(high) + 1, phase);
    const int64_t first = CeilDiv(start, kUnitsPerPixel), last = FloorDiv(end, kUnitsPerPixel) - 1;
    if (first <= last) return {Clamp32(first), Clamp32(last)};
    // Screen pixel d's middle lies at (2d + 1) / 2 pixels: the first at or past the start, the last before the end.
    return {Clamp32(CeilDiv(start - kUnitsPerPixel / 2, kUnitsPerPixel)),
            Clamp32(CeilDiv(end - kUnitsPerPixel / 2, kUnitsPerPixel) - 1)};
  };
  const auto [left, right] = span(page.left, page.right, phase_x_);
  const auto [top, bottom] = span(page.top, page.bottom, phase_y_);
  return {left, top, right, bottom};
}

Point PageScale::ToPage(Point screen) const {
  if (IsOne()) return screen;
  auto page = [&](int32_t d, int32_t phase) {
    return Clamp32(FloorDiv(int64_t(d) * kUnitsPerPixel + kUnitsPerPixel / 2 - int64_t(phase) * kBaseDpi, Span()));
  };
  return {page(screen.x, phase_x_), page(screen.y, phase_y_)};
}

int32_t PageScale::Extent(int64_t screen_pixels, int32_t phase) const {
  if (IsOne()) return Clamp32(screen_pixels);
  if (screen_pixels <= 0) return 0;
  return Clamp32(std::max<int64_t>(0, FloorDiv(screen_pixels * kUnitsPerPixel - int64_t(phase) * kBaseDpi, Span())));
}

int32_t PageScale::ScreenLength(int32_t page_pixels) const {
  if (IsOne()) return page_pixels;
  return Clamp32(FloorDiv(int64_t(page_pixels) * dpi_ * 2 + kBaseDpi, 2 * kBaseDpi));
}

}  // namespace corvo
