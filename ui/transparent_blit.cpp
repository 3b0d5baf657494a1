#include "ui/transparent_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace corvo {
namespace {

// The destination indices [first, last) of a span of `length` pixels at `origin`
// that fall inside a destination `limit` pixels long.
struct VisibleRange {
  int64_t first = 0;
  int64_t last = 0;
};

VisibleRange Visible(int64_t origin, int64_t length, int64_t limit) {
  VisibleRange r;
  r.first = std::max<int64_t>(0, -origin);
  r.last = std::min<int64_t>(length, limit - origin);
  if (r.last < r.first) r.last = r.first;
  return r;
}

// One source pixel's share of one drawn pixel along an axis, in units where a
// drawn pixel spans `source` and a source pixel spans `drawn`.
struct Share {
  int32_t index;
  int64_t weight;
};

// For every visible drawn index, the source pixels it covers and by how much.
std::vector<std::vector<Share>> AxisShares(int64_t source, int64_t drawn, const VisibleRange& visible) {
  std::vector<std::vector<Share>> shares(size_t(visible.last - visible.first));
  for (int64_t i = visible.first; i < visible.last; ++i) {
    const int64_t begin = i * source;
    const int64_t end = begin + source;
    auto& list = shares[size_t(i - visible.first)];
    for (int64_t k = begin / drawn; k * drawn < end && k < source; ++k) {
      const int64_t weight = std::min(end, (k + 1) * drawn) - std::max(begin, k * drawn);
      if (weight > 0) list.push_back({int32_t(k), weight});
    }
  }
  return shares;
}

}  // namespace

void CopyBlock(Image& dest, int32_t x, int32_t y, const Image& src, int32_t src_x, int32_t src_y, int32_t width,
               int32_t height) {
  if (width < 1 || height < 1) return;
  const VisibleRange cols = Visible(x, width, dest.Width());
  const VisibleRange rows = Visible(y, height, dest.Height());
  // Between 24-bit pictures each row's span of source pixels is one block copy.
  const bool rows_copy = dest.BitsPerPixel() == 24 && src.BitsPerPixel() == 24;
  const int64_t first = std::max<int64_t>(cols.first, -int64_t(src_x));
  const int64_t last = std::min<int64_t>(cols.last, int64_t(src.Width()) - src_x);
  for (int64_t j = rows.first; j < rows.last; ++j) {
    const int64_t sy = int64_t(src_y) + j;
    if (sy < 0 || sy >= src.Height()) continue;
    if (rows_copy) {
      if (first < last)
        std::memcpy(dest.Row(int32_t(y + j)) + size_t(x + first) * 3, src.Row(int32_t(sy)) + size_t(src_x + first) * 3,
                    size_t(last - first) * 3);
      continue;
    }
    for (int64_t i = cols.first; i < cols.last; ++i) {
      const int64_t sx = int64_t(src_x) + i;
      if (sx < 0 || sx >= src.Width()) continue;
      dest.SetPixel(int32_t(x + i), int32_t(y + j), src.GetPixel(int32_t(sx), int32_t(sy)));
    }
  }
}

Image CreateMask(const Image& picture) {
  if (picture.Empty()) return Image();
  Image mask(picture.Width(), picture.Height(), 1);
  mask.SetPalette({Rgb(0, 0, 0), Rgb(255, 255, 255)});
  for (int32_t y = 0; y < picture.Height(); ++y) {
    for (int32_t x = 0; x < picture.Width(); ++x) {
      if (picture.GetPixel(x, y) == kTransparentColour) mask.SetPixel(x, y, kTransparentColour);
    }
  }
  return mask;
}

void DrawTransparent(Image& dest, const Image& picture, int32_t x, int32_t y) {
  if (picture.Empty()) return;
  const VisibleRange cols = Visible(x, picture.Width(), dest.Width());
  const VisibleRange rows = Visible(y, picture.Height(), dest.Height());
  for (int64_t j = rows.first; j < rows.last; ++j) {
    for (int64_t i = cols.first; i < cols.last; ++i) {
      const Colour c = picture.GetPixel(int32_t(i), int32_t(j));
      if (c != kTransparentColour) dest.SetPixel(int32_t(x + i), int32_t(y + j), c);
    }
  }
}

