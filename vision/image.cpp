/*
 * Holds the pixel storage work for 24-bit and palette images: set-up, single pixels, filling,
 * cropping and comparison. Reset sets size, depth, stride and storage together, or leaves the
 * image empty when it refuses. GetPixel and SetPixel hide the depth from callers and ignore
 * positions outside the image. CropInto does the work for Crop, copying whole rows of 24-bit
 * pixels and going through colours for indexed ones.
 */
#include "vision/image.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace corvo {

Image::Image(int32_t width, int32_t height, int bits_per_pixel) { Reset(width, height, bits_per_pixel); }

void Image::Reset(int32_t width, int32_t height, int bits_per_pixel) {
  // Clearing first means each early return below leaves a consistent empty image; clear() keeps
  // the vectors' capacity for the next assign.
  width_ = height_ = bpp_ = stride_ = 0;
  bits_.clear();
  palette_.clear();
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return;
  if (bits_per_pixel != 24 && bits_per_pixel != 8 && bits_per_pixel != 4 && bits_per_pixel != 1) return;
  const int32_t stride = StrideFor(width, bits_per_pixel);
  const size_t bytes = size_t(stride) * size_t(height);
  // The largest product, 98304 bytes by 32768 rows, is 3221225472 and fits even a 32-bit size_t,
  // so this test sees the true size.
  if (bytes > kMaxBytes) return;
  width_ = width;
  height_ = height;
  bpp_ = bits_per_pixel;
  stride_ = stride;
  bits_.assign(bytes, 0);
  if (IsIndexed()) palette_.assign(size_t(1) << bpp_, Rgb(0, 0, 0));
}

void Image::SetPalette(std::vector<Colour> palette) {
  if (!IsIndexed()) return;
  // A short palette is filled up with black and a long one cut, so each index the pixel bits can
  // hold has an entry and GetPixel needs no range check.
  palette.resize(size_t(1) << bpp_, Rgb(0, 0, 0));
  palette_ = std::move(palette);
}

int Image::PaletteIndexOf(int32_t x, int32_t y) const {
  const uint8_t* row = Row(y);
  // The leftmost pixel sits in the highest bits: at 4 bits, x = 5 is the low half of byte 2; at 1
  // bit, x = 10 is bit 5 of byte 1.
  switch (bpp_) {
    case 8: return row[x];
    case 4: return (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
    default: return (row[x / 8] >> (7 - (x & 7))) & 0x01;
  }
}

Colour Image::GetPixel(int32_t x, int32_t y) const {
  if (!InBounds(x, y)) return Rgb(0, 0, 0);
  if (IsIndexed()) return palette_[size_t(PaletteIndexOf(x, y))];
  const uint8_t* p = Row(y) + size_t(x) * 3;
  return Rgb(p[2], p[1], p[0]);
}

int Image::NearestPaletteIndex(Colour c) const {
  int best = 0;
  int64_t best_distance = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < palette_.size(); ++i) {
    const int dr = int(RedOf(c)) - RedOf(palette_[i]);
    const int dg = int(GreenOf(c)) - GreenOf(palette_[i]);
    const int db = int(BlueOf(c)) - BlueOf(palette_[i]);
    const int64_t d = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
    // On a tie the lower index stays, so a colour held twice in the palette maps to its first
    // entry.
    if (d < best_distance) {
      best_distance = d;
      best = int(i);
    }
  }
  return best;
}

void Image::SetPixel(int32_t x, int32_t y, Colour c) {
  if (!InBounds(x, y)) return;
  uint8_t* row = Row(y);
  if (!IsIndexed()) {
    uint8_t* p = row + size_t(x) * 3;
    p[0] = BlueOf(c);
    p[1] = GreenOf(c);
    p[2] = RedOf(c);
    return;
  }
  const int index = NearestPaletteIndex(c);
  switch (bpp_) {
    case 8: row[x] = uint8_t(index); break;
    case 4: {
      const int shift = (x & 1) ? 0 : 4;
      row[x / 2] = uint8_t((row[x / 2] & ~(0x0F << shift)) | (index << shift));
      break;
    }
    default: {
      const int shift = 7 - (x & 7);
      row[x / 8] = uint8_t((row[x / 8] & ~(1 << shift)) | (index << shift));
      break;
    }
  }
}

