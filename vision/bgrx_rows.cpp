#include "vision/bgrx_rows.h"

#include <cstring>

namespace corvo {

void BgrxToBgr(const uint8_t* from, uint8_t* to, size_t pixels) {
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

}  // namespace corvo
