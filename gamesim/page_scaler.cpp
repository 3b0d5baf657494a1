#include "gamesim/page_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/int_math.h"

namespace corvo::gamesim {
namespace {

// Weights per axis add up to this: 16 for the browser's sixteenths, 4096 for
// the others (fine enough that rounding them moves no colour by a level).
int32_t AxisTotal(ScaleFilter f) { return f == ScaleFilter::kSixteenths ? 16 : 4096; }

struct Tap {
  int32_t index;
  int32_t weight;
};

// For each device position 0..count-1 along one axis (`first` onward), the
// source pixels it draws from: taps[offsets[i] .. offsets[i + 1]).
struct AxisTaps {
  std::vector<Tap> taps;
  std::vector<uint32_t> offsets{0};
  int32_t min_index = INT32_MAX;
  int32_t max_index = INT32_MIN;
};

double Mitchell(double x) {
  constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
  x = std::fabs(x);
  if (x < 1) return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6;
  if (x < 2) return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x + (8 * B + 24 * C)) / 6;
  return 0;
}


// Real weights to whole ones adding up to `total`; the rounding's remainder
// goes to the largest weight.
void AddTaps(AxisTaps& axis, const std::vector<std::pair<int32_t, double>>& real, int32_t total, int32_t size) {
  double sum = 0;
  for (const auto& r : real) sum += r.second;
  int32_t given = 0;
  size_t largest = axis.taps.size();
  for (const auto& r : real) {
    const int32_t w = int32_t(std::lround(r.second / sum * total));
    if (largest == axis.taps.size() || w > axis.taps[largest].weight) largest = axis.taps.size();
    axis.taps.push_back({std::clamp(r.first, 0, size - 1), w});
    given += w;
  }
  axis.taps[largest].weight += total - given;
}

AxisTaps TapsFor(int32_t first, int32_t count, int32_t size, ScaleRatio r, ScaleFilter filter) {
  AxisTaps axis;
  const int32_t total = AxisTotal(filter);
  const double f = double(r.num) / double(r.den);
  std::vector<std::pair<int32_t, double>> real;
  for (int32_t d = first; d < first + count; ++d) {
    // The device pixel's centre in source coordinates, pixel centres at whole numbers:
    // u = (d + 1/2) / f - 1/2 = ((2d + 1) den - num) / (2 num).
    const int64_t u_num = (2 * int64_t(d) + 1) * r.den - r.num;
    real.clear();
    switch (filter) {
      case ScaleFilter::kSixteenths: {
        // Exactly, as the raster's fixed-point coordinates give it: the fraction
        // cut to sixteenths, the weights (16 - t, t).
        const int64_t u16 = FloorDiv(u_num * 8, r.num);
        const int32_t i = int32_t(FloorDiv(u16, 16));
        const int32_t t = int32_t(u16 - int64_t(i) * 16);
        axis.taps.push_back({std::clamp(i, 0, size - 1), 16 - t});
        axis.taps.push_back({std::clamp(i + 1, 0, size - 1), t});
        break;
      }
      case ScaleFilter::kBilinear: {
        const double u = double(u_num) / double(2 * r.num);
        const int32_t i = int32_t(std::floor(u));
        real = {{i, 1 - (u - i)}, {i + 1, u - i}};
        break;
      }
      case ScaleFilter::kMitchell: {
        const double u = double(u_num) / double(2 * r.num);
        // Wider when shrinking, so that every source pixel counts.
        const double widen = std::max(1.0, 1 / f);
        const int32_t reach = int32_t(std::ceil(2 * widen));
        const int32_t i = int32_t(std::floor(u));
        for (int32_t j = i - reach + 1; j <= i + reach; ++j) {
          const double w = Mitchell((u - j) / widen);
          if (w != 0) real.push_back({j, w});
        }
        break;
      }
      case ScaleFilter::kArea: {
        const double lo = double(d) * double(r.den) / double(r.num);
        const double hi = double(d + 1) * double(r.den) / double(r.num);
        for (int32_t j = int32_t(std::floor(lo)); j < hi; ++j) {
          const double w = std::min(hi, double(j + 1)) - std::max(lo, double(j));
          if (w > 0) real.push_back({j, w});
        }
        break;
      }
    }
    if (!real.empty()) AddTaps(axis, real, total, size);
    axis.offsets.push_back(uint32_t(axis.taps.size()));
  }
  for (const Tap& t : axis.taps) {
    axis.min_index = std::min(axis.min_index, t.index);
    axis.max_index = std::max(axis.max_index, t.index);
  }
  return axis;
}

}  // namespace

