#pragma once
// A device-independent bitmap held in memory: 24 bits per pixel (blue, green,
// red) or indexed (8, 4 or 1 bits with a palette), rows padded to 4 bytes and
// stored bottom-up as the platform keeps them. Row() hides the storage order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"

namespace corvo {

class Image {
 public:
  // Images larger than this are refused (empty image): 2^15 pixels a side and
  // 2^28 bytes of pixels cover any screen and keep every offset in range.
  static constexpr int32_t kMaxSide = 32768;
  static constexpr size_t kMaxBytes = size_t(1) << 28;

  Image() = default;
  // A black image (palette entry 0 for indexed ones). Empty when the size or
  // depth is not allowed: width or height below 1, over kMaxSide, bpp not 24/8/4/1.
  Image(int32_t width, int32_t height, int bits_per_pixel = 24);

  static int32_t StrideFor(int32_t width, int bits_per_pixel) {
    return int32_t(((int64_t(width) * bits_per_pixel + 31) / 32) * 4);
  }

  bool Empty() const { return width_ == 0; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int BitsPerPixel() const { return bpp_; }
  int32_t Stride() const { return stride_; }
  bool IsIndexed() const { return bpp_ != 24 && bpp_ != 0; }

  // Stored bytes, bottom row first.
  const uint8_t* Bits() const { return bits_.data(); }
  uint8_t* Bits() { return bits_.data(); }
  size_t SizeBytes() const { return bits_.size(); }

  // Picture row y counted from the top (stored row height - 1 - y).
  const uint8_t* Row(int32_t y) const { return bits_.data() + size_t(height_ - 1 - y) * size_t(stride_); }
  uint8_t* Row(int32_t y) { return bits_.data() + size_t(height_ - 1 - y) * size_t(stride_); }

  // Palette entries as colours (0x00BBGGRR); empty for 24-bit images.
  const std::vector<Colour>& Palette() const { return palette_; }
  void SetPalette(std::vector<Colour> palette);

  bool InBounds(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Colour of a pixel, any depth; black outside the image.
  Colour GetPixel(int32_t x, int32_t y) const;
  // Sets a pixel; indexed images take the nearest palette entry. Outside: nothing.
  void SetPixel(int32_t x, int32_t y, Colour c);
  void Fill(Colour c);

  // Makes this the image the constructor would make, keeping the storage:
  // under Wine every fresh picture of a few hundred kilobytes costs far more
  // than filling an old one.
  void Reset(int32_t width, int32_t height, int bits_per_pixel = 24);

  // The inclusive rectangle as a new image of the same depth and exactly the
  // requested size; pixels outside this image come out black. Empty when the
  // rectangle is inverted or too large.
  Image Crop(const Rect& r) const;
  // The same into `out`, whose storage is reused (see Reset).
  void CropInto(const Rect& r, Image& out) const;

  friend bool operator==(const Image& a, const Image& b);

 private:
  int PaletteIndexOf(int32_t x, int32_t y) const;
  int NearestPaletteIndex(Colour c) const;

  int32_t width_ = 0;
  int32_t height_ = 0;
  int bpp_ = 0;
  int32_t stride_ = 0;
  std::vector<uint8_t> bits_;
  std::vector<Colour> palette_;
};

}  // namespace corvo
