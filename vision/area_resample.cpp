#include "vision/area_resample.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/int_math.h"

namespace corvo {
namespace {

struct Tap {
  int32_t index;    // screen column or row, counted in `screen`
  uint32_t weight;  // its overlap with the span, in 1/1536 of a pixel
};

// The taps of page pixels first .. first + count - 1 along one axis, `starts[i]`
// the first tap of pixel i (one more entry closes the list). Taps that fall
// outside the screen copy's `extent` are dropped: they read as black.
void AxisTaps(int64_t first_edge, int64_t span, int32_t count, int32_t origin, int32_t extent,
              std::vector<Tap>& taps, std::vector<int32_t>& starts) {
  constexpr int64_t u = PageScale::kUnitsPerPixel;
  taps.clear();
  starts.assign(size_t(count) + 1, 0);
  for (int32_t i = 0; i < count; ++i) {
    starts[size_t(i)] = int32_t(taps.size());
    const int64_t lo = first_edge + int64_t(i) * span;
    const int64_t hi = lo + span;
    for (int64_t k = FloorDiv(lo, u); k * u < hi; ++k) {
      const int64_t overlap = std::min(hi, (k + 1) * u) - std::max(lo, k * u);
      const int64_t index = k - origin;
      if (overlap > 0 && index >= 0 && index < extent) taps.push_back({int32_t(index), uint32_t(overlap)});
    }
  }
  starts[size_t(count)] = int32_t(taps.size());
}

}  // namespace

void ResampleToPage(const Image& screen, Point screen_origin, const PageScale& scale, const Rect& page, Image& out) {
  if (page.left > page.right || page.top > page.bottom || page.Width() > Image::kMaxSide ||
      page.Height() > Image::kMaxSide || screen.IsIndexed()) {
    out.Reset(0, 0, 0);
    return;
  }
  const int32_t w = int32_t(page.Width());
  const int32_t h = int32_t(page.Height());
  if (scale.IsOne()) {
    screen.CropInto({int32_t(int64_t(page.left) - screen_origin.x), int32_t(int64_t(page.top) - screen_origin.y),
                     int32_t(int64_t(page.right) - screen_origin.x), int32_t(int64_t(page.bottom) - screen_origin.y)},
                    out);
    return;
  }
  out.Reset(w, h);
  if (out.Empty() || screen.Empty()) return;

  const int64_t span = scale.Span();
  std::vector<Tap> xt, yt;
  std::vector<int32_t> xs, ys;
  AxisTaps(scale.EdgeX(page.left), span, w, screen_origin.x, screen.Width(), xt, xs);
  AxisTaps(scale.EdgeY(page.top), span, h, screen_origin.y, screen.Height(), yt, ys);

  // Rows averaged across, three sums a page pixel; each screen row is needed by
  // at most two page rows in turn, so a few are kept around.
  const size_t kept = size_t(span / PageScale::kUnitsPerPixel) + 3;
  std::vector<std::vector<uint32_t>> across(kept, std::vector<uint32_t>(size_t(w) * 3));
  std::vector<int32_t> held(kept, -1);
  auto row_across = [&](int32_t m) -> const std::vector<uint32_t>& {
    const size_t slot = size_t(m) % kept;
    std::vector<uint32_t>& sums = across[slot];
    if (held[slot] == m) return sums;
    held[slot] = m;
    const uint8_t* src = screen.Row(m);
    for (int32_t i = 0; i < w; ++i) {
      uint32_t b = 0, g = 0, r = 0;
      for (int32_t t = xs[size_t(i)]; t < xs[size_t(i) + 1]; ++t) {
        const uint8_t* p = src + size_t(xt[size_t(t)].index) * 3;
        const uint32_t wt = xt[size_t(t)].weight;
        b += p[0] * wt;
        g += p[1] * wt;
        r += p[2] * wt;
      }
      sums[size_t(i) * 3] = b;
      sums[size_t(i) * 3 + 1] = g;
      sums[size_t(i) * 3 + 2] = r;
    }
    return sums;
  };

  // Each sum's rounded quotient by span^2 without a division per channel, which cost more than all the rest:
  // a double's estimate, within one of the true quotient, then put right against the exact product.
  const uint64_t whole = uint64_t(span) * uint64_t(span);
  const double per_whole = 1.0 / double(whole);
  std::vector<uint64_t> acc(size_t(w) * 3);
  for (int32_t j = 0; j < h; ++j) {
    std::fill(acc.begin(), acc.end(), whole / 2);
    for (int32_t t = ys[size_t(j)]; t < ys[size_t(j) + 1]; ++t) {
      const std::vector<uint32_t>& sums = row_across(yt[size_t(t)].index);
      const uint64_t wt = yt[size_t(t)].weight;
      for (size_t c = 0; c < acc.size(); ++c) acc[c] += wt * sums[c];
    }
    uint8_t* dst = out.Row(j);
    for (size_t c = 0; c < acc.size(); ++c) {
      uint64_t q = uint64_t(double(acc[c]) * per_whole);
      if (q * whole > acc[c]) --q;
      else if ((q + 1) * whole <= acc[c]) ++q;
      dst[c] = uint8_t(q);
    }
  }
}

}  // namespace corvo