void Image::Fill(Colour c) {
  if (Empty()) return;
  if (!IsIndexed()) {
    for (int32_t x = 0; x < width_; ++x) SetPixel(x, 0, c);
    // Copies only the pixel bytes; the row padding keeps the zeros Reset gave it.
    for (int32_t y = 1; y < height_; ++y) std::memcpy(Row(y), Row(0), size_t(width_) * 3);
    return;
  }
  for (int32_t y = 0; y < height_; ++y)
    for (int32_t x = 0; x < width_; ++x) SetPixel(x, y, c);
}

Image Image::Crop(const Rect& r) const {
  Image out;
  CropInto(r, out);
  return out;
}

void Image::CropInto(const Rect& r, Image& out) const {
  // Resetting out would wipe the source when both are the same image, so the crop is built apart
  // and then assigned.
  if (&out == this) {
    out = Crop(r);
    return;
  }
  const int64_t w = r.Width();
  const int64_t h = r.Height();
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
    out.Reset(0, 0, 0);
    return;
  }
  // A 24-bit rectangle wholly on the image is built row by row, each byte written once.
  if (bpp_ == 24 && r.left >= 0 && r.top >= 0 && r.right < width_ && r.bottom < height_) {
    // Drops the old picture and palette but keeps the capacity, so the reserve below allocates
    // only when the buffer is too small.
    out.Reset(0, 0, 0);
    out.width_ = int32_t(w);
    out.height_ = int32_t(h);
    out.bpp_ = 24;
    out.stride_ = StrideFor(out.width_, 24);
    const size_t row_bytes = size_t(w) * 3, padding = size_t(out.stride_) - row_bytes;
    out.bits_.reserve(size_t(out.stride_) * size_t(h));
    for (int64_t k = 0; k < h; ++k) {  // stored rows, bottom first
      const uint8_t* from = Row(int32_t(r.bottom - k)) + size_t(r.left) * 3;
      out.bits_.insert(out.bits_.end(), from, from + row_bytes);
      out.bits_.insert(out.bits_.end(), padding, uint8_t(0));
    }
    return;
  }
  // An image without depth yields a black 24-bit picture of the requested size.
  out.Reset(int32_t(w), int32_t(h), bpp_ == 0 ? 24 : bpp_);
  if (out.Empty()) return;
  // Must precede the SetPixel calls below, which search this palette; the one from Reset is all
  // black, so each pixel would get index 0.
  if (IsIndexed()) out.palette_ = palette_;
  if (Empty()) return;
  // The part of the rectangle that lies on this image; the rest stays black.
  const int64_t x0 = std::max<int64_t>(r.left, 0);
  const int64_t y0 = std::max<int64_t>(r.top, 0);
  const int64_t x1 = std::min<int64_t>(r.right, width_ - 1);
  const int64_t y1 = std::min<int64_t>(r.bottom, height_ - 1);
  if (x0 > x1 || y0 > y1) return;
  for (int64_t y = y0; y <= y1; ++y) {
    // With top -2, picture row 0 lands in output row 2.
    const int32_t oy = int32_t(y - r.top);
    if (!IsIndexed()) {
      std::memcpy(out.Row(oy) + size_t(x0 - r.left) * 3, Row(int32_t(y)) + size_t(x0) * 3, size_t(x1 - x0 + 1) * 3);
    } else {
      for (int64_t x = x0; x <= x1; ++x) {
        // Palettes are equal, so copy the index bits through the colour.
        out.SetPixel(int32_t(x - r.left), oy, GetPixel(int32_t(x), int32_t(y)));
      }
    }
  }
}

// Compares colours rather than stored bytes, so row padding plays no part.
bool operator==(const Image& a, const Image& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_ || a.bpp_ != b.bpp_) return false;
  if (a.palette_ != b.palette_) return false;
  for (int32_t y = 0; y < a.height_; ++y)
    for (int32_t x = 0; x < a.width_; ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

}  // namespace corvo
