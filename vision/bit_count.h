#pragma once
// Set bits of a 64-bit word without a library call: the 32-bit build has no
// population-count instruction to rely on.
#include <cstdint>

namespace corvo {

inline int PopCount64(uint64_t v) {
  v = v - ((v >> 1) & 0x5555555555555555ull);
  v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
  v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return int((v * 0x0101010101010101ull) >> 56);
}

}  // namespace corvo
