#pragma once
// The little language corvo-sim reads: one user action or check per line,
// `#` starts a comment. Durations are a number with ms, s, m or h (a bare
// number is milliseconds), and may be chained: 1h30m.
//
//   wait 5s                      let virtual time pass
//   until games 20 within 24h    run until a condition holds (default limit 1h)
//   expect autoplay off          check a condition now
//   autoplay | showhint | playhint   press a button of the main window
//   pointer X Y                  move the mouse
//   hold 3500ms [X Y]            hold the primary button (hold-secondary: the other one)
//   move-game X Y | resize-game W H | cover-game | uncover-game
//   minimise-game | restore-game | front-game | close-game | open-game X Y
//   option PlaySpeed 2           change a setting through the options dialog, then OK
//   animate preset | off | SPIN HIGHLIGHT SCREEN LATENCY
//                                how the game moves from now on: the preset, none, or the spin, the
//                                highlight fade, the screen fade and the click latency (durations)
//   print                        print the status texts and counters
//   memory                       print the heap in use and the resident size
//
// Conditions: games N, finished N, mistakes N, ignored N (presses the moving game ignored), autoplay on|off,
// activity "TEXT", screen NAME, counters-match-game, and hint none|mark|press N
// (what the last Show Hint showed: nothing, a cell to mark, button N to press).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamesim/page_motion.h"
#include "gamesim/spinmark_game.h"
#include "platform/geometry.h"

namespace corvo::simrun {

struct ScriptCondition {
  enum class Kind { kGames, kFinished, kMistakes, kIgnored, kAutoPlay, kActivity, kScreen, kCountersMatchGame, kHint };
  Kind kind = Kind::kGames;
  int64_t number = 0;
  bool on = false;
  std::string text;
  gamesim::SimScreen screen = gamesim::SimScreen::kStart;
};

struct ScriptCommand {
  enum class Kind {
    kWait,
    kUntil,
    kExpect,
    kAutoPlay,
    kShowHint,
    kPlayHint,
    kPointer,
    kHold,
    kHoldSecondary,
    kMoveGame,
    kResizeGame,
    kCoverGame,
    kUncoverGame,
    kMinimiseGame,
    kRestoreGame,
    kFrontGame,
    kCloseGame,
    kOpenGame,
    kOption,
    kPrint,
    kMemory,
    kAnimate,
  };
  Kind kind = Kind::kWait;
  int line = 0;
  std::string source;  // the line as written, for messages
  uint64_t ms = 0;     // wait, hold, until's limit
  bool has_point = false;
  Point point{0, 0};   // pointer, hold, move-game, open-game; resize-game's size
  ScriptCondition condition;
  std::string key;  // option
  std::string value;
  gamesim::PageAnimation animation;  // animate
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  int error_line = 0;  // 0: no error
  std::string error;
  bool Ok() const { return error_line == 0; }
};

inline constexpr uint64_t kDefaultUntilLimitMs = 3'600'000;

ParsedScript ParseScript(std::string_view text);
// False for anything but a chain of number-unit pairs; a bare number is ms.
bool ParseDuration(std::string_view text, uint64_t& ms);
// "start", "card", "free-spins-award", "free-spins-start", "wild-bonus", "game-over".
bool ParseScreenName(std::string_view text, gamesim::SimScreen& screen);
std::string_view ScreenName(gamesim::SimScreen screen);

}  // namespace corvo::simrun
