#pragma once
// Everything a page painter needs to draw one screen, taken from the game or
// built by hand (the template cutter and the pixel tests build their own).
#include <array>
#include <cstdint>

#include "gamesim/spinmark_game.h"
#include "vision/image.h"

namespace corvo::gamesim {

enum class SpinButtonLook : uint8_t {
  kDimmed,  // marks are pending: the button is greyed out and does nothing
  kNormal,  // a regular spin
  kBright,  // a free spin
};
enum class BonusBarLook : uint8_t { kShaded, kFlat };
enum class PlayAgainLook : uint8_t { kShaded, kPale };

// A reel that is still running: its strip moves down through the window, the
// symbol in it sliding out at the bottom while the next comes in from above.
struct ReelRun {
  bool running = false;
  ReelSymbol shown;
  ReelSymbol next;
  int32_t offset = 0;  // how far `shown` has moved down from its place, in pixels
};

struct CardView {
  CardNumbers numbers{};
  std::array<bool, kCardCells> marked{};
  std::array<bool, kCardCells> highlighted{};
  ReelRow reels{};
  std::array<ReelRun, kReels> runs{};  // none running on a still page
  SpinButtonLook spin = SpinButtonLook::kNormal;
  int32_t score = 0;
  int32_t lines = 0;
  int32_t spins_left = 0;
  int32_t free_spins = 0;
  int32_t game_number = 1;
};

struct PageView {
  SimScreen screen = SimScreen::kStart;
  CardView card;  // also the dimmed picture behind the pop-up screens
  int32_t award_lines = 0;
  int32_t award_spins = 0;
  int32_t bonus_wilds = 0;
  int32_t bonus_points = 0;
  BonusBarLook bonus_bar = BonusBarLook::kShaded;
  int32_t final_score = 0;
  int32_t tokens = 0;
  int32_t marks = 0;
  int32_t mistakes = 0;
  PlayAgainLook play_again = PlayAgainLook::kShaded;
};

PageView ViewOf(const SpinmarkGame& game);

// The whole 848 x 600 page of one screen.
Image PaintPage(const PageView& view);

}  // namespace corvo::gamesim
