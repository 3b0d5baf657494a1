#include "vision/page_unscale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/int_math.h"

namespace corvo {
namespace {

// Page pixels solved together along each axis, at most.
constexpr int32_t kUnscaleTile = 512;

// One screen pixel along an axis: w0 of page pixel `page` and w1 of the next
// (counted from the axis's first unknown; w1 is 0 where there is no next).
struct Blend {
  int32_t screen;  // in the copy
  int32_t page;
  int32_t next;
  float w0;
  float w1;
};

// The page pixels solved for along one axis, the screen pixels that show them,
// and the normal equations' factors: pivots and multipliers of the tridiagonal
// system, off[k] joining unknowns k and k + 1.
struct Axis {
  int32_t first = 0;  // window page index of unknown 0
  int32_t count = 0;
  std::vector<Blend> blends;
  std::vector<float> off, mul, inv_pivot;
  // The same weights by unknown: those of unknown k are taps[tap_start[k] .. tap_start[k + 1]).
  struct Tap {
    int32_t screen;
    float weight;
  };
  std::vector<Tap> taps;
  std::vector<uint32_t> tap_start;

  void Factor() {
    // Blends run in screen order, their unknowns with them: each unknown's taps are the blends that name it.
    tap_start.assign(size_t(count) + 1, 0);
    taps.clear();
    size_t from = 0;
    for (int32_t k = 0; k < count; ++k) {
      tap_start[size_t(k)] = uint32_t(taps.size());
      while (from < blends.size() && blends[from].page < k && blends[from].next < k) ++from;
      for (size_t j = from; j < blends.size() && blends[j].page <= k; ++j) {
        if (blends[j].page == k) taps.push_back({blends[j].screen, blends[j].w0});
        else if (blends[j].next == k && blends[j].w1 != 0.0f) taps.push_back({blends[j].screen, blends[j].w1});
      }
    }
    tap_start[size_t(count)] = uint32_t(taps.size());
    std::vector<float> diag(size_t(count), 0.0f);
    off.assign(size_t(count), 0.0f);
    for (const Blend& b : blends) {
      diag[size_t(b.page)] += b.w0 * b.w0;
      if (b.w1 != 0.0f) {
        diag[size_t(b.next)] += b.w1 * b.w1;
        off[size_t(b.page)] += b.w0 * b.w1;
      }
    }
    // A page pixel at the very end that no screen pixel leans on is joined to nothing: it comes back black. Any
    // other stays as the screen has it, though the last screen pixel shows it by a sixteenth.
    for (float& d : diag)
      if (d == 0.0f) d = 1.0f;
    mul.assign(size_t(count), 0.0f);
    inv_pivot.assign(size_t(count), 0.0f);
    float pivot = diag[0];
    inv_pivot[0] = 1.0f / pivot;
    for (int32_t k = 1; k < count; ++k) {
      mul[size_t(k)] = off[size_t(k - 1)] * inv_pivot[size_t(k - 1)];
      pivot = diag[size_t(k)] - mul[size_t(k)] * off[size_t(k - 1)];
      inv_pivot[size_t(k)] = 1.0f / pivot;
    }
  }

