#pragma once
// Screen copies arrive as 32-bit pixels (blue, green, red, unused): the display's
// own layout, which the platform copies without converting. Images keep 24 bits.
#include <cstddef>
#include <cstdint>

namespace corvo {

// Writes `pixels` 3-byte pixels to `to` from as many 4-byte ones at `from`.
// Every screen copy goes through it, so it takes the processor's byte shuffle where there is one.
void BgrxToBgr(const uint8_t* from, uint8_t* to, size_t pixels);
// The same a word at a time: what the shuffle is checked against.
void BgrxToBgrPlain(const uint8_t* from, uint8_t* to, size_t pixels);

}  // namespace corvo
