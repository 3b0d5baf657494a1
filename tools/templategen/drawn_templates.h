#pragma once
// The templates whose every pixel is known: the flat button edges and bar slices.
#include <cstdint>
#include <span>

#include "vision/image.h"

namespace corvo::templategen {

struct DrawnTemplate {
  uint16_t id;
  Image (*draw)();
};

// The flat templates; the picture templates are cut from the game.
std::span<const DrawnTemplate> DrawnTemplates();
const DrawnTemplate* FindDrawnTemplate(uint16_t id);

// Row r of n rows from `from` to `to`, each channel rounded to nearest.
Colour Blend(Colour from, Colour to, int32_t r, int32_t n);

}  // namespace corvo::templategen
