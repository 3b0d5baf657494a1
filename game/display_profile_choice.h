#pragma once
// What the readers make of the display's colour profile, and what the debug log
// is told of it. A profile taken, or none at all, is an ordinary start that
// leaves no file behind; only a profile refused is worth a person's reading.
#include <cstdint>
#include <string>
#include <vector>

#include "vision/colour_profile.h"

namespace corvo {

struct DisplayProfileChoice {
  DisplayColours to_display;    // the game's sRGB as the display shows it
  DisplayColours from_display;  // and back
  std::string log_line;         // empty: nothing to log
};

// No profile and a usable one log nothing; bytes that are no usable profile
// leave the colours as sRGB and give a line with the reason.
DisplayProfileChoice ChooseDisplayColours(const std::vector<uint8_t>& profile);

}  // namespace corvo
