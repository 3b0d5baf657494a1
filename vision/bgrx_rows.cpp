#include "vision/bgrx_rows.h"

#include <cstring>

#include "vision/cpu_features.h"
#include "vision/x86_target.h"

namespace corvo {
namespace {

#if CORVO_X86
// Sixteen pixels a step: four shuffles of 16 bytes down to 12, each stored as 16 bytes whose last
// four the next store overwrites; the last store of a group reaches 4 bytes into the pixels after
// it, so a group runs only where two more pixels follow, and the rest of the row goes by words.
CORVO_ALIGN_STACK __attribute__((target("ssse3"))) size_t BgrxToBgrSsse3(const uint8_t* from, uint8_t* to,
                                                                           size_t pixels) {
  const __m128i keep = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  size_t i = 0;
  for (; i + 18 <= pixels; i += 16, from += 64, to += 48) {
    for (int k = 0; k < 4; ++k) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * k));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 12 * k), _mm_shuffle_epi8(p, keep));
    }
  }
  return i;
}
#endif

}  // namespace

void BgrxToBgrPlain(const uint8_t* from, uint8_t* to, size_t pixels) {
  size_t i = 0;
  // Four pixels a step, as three whole words out; the byte order is little-endian on every target.
  for (; i + 4 <= pixels; i += 4, from += 16, to += 12) {
    uint32_t p[4];
    std::memcpy(p, from, 16);
    const uint32_t out[3] = {(p[0] & 0xFFFFFFu) | (p[1] << 24), ((p[1] >> 8) & 0xFFFFu) | (p[2] << 16),
                             ((p[2] >> 16) & 0xFFu) | (p[3] << 8)};
    std::memcpy(to, out, 12);
  }
  for (; i < pixels; ++i, from += 4, to += 3) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
  }
}

void BgrxToBgr(const uint8_t* from, uint8_t* to, size_t pixels) {
#if CORVO_X86
  if (ProcessorFeatures().ssse3) {
    const size_t done = BgrxToBgrSsse3(from, to, pixels);
    BgrxToBgrPlain(from + done * 4, to + done * 3, pixels - done);
    return;
  }
#endif
  BgrxToBgrPlain(from, to, pixels);
}

}  // namespace corvo
