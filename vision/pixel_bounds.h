#pragma once
// Sixteen 24-bit pixels held against one colour at once: the bounds of each of
// their 48 bytes (channels repeating blue, green, red), and the SSE2 test that
// sets bit 3k when pixel k lies within tolerance in all three channels. This is
// NearPixel (near_pixel.h) for a tolerance of 0 or more: a byte lies within its
// clamped bounds exactly when NearChannel holds. Callers take a negative
// tolerance, which matches nothing, the plain way.
#include <algorithm>
#include <cstdint>

#include "vision/x86_target.h"

namespace corvo {

struct PixelBounds {
  uint8_t lo[48];
  uint8_t hi[48];
};

inline PixelBounds BoundsOf(int blue, int green, int red, int32_t tolerance) {
  PixelBounds b;
  const int want[3] = {blue, green, red};
  for (int i = 0; i < 48; ++i) {
    b.lo[i] = uint8_t(std::max<int64_t>(0, int64_t(want[i % 3]) - tolerance));
    b.hi[i] = uint8_t(std::min<int64_t>(255, int64_t(want[i % 3]) + tolerance));
  }
  return b;
}

#if CORVO_X86
__attribute__((target("sse2"), always_inline)) inline void LoadBounds(const PixelBounds& b, __m128i lo[3],
                                                                      __m128i hi[3]) {
  for (int r = 0; r < 3; ++r) {
    lo[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.lo + 16 * r));
    hi[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.hi + 16 * r));
  }
}

// Bit 3k set when pixel k of the 16 at p lies within the bounds.
__attribute__((target("sse2"), always_inline)) inline uint64_t NearBits48(const uint8_t* p, const __m128i lo[3],
                                                                          const __m128i hi[3]) {
  uint64_t m = 0;
  for (int r = 0; r < 3; ++r) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * r));
    const __m128i off = _mm_or_si128(_mm_subs_epu8(a, hi[r]), _mm_subs_epu8(lo[r], a));
    m |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(off, _mm_setzero_si128())))) << (16 * r);
  }
  return m & (m >> 1) & (m >> 2) & 0x249249249249ull;
}
#endif

}  // namespace corvo
