#pragma once
// Screen copies arrive as 32-bit pixels (blue, green, red, unused): the display's
// own layout, which the platform copies without converting. Images keep 24 bits.
#include <cstddef>
#include <cstdint>

namespace corvo {

// Writes `pixels` 3-byte pixels to `to` from as many 4-byte ones at `from`.
void BgrxToBgr(const uint8_t* from, uint8_t* to, size_t pixels);

}  // namespace corvo