bool ParseScaleFilter(const char* name, ScaleFilter& filter) {
  for (ScaleFilter f : {ScaleFilter::kSixteenths, ScaleFilter::kBilinear, ScaleFilter::kMitchell, ScaleFilter::kArea})
    if (name != nullptr && std::strcmp(name, ScaleFilterName(f)) == 0) {
      filter = f;
      return true;
    }
  return false;
}

const char* ScaleFilterName(ScaleFilter filter) {
  switch (filter) {
    case ScaleFilter::kSixteenths: return "sixteenths";
    case ScaleFilter::kBilinear: return "bilinear";
    case ScaleFilter::kMitchell: return "mitchell";
    case ScaleFilter::kArea: return "area";
  }
  return "?";
}

void DrawScaled(const Image& src, ScaleRatio ratio, ScaleFilter filter, Point origin, const Rect& clip, Image& dst) {
  if (src.Empty() || src.IsIndexed() || dst.Empty() || dst.IsIndexed() || ratio.num <= 0 || ratio.den <= 0) return;
  // The device pixels to draw, relative to the scaled picture's corner.
  const int32_t x0 = std::max({0, clip.left - origin.x, -origin.x});
  const int32_t y0 = std::max({0, clip.top - origin.y, -origin.y});
  const int32_t x1 = std::min({ratio.Length(src.Width()) - 1, clip.right - origin.x, dst.Width() - 1 - origin.x});
  const int32_t y1 = std::min({ratio.Length(src.Height()) - 1, clip.bottom - origin.y, dst.Height() - 1 - origin.y});
  if (x1 < x0 || y1 < y0) return;
  const int32_t cols = x1 - x0 + 1, rows = y1 - y0 + 1;
  // The browser snaps the picture's box to whole device pixels and stretches
  // the picture to fill it, so each axis has its own exact ratio.
  const AxisTaps tx = TapsFor(x0, cols, src.Width(), {ratio.Length(src.Width()), src.Width()}, filter);
  const AxisTaps ty = TapsFor(y0, rows, src.Height(), {ratio.Length(src.Height()), src.Height()}, filter);

  // First along the rows, for each source row that some device row needs.
  const int32_t first_row = ty.min_index, row_count = ty.max_index - ty.min_index + 1;
  std::vector<int32_t> across(size_t(row_count) * size_t(cols) * 3);
  for (int32_t sy = 0; sy < row_count; ++sy) {
    const uint8_t* in = src.Row(first_row + sy);
    int32_t* out = across.data() + size_t(sy) * size_t(cols) * 3;
    for (int32_t c = 0; c < cols; ++c, out += 3) {
      int32_t b = 0, g = 0, r = 0;
      for (uint32_t k = tx.offsets[size_t(c)]; k < tx.offsets[size_t(c) + 1]; ++k) {
        const uint8_t* p = in + size_t(tx.taps[k].index) * 3;
        const int32_t w = tx.taps[k].weight;
        b += p[0] * w;
        g += p[1] * w;
        r += p[2] * w;
      }
      out[0] = b;
      out[1] = g;
      out[2] = r;
    }
  }
  // Then down the columns.
  const int32_t total = AxisTotal(filter);
  const int64_t both = int64_t(total) * total;
  const bool truncate = filter == ScaleFilter::kSixteenths;  // the raster shifts the sum down
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* out = dst.Row(origin.y + y0 + y) + size_t(origin.x + x0) * 3;
    const uint32_t k0 = ty.offsets[size_t(y)], k1 = ty.offsets[size_t(y) + 1];
    for (int32_t c = 0; c < cols * 3; ++c) {
      int64_t v = 0;
      for (uint32_t k = k0; k < k1; ++k)
        v += int64_t(ty.taps[k].weight) * across[(size_t(ty.taps[k].index - first_row) * size_t(cols)) * 3 + size_t(c)];
      const int64_t level = truncate ? v / both : FloorDiv(v + both / 2, both);
      out[c] = uint8_t(std::clamp<int64_t>(level, 0, 255));
    }
  }
}

Image Scaled(const Image& src, ScaleRatio ratio, ScaleFilter filter) {
  if (src.Empty()) return Image();
  Image out(ratio.Length(src.Width()), ratio.Length(src.Height()));
  DrawScaled(src, ratio, filter, {0, 0}, {0, 0, out.Width() - 1, out.Height() - 1}, out);
  return out;
}

}  // namespace corvo::gamesim
