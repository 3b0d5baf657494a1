#pragma once
// What read passes made of the game, kept to tell a screen that stands still
// from one that moves: a web game runs its reels, fades its highlights and its
// screens, and only a screen that has read the same for a while is one to act on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_model.h"

namespace corvo {

struct ScreenLook {
  bool located = false;
  std::string text;
  std::vector<std::pair<int32_t, bool>> cells;  // value and lit, in card order
  Reels reels;
  // Per reel, how often its pixels have changed: a reel that runs changes them at every look, even where its
  // reads agree (a strip that shows the same number again).
  std::vector<uint32_t> reel_changes;
  // The end-of-game numbers, on the game-over screen; -1 elsewhere.
  int32_t tokens = -1;
  int32_t final_score = -1;
  uint32_t tick = 0;  // when it was read

  static ScreenLook Of(bool located, const std::string& text, const Card& cells, const Reels& reels, uint32_t tick);
  // The same state text, cells, reels, reel pixels and numbers (the time aside).
  bool SameAs(const ScreenLook& other) const;
  // No screen at rest shows this: a lit cell without a number, or a reel read
  // as nothing beside reels that show something (a reel still running). Five
  // blank reels are a card before its first spin.
  bool InMotion() const;
};

// How long a screen must read the same before it counts as standing still: a
// fade or a cross-fade shows to the readers only after some frames.
inline constexpr uint32_t kStillSpanMs = 80;
// Looks further apart than this do not tell whether the screen moved between them.
inline constexpr uint32_t kStillLookMaxGapMs = 250;
// How long a step waits between its looks, taking turns, and for how long in
// all. Two gaps with no common divisor: a reel that runs through its strip in
// step with one of them would read alike at every look.
inline constexpr uint32_t kStillLookGapsMs[] = {43, 37};
inline constexpr uint32_t kStillWaitLimitMs = 400;

// The looks of one screen as they come, and whether it stands still.
class StillWatch {
 public:
  void Add(const ScreenLook& look);
  // The newest look is located, at rest, and the same as every look back over
  // at least kStillSpanMs, no two of them further apart than `max_gap_ms`.
  bool StandsStill(uint32_t max_gap_ms = kStillLookMaxGapMs) const;
  const ScreenLook& Last() const { return last_; }

 private:
  static constexpr size_t kMaxRun = 32;
  ScreenLook last_;
  std::vector<uint32_t> run_;  // the ticks of the looks the same as the newest, oldest first
};

}  // namespace corvo
