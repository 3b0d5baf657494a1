/*
 * Parses the profile bytes once and builds both conversions from the result, so they change
 * together or both stay default.
 */
#include "game/display_profile_choice.h"

namespace corvo {

DisplayProfileChoice ChooseDisplayColours(const std::vector<uint8_t>& profile) {
  DisplayProfileChoice choice;
  if (profile.empty()) return choice;
  ColourProfile parsed;
  std::string why;
  if (!ColourProfile::Parse(profile, parsed, why)) {
    choice.log_line = "display colour profile not used, read as sRGB: " + why;
    return choice;
  }
  choice.to_display = DisplayColours(parsed);
  // Given alone, the profile is the target; here it is the source.
  choice.from_display = DisplayColours(parsed, ColourProfile::Srgb());
  return choice;
}

}  // namespace corvo
