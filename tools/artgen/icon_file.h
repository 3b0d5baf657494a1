#pragma once
// Windows icon files: one 32-bit image with alpha per size, each with the AND mask older readers use; the
// 256 px image as a PNG file, as Windows keeps it.
#include <cstdint>
#include <vector>

#include "tools/artgen/raster.h"

namespace corvo {

// Images must be square and 1 to 256 pixels a side; anything else gives an empty result.
std::vector<uint8_t> EncodeIcon(const std::vector<Canvas>& images);

}  // namespace corvo
