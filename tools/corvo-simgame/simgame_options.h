#pragma once
// The command line of corvo-simgame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamesim/device_scale.h"
#include "gamesim/page_motion.h"
#include "platform/geometry.h"

namespace corvo::simgame {

inline constexpr const char kUsage[] =
    "usage: corvo-simgame [--seed N] [--at X Y] [--scale S] [--colour-profile FILE] [--record FILE] [--title TEXT]\n"
    "                     [--no-game]\n"
    "                     [--animate] [--spin-ms N] [--highlight-fade-ms N] [--screen-fade-ms N] [--click-latency-ms N]";

struct SimGameOptions {
  uint64_t seed = 1;
  Point at{20, 20};  // the window's top-left corner on the screen
  gamesim::DeviceScale scale;  // the display scaling the browser draws at, 1 to 3
  std::string record_path;  // empty: no record file
  // The display's ICC profile the browser converts its window into (empty: none, sRGB).
  std::string colour_profile_path;
  std::string title = "Spinmark - Play Free Online Games";
  bool no_game = false;  // the browser-like window with a blank page: a large window that is not the game
  gamesim::PageAnimation animation;  // how the game moves, by the real clock; still by default
};

// Reads the arguments after the program's name. False, with a message, for an
// unknown option, a missing value, or a number that is malformed or out of
// range (positions within +-32767, as screens are; scales 1 to 3).
bool ParseSimGameOptions(const std::vector<std::string_view>& args, SimGameOptions& options, std::string& error);

}  // namespace corvo::simgame