  // Solves in place for `lanes` interleaved values per unknown (`v` holds the
  // right-hand sides, `count` * `stride` floats, lanes at the start of each).
  void Solve(float* v, size_t stride, size_t lanes) const {
    for (int32_t k = 1; k < count; ++k) {
      const float m = mul[size_t(k)];
      float* row = v + size_t(k) * stride;
      const float* before = row - stride;
      for (size_t c = 0; c < lanes; ++c) row[c] -= m * before[c];
    }
    float* last = v + size_t(count - 1) * stride;
    for (size_t c = 0; c < lanes; ++c) last[c] *= inv_pivot[size_t(count - 1)];
    for (int32_t k = count - 2; k >= 0; --k) {
      const float o = off[size_t(k)], ip = inv_pivot[size_t(k)];
      float* row = v + size_t(k) * stride;
      const float* after = row + stride;
      for (size_t c = 0; c < lanes; ++c) row[c] = (row[c] - o * after[c]) * ip;
    }
  }
};

// Where the middle of screen pixel `d` (window coordinates) falls between page
// pixel middles, in sixteenths, as the browser's fixed-point raster takes it.
int64_t SampleSixteenths(const PageScale& scale, int32_t phase, int64_t d) {
  const int64_t u_num = (2 * d + 1) * PageScale::kUnitsPerPixel - 2 * int64_t(phase) * PageScale::kBaseDpi - scale.Span();
  return FloorDiv(8 * u_num, scale.Span());
}

// Unknowns from `lo` to `hi` (window page pixels) as far as the screen pixels
// `origin` .. `origin + extent - 1` show them; only screen pixels that blend
// unknowns alone count. `lo` > `hi` takes every page pixel the copy shows.
Axis MakeAxis(const PageScale& scale, int32_t phase, int64_t lo, int64_t hi, int32_t origin, int32_t extent) {
  Axis axis;
  if (extent <= 0) return axis;
  const int64_t first_seen = FloorDiv(SampleSixteenths(scale, phase, origin), 16);
  const int64_t last_seen = FloorDiv(SampleSixteenths(scale, phase, int64_t(origin) + extent - 1), 16) + 1;
  if (lo > hi) lo = first_seen, hi = last_seen;
  lo = std::max(lo, first_seen);
  hi = std::min(hi, last_seen);
  if (lo > hi) return axis;
  axis.first = int32_t(lo);
  axis.count = int32_t(hi - lo + 1);
  for (int32_t s = 0; s < extent; ++s) {
    const int64_t u16 = SampleSixteenths(scale, phase, int64_t(origin) + s);
    const int64_t i = FloorDiv(u16, 16);
    const int32_t t = int32_t(u16 - i * 16);
    if (i < lo || (t == 0 ? i : i + 1) > hi) continue;
    const int32_t page = int32_t(i - lo);
    axis.blends.push_back({s, page, t == 0 ? page : page + 1, float(16 - t) / 16.0f, float(t) / 16.0f});
  }
  if (axis.blends.empty()) {
    axis.count = 0;
    return axis;
  }
  axis.Factor();
  return axis;
}

// The right-hand sides of one screen line, `pixels` at `step` bytes apart: an
// unknown's three sums `stride` floats after the one before.
void LineSums(const Axis& axis, const uint8_t* pixels, ptrdiff_t step, float* sums, size_t stride = 3) {
  for (int32_t k = 0; k < axis.count; ++k) {
    float b = 0, g = 0, r = 0;
    for (uint32_t t = axis.tap_start[size_t(k)]; t < axis.tap_start[size_t(k) + 1]; ++t) {
      const uint8_t* p = pixels + ptrdiff_t(axis.taps[t].screen) * step;
      const float w = axis.taps[t].weight;
      b += w * p[0];
      g += w * p[1];
      r += w * p[2];
    }
    float* s = sums + size_t(k) * stride;
    s[0] = b, s[1] = g, s[2] = r;
  }
}

// Solves the page pixels of `tile` into `out`, whose pixel (0, 0) is page pixel `out_origin`.
void UnscaleTile(const Image& screen, Point screen_origin, const PageScale& scale, const Rect& tile, Point out_origin,
                 Image& out) {
  const int64_t m = kUnscaleMargin;
  const Axis ax = MakeAxis(scale, scale.PhaseX(), tile.left - m, tile.right + m, screen_origin.x, screen.Width());
  const Axis ay = MakeAxis(scale, scale.PhaseY(), tile.top - m, tile.bottom + m, screen_origin.y, screen.Height());
  if (ax.count == 0 || ay.count == 0) return;

  // The page columns wanted that the axis solves for; the rest stay black.
  const int32_t x_from = std::max<int32_t>(tile.left, ax.first);
  const int32_t x_to = std::min<int32_t>(tile.right, ax.first + ax.count - 1);
  const int32_t y_from = std::max<int32_t>(tile.top, ay.first);
  const int32_t y_to = std::min<int32_t>(tile.bottom, ay.first + ay.count - 1);
  if (x_from > x_to || y_from > y_to) return;
  const size_t lanes = size_t(x_to - x_from + 1) * 3;
  const size_t skip = size_t(x_from - ax.first) * 3;

  // Across the screen rows the vertical axis uses, several rows side by side so that each step of the
  // solve runs on all of them at once; then each page line is added into the sums down.
  constexpr size_t kRows = 8;
  constexpr size_t kStride = kRows * 3;
  std::vector<float> lines(size_t(ax.count) * kStride);
  std::vector<float> down(size_t(ay.count) * lanes, 0.0f);
  for (size_t first = 0; first < ay.blends.size(); first += kRows) {
    const size_t n = std::min(kRows, ay.blends.size() - first);
    for (size_t r = 0; r < n; ++r) LineSums(ax, screen.Row(ay.blends[first + r].screen), 3, lines.data() + r * 3, kStride);
    ax.Solve(lines.data(), kStride, n * 3);
    for (size_t r = 0; r < n; ++r) {
      const Blend& b = ay.blends[first + r];
      float* d0 = down.data() + size_t(b.page) * lanes;
      float* d1 = down.data() + size_t(b.next) * lanes;
      const float* q = lines.data() + skip / 3 * kStride + r * 3;
      for (size_t x = 0; x < lanes; x += 3, q += kStride)
        for (size_t c = 0; c < 3; ++c) {
          d0[x + c] += b.w0 * q[c];
          d1[x + c] += b.w1 * q[c];
        }
    }
  }
  ay.Solve(down.data(), lanes, lanes);
  for (int32_t y = y_from; y <= y_to; ++y) {
    const float* v = down.data() + size_t(y - ay.first) * lanes;
    uint8_t* dst = out.Row(y - out_origin.y) + size_t(x_from - out_origin.x) * 3;
    for (size_t c = 0; c < lanes; ++c) dst[c] = uint8_t(std::min(std::max(v[c], 0.0f), 255.0f) + 0.5f);
  }
}

}  // namespace

Rect PageUnscaleArea(const PageScale& scale, const Rect& page) {
  return scale.ToScreen(Rect{page.left - kUnscaleMargin, page.top - kUnscaleMargin, page.right + kUnscaleMargin,
                             page.bottom + kUnscaleMargin});
}

void UnscaleToPage(const Image& screen, Point screen_origin, const PageScale& scale, const Rect& page, Image& out) {
  if (page.left > page.right || page.top > page.bottom || page.Width() > Image::kMaxSide ||
      page.Height() > Image::kMaxSide || screen.IsIndexed()) {
    out.Reset(0, 0, 0);
    return;
  }
  if (scale.IsOne()) {
    screen.CropInto({int32_t(int64_t(page.left) - screen_origin.x), int32_t(int64_t(page.top) - screen_origin.y),
                     int32_t(int64_t(page.right) - screen_origin.x), int32_t(int64_t(page.bottom) - screen_origin.y)},
                    out);
    return;
  }
  const int32_t w = int32_t(page.Width());
  const int32_t h = int32_t(page.Height());
  out.Reset(w, h);
  if (out.Empty() || screen.Empty()) return;
  // A tile at a time, each with margins of its own: the work stays a few megabytes however large the page.
  for (int64_t top = page.top; top <= page.bottom; top += kUnscaleTile)
    for (int64_t left = page.left; left <= page.right; left += kUnscaleTile)
      UnscaleTile(screen, screen_origin, scale,
                  {int32_t(left), int32_t(top), int32_t(std::min<int64_t>(left + kUnscaleTile - 1, page.right)),
                   int32_t(std::min<int64_t>(top + kUnscaleTile - 1, page.bottom))},
                  {page.left, page.top}, out);
}

double EnlargingMisfit(const Image& screen, Point screen_origin, const PageScale& scale, bool across) {
  if (scale.IsOne() || screen.Empty() || screen.IsIndexed()) return 0;
  const int32_t extent = across ? screen.Width() : screen.Height();
  const int32_t lines = across ? screen.Height() : screen.Width();
  const Axis axis = MakeAxis(scale, across ? scale.PhaseX() : scale.PhaseY(), 1, 0,
                             across ? screen_origin.x : screen_origin.y, extent);
  if (axis.count == 0) return 0;
  // Down a column the next pixel is a row away: rows run bottom-up in memory.
  const ptrdiff_t step = across ? 3 : -ptrdiff_t(screen.Stride());
  std::vector<float> page(size_t(axis.count) * 3);
  double misfit = 0;
  for (int32_t l = 0; l < lines; ++l) {
    const uint8_t* start = across ? screen.Row(l) : screen.Row(0) + size_t(l) * 3;
    LineSums(axis, start, step, page.data());
    axis.Solve(page.data(), 3, 3);
    for (const Blend& b : axis.blends) {
      const uint8_t* p = start + ptrdiff_t(b.screen) * step;
      for (int c = 0; c < 3; ++c) {
        const double e = b.w0 * page[size_t(b.page) * 3 + size_t(c)] + b.w1 * page[size_t(b.next) * 3 + size_t(c)] - p[c];
        misfit += e * e;
      }
    }
  }
  return misfit;
}

}  // namespace corvo
