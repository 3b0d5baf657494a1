#pragma once
// The eight user settings, each named by its key in Quillfern.ini, the play-time
// choices, and loading and saving them through a CConfig.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/config.h"

namespace corvo {

inline constexpr std::string_view kDefaultSoundFile = "Quillfern.wav";

struct Settings {
  int PlaySpeed = 4;  // pacing unit: PlaySpeed x 301 ms, 1..10 after loading
  bool AlwaysHint = true;
  bool MinimizeToTray = false;
  bool AlwaysOnTop = true;
  bool AlwaysPlayAgain = true;
  int PlayTime = 6;  // index into PlayTimeLimits; any value is kept
  bool PlaySoundOnStart2 = false;
  std::string SoundFile = std::string(kDefaultSoundFile);
  friend bool operator==(const Settings&, const Settings&) = default;
};

struct PlayTimeLimit {
  std::string_view text;  // as the options dialog lists it
  bool limited;           // false for "Never Stop"
  uint32_t ms;
};

inline constexpr std::array<PlayTimeLimit, 7> PlayTimeLimits{{
    {"1 hour", true, 3'600'000},
    {"2 hour", true, 7'200'000},
    {"4 hour", true, 14'400'000},
    {"8 hour", true, 28'800'000},
    {"16 hour", true, 57'600'000},
    {"24 hour", true, 86'400'000},
    {"Never Stop", false, 0},
}};
inline constexpr int kPlayTimeNeverStop = 6;

// The speed a stored PlaySpeed stands for: outside 1..10 it is 4.
int NormalisedPlaySpeed(int play_speed);
// The pacing unit: the wait between two moves and between two auto-play steps, the speed x 301 ms.
uint32_t PacingUnitMs(const Settings& settings);

// Reads all eight keys (missing ones take their defaults), then normalises:
// PlaySpeed into 1..10, and AlwaysPlayAgain on whenever PlayTime is below 6.
// The file is never written.
void LoadSettings(const CConfig& config, Settings& settings);

// Writes the eight keys in their order, booleans as 0 or 1. Every write is
// tried; true when all of them reached the file.
bool SaveSettings(CConfig& config, const Settings& values);

}  // namespace corvo
