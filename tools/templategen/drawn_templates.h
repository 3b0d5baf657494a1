#pragma once
// Templates drawn from their description: the flat button and bar edges exactly, the picture templates as
// stand-ins of the right size and colours until they are cut from a picture of the game.
#include <cstdint>
#include <span>

#include "vision/image.h"

namespace corvo::templategen {

// Whether the drawing is the template itself or only stands in for a cut from the game.
enum class Fidelity { kExact, kStandIn };

struct DrawnTemplate {
  uint16_t id;
  Fidelity fidelity;
  Image (*draw)();
};

// One entry per catalogue template.
std::span<const DrawnTemplate> DrawnTemplates();
const DrawnTemplate* FindDrawnTemplate(uint16_t id);

// Row r of n rows from `from` to `to`, each channel rounded to nearest.
Colour Blend(Colour from, Colour to, int32_t r, int32_t n);

}  // namespace corvo::templategen
