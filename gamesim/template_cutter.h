#pragma once
// The template pictures cut from the simulated game's own screens, at the
// sizes and places the program searches them: what res/templates/ holds for
// the pictures that have no exact description of their pixels.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo::gamesim {

struct CutTemplate {
  uint16_t id = 0;
  Image picture;
  // Where it was cut: page coordinates, window coordinates of the browser
  // host for the home icon (988).
  Rect from;
};

// 157, 171, 172, 178, 177, 175, 176 and 988, in that order.
std::vector<CutTemplate> CutPictureTemplates();
// The button edges and bar slices as the game draws them: 998, 997, 173, 174.
// (996 belongs to a button this game does not draw; it is given by its pixels.)
std::vector<CutTemplate> CutDrawnEdgeTemplates();
// Any of the above by id; an empty picture for another id.
CutTemplate CutTemplateById(uint16_t id);

}  // namespace corvo::gamesim
