#pragma once
// A checksum of a picture's pixels that tells glyphs already seen from new ones.
#include <cstdint>

#include "vision/image.h"

namespace corvo {

// A CRC-32 walk (reflected, polynomial 0xEDB88320, starting from 0xFFFFFFFF)
// over each row's 3 x width pixel bytes, rows from the top, row padding left
// out, where the value is complemented after every byte: the bytes "abc" give
// 0xA6FFBCB0. Indexed and empty pictures give 0xFFFFFFFF. Always true.
bool BitmapFingerprint(const Image& image, uint32_t& out);

}  // namespace corvo