namespace {

// Colour of a pixel of a 24-bit row, as Image::GetPixel gives it.
inline Colour Pixel24(const uint8_t* row, int32_t x) {
  const uint8_t* p = row + size_t(x) * 3;
  return Rgb(p[2], p[1], p[0]);
}

// The stretch proper; `row_of(y)` and `pixel_at(row, x)` read the picture, straight
// from its rows when it is 24-bit, through GetPixel otherwise.
template <typename RowOf, typename PixelAt>
void Stretch(Image& dest, int64_t x, int64_t y, const VisibleRange& cols, const VisibleRange& rows,
             const std::vector<std::vector<Share>>& x_shares, const std::vector<std::vector<Share>>& y_shares,
             uint64_t total, RowOf row_of, PixelAt pixel_at) {
  // Rounded shares of the whole; in 32 bits where they fit, as a 64-bit division costs several times more.
  const bool narrow = total <= UINT32_MAX / 256;
  auto divide = [total, narrow](uint64_t sum) {
    if (narrow) return uint8_t((uint32_t(sum) + uint32_t(total / 2)) / uint32_t(total));
    return uint8_t((sum + total / 2) / total);
  };
  for (int64_t j = rows.first; j < rows.last; ++j) {
    const auto& ys = y_shares[size_t(j - rows.first)];
    for (int64_t i = cols.first; i < cols.last; ++i) {
      const auto& xs = x_shares[size_t(i - cols.first)];
      uint64_t red = 0, green = 0, blue = 0, clear = 0;
      for (const Share& sy : ys) {
        const auto row = row_of(sy.index);
        for (const Share& sx : xs) {
          const uint64_t w = uint64_t(sx.weight) * uint64_t(sy.weight);
          const Colour c = pixel_at(row, sx.index);
          if (c == kTransparentColour) {
            clear += w;
          } else {
            red += w * RedOf(c);
            green += w * GreenOf(c);
            blue += w * BlueOf(c);
          }
        }
      }
      if (clear == total) continue;
      const int32_t dx = int32_t(x + i);
      const int32_t dy = int32_t(y + j);
      if (clear != 0) {
        const Colour under = dest.GetPixel(dx, dy);
        red += clear * RedOf(under);
        green += clear * GreenOf(under);
        blue += clear * BlueOf(under);
      }
      dest.SetPixel(dx, dy, Rgb(divide(red), divide(green), divide(blue)));
    }
  }
}

}  // namespace

void DrawStretchedTransparent(Image& dest, const Image& picture, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (picture.Empty() || width < 1 || height < 1) return;
  const int64_t sw = picture.Width();
  const int64_t sh = picture.Height();
  const VisibleRange cols = Visible(x, width, dest.Width());
  const VisibleRange rows = Visible(y, height, dest.Height());
  if (cols.first == cols.last || rows.first == rows.last) return;
  const auto x_shares = AxisShares(sw, width, cols);
  const auto y_shares = AxisShares(sh, height, rows);
  // Every drawn pixel's shares add up to the whole source area it stands for.
  const uint64_t total = uint64_t(sw) * uint64_t(sh);
  if (picture.BitsPerPixel() == 24) {
    Stretch(
        dest, x, y, cols, rows, x_shares, y_shares, total, [&](int32_t sy) { return picture.Row(sy); },
        [](const uint8_t* row, int32_t sx) { return Pixel24(row, sx); });
  } else {
    Stretch(
        dest, x, y, cols, rows, x_shares, y_shares, total, [](int32_t sy) { return sy; },
        [&](int32_t sy, int32_t sx) { return picture.GetPixel(sx, sy); });
  }
}

}  // namespace corvo
