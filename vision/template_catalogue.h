#pragma once
// The template pictures that locate the game and tell its screens apart, by resource id. The pictures travel
// inside the program as BMP files (res/templates/<id>.bmp), written by tools/templategen.
#include <array>
#include <cstdint>

#include "vision/image.h"

namespace corvo {

namespace template_id {
constexpr uint16_t kHomeIcon = 988;            // white house on dark blue-green
constexpr uint16_t kGameOverEdgeShaded = 998;  // left edge of the yellow game-over button, darkening downward
constexpr uint16_t kGameOverEdgePale = 997;    // left edge of the pale yellow game-over button
constexpr uint16_t kGameOverEdge = 996;        // left edge of the yellow game-over button
constexpr uint16_t kBoardCorner = 157;         // corner of the card's orange frame: the card-screen anchor
constexpr uint16_t kBlueButtonEnd = 171;       // left end of the single blue button
constexpr uint16_t kYellowBarShaded = 173;     // slice of the yellow bar, darkening downward
constexpr uint16_t kYellowBarFlat = 174;       // slice of the yellow bar, flat
constexpr uint16_t kPlayLabel = 172;           // the word PLAY
constexpr uint16_t kReeSpLabel = 178;          // the letters REE SP
constexpr uint16_t kAySpLabel = 177;           // the letters AY SP
constexpr uint16_t kDarkLabelSlice = 175;      // slice of the dark blue button label
constexpr uint16_t kBrightLabelSlice = 176;    // the same slice, brighter
}  // namespace template_id

struct TemplateInfo {
  uint16_t id;
  int32_t width;
  int32_t height;
};

inline constexpr std::array<TemplateInfo, 13> kTemplates = {{
    {template_id::kHomeIcon, 23, 23},
    {template_id::kGameOverEdgeShaded, 7, 23},
    {template_id::kGameOverEdgePale, 6, 25},
    {template_id::kGameOverEdge, 7, 25},
    {template_id::kBoardCorner, 11, 11},
    {template_id::kBlueButtonEnd, 10, 20},
    {template_id::kYellowBarShaded, 12, 27},
    {template_id::kYellowBarFlat, 12, 27},
    {template_id::kPlayLabel, 39, 15},
    {template_id::kReeSpLabel, 37, 13},
    {template_id::kAySpLabel, 37, 11},
    {template_id::kDarkLabelSlice, 41, 15},
    {template_id::kBrightLabelSlice, 41, 15},
}};

// Tolerances the game screen searches with: the game-over edges are drawn with more colour drift.
constexpr int32_t kTemplateTolerance = 25;
constexpr int32_t kGameOverTolerance = 35;
constexpr int32_t kHomeIconPercent = 15;

// A new image of the template, or an empty one when no picture has that id.
Image LoadTemplateBitmap(uint16_t id);
// The same picture without the copy, decoded once for the whole run.
const Image& CatalogueTemplate(uint16_t id);

}  // namespace corvo
