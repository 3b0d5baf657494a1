#pragma once
// Reduces a picture to two colours before glyphs are cut from it.
#include <cstdint>

#include "platform/colour.h"
#include "vision/image.h"

namespace corvo {

// Every pixel whose blue, green and red each lie within [ink - tolerance,
// ink + tolerance] becomes exactly `ink`, every other pixel exactly
// `background`; indexed pictures take the nearest palette entries. The result
// replaces `out` (which may be `source` itself); `source` is otherwise left
// alone. True when at least one pixel became ink.
bool Binarise(const Image& source, Colour ink, Colour background, Image& out, int32_t tolerance);

}  // namespace corvo
