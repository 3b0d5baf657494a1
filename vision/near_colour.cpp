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
CORVO_ALIGN_STACK __attribute__((target("sse2"))) uint64_t BitsSse2(const uint8_t* p, int32_t blocks,
                                                                    const PixelBounds& bounds) {
  __m128i lo[3], hi[3];
  LoadBounds(bounds, lo, hi);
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

CORVO_ALIGN_STACK __attribute__((target("sse2"))) int64_t CountSse2(const uint8_t* p, int64_t blocks,
                                                                    const PixelBounds& bounds) {
  __m128i lo[3], hi[3];
  LoadBounds(bounds, lo, hi);
  int64_t n = 0;
  for (int64_t b = 0; b < blocks; ++b, p += 48) n += PopCount64(NearBits48(p, lo, hi));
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
  int32_t i = 0;
#if CORVO_X86
  if (vector_ && count >= 16) {
    bits = BitsSse2(pixels, count / 16, bounds_);
    // The last pixels as one more block of 16 that overlaps the ones before it.
    if (count % 16) bits |= BitsSse2(pixels + size_t(count - 16) * 3, 1, bounds_) << (count - 16);
    return bits;
  }
#endif
  for (const uint8_t* p = pixels + size_t(i) * 3; i < count; ++i, p += 3)
    if (Near(p)) bits |= uint64_t(1) << i;
  return bits;
}

int64_t NearColour::Count(const uint8_t* pixels, int64_t count) const {
  int64_t n = 0, i = 0;
#if CORVO_X86
  if (vector_ && count >= 16) {
    n = CountSse2(pixels, count / 16, bounds_);
    // The last pixels as one more block that overlaps the ones before it, counting only the new ones.
    if (const int64_t rest = count % 16)
      n += PopCount64(BitsSse2(pixels + size_t(count - 16) * 3, 1, bounds_) >> (16 - rest));
    return n;
  }
#endif
  for (const uint8_t* p = pixels + size_t(i) * 3; i < count; ++i, p += 3) n += Near(p);
  return n;
}

}  // namespace corvo
