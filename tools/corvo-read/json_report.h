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
  // How far the page read at the anchor lies from the anchor's template: the
  // mean difference of a colour level over the template's pixels.
  double anchor_difference = 0;
  // With --scale auto, every scaling tried and how its reading went.
  struct Tried {
    int32_t dpi = 96;
    bool located = false;
    double anchor_difference = 0;
  };
  std::vector<Tried> tried;
};

std::string FormatReadReport(const ReadReport& report);

}  // namespace corvo
