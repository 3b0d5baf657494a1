#pragma once
// The STATS bar's counters and the elapsed auto-play clock: a game is counted
// once, at the first game-over screen read after it was seen in play.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/control_view.h"
#include "game/game_screen.h"

namespace corvo {

class Statistics {
 public:
  // Writes "Games: 0", "HiScore: 0" and "Tokens: 0".
  void ShowStartTexts(ControlView& view) const;
  // Takes the text just read; a game-over screen counts when armed, a play
  // screen in the foreground re-arms.
  void UpdateStatistics(std::string_view text, GameScreen& screen, ControlView& view);

  int32_t GamesCount = 0;
  int32_t HiScoreValue = 0;
  int32_t TokensTotal = 0;
  bool GameOverArmed = true;

 private:
  void ShowCounters(ControlView& view) const;
};

// "%H:%M:%S" of the elapsed time's time of day: hours wrap to 00 after 24 hours.
// A negative span (the clock was set back) reads 00:00:00.
std::string ClockText(int64_t elapsed_seconds);

}  // namespace corvo
