/*
 * Packs square canvases into one icon file in memory: a 6-byte header, a 16-byte entry per image,
 * then the image data in the same order. EncodeIcon checks the whole list first and encodes every
 * image before writing the entries, since each entry holds its image's size and offset.
 * EncodeImage gives a bitmap with its mask, or passes a side of 256 to EncodePngImage. Numbers go
 * out low byte first.
 */
#include "tools/artgen/icon_file.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/png_file.h"

namespace corvo {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Clamps before the cast, because a uint8_t would wrap: 260 would become 4.
uint8_t Channel(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 255.0))); }

// Windows takes the largest size as a PNG file: as a bitmap with its mask it would be 264 KB.
std::vector<uint8_t> EncodePngImage(const Canvas& image) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Rgba p = image.At(x, y);
      const uint8_t a = Channel(p.a * 255.0);
      rgba.insert(rgba.end(),
                  {uint8_t(a ? Channel(p.r) : 0), uint8_t(a ? Channel(p.g) : 0), uint8_t(a ? Channel(p.b) : 0), a});
    }
  }
  return EncodePng(image.Width(), image.Height(), rgba);
}

std::vector<uint8_t> EncodeImage(const Canvas& image) {
  const int side = image.Width();
  if (side == 256) return EncodePngImage(image);
  // One bit per pixel, with rows padded to 4 bytes: a side of 48 gives (48 + 31) / 32 * 4 = 8.
  const uint32_t mask_stride = uint32_t((side + 31) / 32 * 4);
  std::vector<uint8_t> out;
  Put32(out, 40);
  Put32(out, uint32_t(side));
  Put32(out, uint32_t(side * 2));  // colour rows and mask rows together
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  Put32(out, uint32_t(side * side * 4) + mask_stride * uint32_t(side));
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  // Rows run bottom to top, as a bitmap of positive height is stored, and the mask below must
  // follow the same order.
  for (int y = side - 1; y >= 0; --y) {
    for (int x = 0; x < side; ++x) {
      const Rgba p = image.At(x, y);
      const uint8_t a = Channel(p.a * 255.0);
      out.push_back(a ? Channel(p.b) : 0);
      out.push_back(a ? Channel(p.g) : 0);
      out.push_back(a ? Channel(p.r) : 0);
      out.push_back(a);
    }
  }
  for (int y = side - 1; y >= 0; --y) {
    std::vector<uint8_t> row(mask_stride, 0);
    for (int x = 0; x < side; ++x) {
      // A set bit marks a transparent pixel, the highest bit being leftmost: x = 10 sets 0x20 in
      // byte 1. The rounded alpha is tested, as for the colours, so both agree.
      if (Channel(image.At(x, y).a * 255.0) == 0) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeIcon(const std::vector<Canvas>& images) {
  if (images.empty() || images.size() > 0xFFFF) return {};
  for (const Canvas& image : images) {
    if (image.Width() != image.Height() || image.Width() < 1 || image.Width() > 256) return {};
  }
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, uint32_t(images.size()));
  std::vector<std::vector<uint8_t>> encoded;
  for (const Canvas& image : images) encoded.push_back(EncodeImage(image));
  // Image data starts after all the entries: three images give 6 + 48 = 54.
  uint32_t offset = uint32_t(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int side = images[i].Width();
    // The side has only one byte, and the format writes 256 as 0.
    out.push_back(uint8_t(side == 256 ? 0 : side));
    out.push_back(uint8_t(side == 256 ? 0 : side));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, uint32_t(encoded[i].size()));
    Put32(out, offset);
    offset += uint32_t(encoded[i].size());
  }
  for (const auto& e : encoded) out.insert(out.end(), e.begin(), e.end());
  return out;
}

}  // namespace corvo
