#include "vision/near_colour.h"

#include <algorithm>
#include <array>

#include "vision/bit_count.h"
#include "vision/cpu_features.h"
#include "vision/pixel_bounds.h"
#include "vision/x86_target.h"

namespace corvo {
namespace {

// Pixel bits sit at every third bit of a 48-bit byte mask: 12 bits at a time give 4 pixels.
constexpr std::array<uint8_t, 4096> kEveryThirdBit = [] {
  std::array<uint8_t, 4096> t{};
  for (uint32_t v = 0; v < 4096; ++v) t[v] = uint8_t((v & 1) | ((v >> 2) & 2) | ((v >> 4) & 4) | ((v >> 6) & 8));
  return t;
}();

#if CORVO_X86
__attribute__((target("sse2"), always_inline)) inline uint64_t BlocksSse2(const uint8_t* p, int32_t blocks,
                                                                          const __m128i lo[3], const __m128i hi[3]) {
  uint64_t bits = 0;
  for (int32_t b = 0; b < blocks; ++b, p += 48) {
    const uint64_t m = NearBits48(p, lo, hi);
    if (m == 0) continue;  // the common case: nothing of the colour here
    const uint64_t sixteen = kEveryThirdBit[m & 0xFFF] | (uint64_t(kEveryThirdBit[(m >> 12) & 0xFFF]) << 4) |
                             (uint64_t(kEveryThirdBit[(m >> 24) & 0xFFF]) << 8) |
                             (uint64_t(kEveryThirdBit[(m >> 36) & 0xFFF]) << 12);
    bits |= sixteen << (16 * b);
  }
  return bits;
}

// All the rows in one call: the bounds are loaded once, not once a row.
CORVO_ALIGN_STACK __attribute__((target("sse2"))) void RowBitsSse2(const uint8_t* row, ptrdiff_t step, int32_t rows,
                                                                   int32_t count, const PixelBounds& bounds,
                                                                   uint64_t* out) {
  __m128i lo[3], hi[3];
  LoadBounds(bounds, lo, hi);
  const int32_t rest = count % 16;
  for (int32_t y = 0; y < rows; ++y, row += step) {
    uint64_t bits = BlocksSse2(row, count / 16, lo, hi);
    // The last pixels as one more block of 16 that overlaps the ones before it.
    if (rest) bits |= BlocksSse2(row + size_t(count - 16) * 3, 1, lo, hi) << (count - 16);
    out[y] = bits;
  }
}

CORVO_ALIGN_STACK __attribute__((target("sse2"))) int64_t RowsCountSse2(const uint8_t* row, ptrdiff_t step,
                                                                       int32_t rows, int64_t count,
                                                                       const PixelBounds& bounds) {
  __m128i lo[3], hi[3];
  LoadBounds(bounds, lo, hi);
  const int64_t rest = count % 16;
  int64_t n = 0;
  for (int32_t y = 0; y < rows; ++y, row += step) {
    const uint8_t* p = row;
    for (int64_t b = 0; b < count / 16; ++b, p += 48) n += PopCount64(NearBits48(p, lo, hi));
    // The last pixels as one more block that overlaps the ones before it, counting only the new ones.
    if (rest) n += PopCount64(BlocksSse2(row + size_t(count - 16) * 3, 1, lo, hi) >> (16 - rest));
  }
  return n;
}
#endif

}  // namespace

NearColour::NearColour(Colour colour, int32_t tolerance, bool vector)
    : want_(BytesOf(colour)),
      tolerance_(tolerance),
      // A negative tolerance matches nothing, which the bounds cannot say.
      vector_(vector && tolerance >= 0 && ProcessorFeatures().sse2),
      bounds_(BoundsOf(want_.bgr[0], want_.bgr[1], want_.bgr[2], tolerance)) {}

uint64_t NearColour::Bits(const uint8_t* pixels, int32_t count) const {
  uint64_t bits = 0;
  RowBits(pixels, 0, 1, count, &bits);
  return bits;
}

int64_t NearColour::Count(const uint8_t* pixels, int64_t count) const { return RowsCount(pixels, 0, 1, count); }

void NearColour::RowBits(const uint8_t* first, ptrdiff_t step, int32_t rows, int32_t count, uint64_t* out) const {
#if CORVO_X86
  if (vector_ && count >= 16) return RowBitsSse2(first, step, rows, count, bounds_, out);
#endif
  for (int32_t y = 0; y < rows; ++y, first += step) {
    uint64_t bits = 0;
    const uint8_t* p = first;
    for (int32_t i = 0; i < count; ++i, p += 3)
      if (Near(p)) bits |= uint64_t(1) << i;
    out[y] = bits;
  }
}

int64_t NearColour::RowsCount(const uint8_t* first, ptrdiff_t step, int32_t rows, int64_t count) const {
#if CORVO_X86
  if (vector_ && count >= 16) return RowsCountSse2(first, step, rows, count, bounds_);
#endif
  int64_t n = 0;
  for (int32_t y = 0; y < rows; ++y, first += step) {
    const uint8_t* p = first;
    for (int64_t i = 0; i < count; ++i, p += 3) n += Near(p);
  }
  return n;
}

}  // namespace corvo
