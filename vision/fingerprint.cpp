/*
 * Folds a 24-bit picture's pixel bytes into one 32-bit value through a table built at compile
 * time, while an indexed picture skips the loop and keeps the starting value.
 */
#include "vision/fingerprint.h"

#include <array>

namespace corvo {
namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // One step per bit, lowest first: entry 128 shifts down to 1 in seven steps, and the eighth
    // makes it the polynomial itself.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
    t[i] = c;
  }
  return t;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

bool BitmapFingerprint(const Image& image, uint32_t& out) {
  uint32_t v = 0xFFFFFFFFu;
  if (!image.IsIndexed()) {
    const size_t row_bytes = size_t(image.Width()) * 3;
    for (int32_t y = 0; y < image.Height(); ++y) {
      const uint8_t* p = image.Row(y);
      for (size_t i = 0; i < row_bytes; ++i) v = ~(kCrcTable[(v ^ p[i]) & 0xFFu] ^ (v >> 8));
    }
  }
  out = v;
  return true;
}

}  // namespace corvo
