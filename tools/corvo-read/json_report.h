#pragma once
// What corvo-read saw, and its JSON form.
#include <optional>
#include <string>
#include <vector>

#include "engine/game_model.h"
#include "platform/geometry.h"

namespace corvo {

struct ReadReport {
  std::string file;
  // The display scaling read at, as pixels per inch (96 is 100 %); every point
  // is in the screenshot's pixels.
  int32_t dpi = 96;
  int tracking_passes = 0;
  bool located = false;
  int32_t screen_mode = 0;
  Point anchor;
  std::string state_text;
  Card cells;
  Reels reels;
  std::optional<int32_t> tokens_won;
  std::optional<int32_t> final_score;
  MoveList moves;
  Point move_point{-1, -1};
  // The display's colour profile given, by name ("srgb" for none), and whether
  // the game was found only in sRGB, as a browser that does not convert shows it.
  std::string colour_profile = "srgb";
  bool read_as_srgb = false;
  // How far the page under the anchor lies from the anchor's template: the mean
  // difference of a colour level.
  double anchor_difference = 0;
  // With --colour-profile auto: `colour_profile` is the one that found the game.
  bool colour_profile_tried = false;
  // With --scale auto, every usual scaling: how much of the picture's edges
  // enlarging at it leaves unexplained (see vision/scale_fit.h), and, for those
  // read, whether the game was found.
  struct Tried {
    int32_t dpi = 96;
    double misfit = 0;
    bool read = false;
    bool located = false;
  };
  std::vector<Tried> tried;
};

std::string FormatReadReport(const ReadReport& report);

}  // namespace corvo
