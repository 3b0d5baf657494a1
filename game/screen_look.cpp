/*
 * Turns what a read pass saw into a snapshot that can be compared, and keeps the ticks of the
 * current run of equal snapshots. A look that differs, moves or is not located cuts the run back
 * to itself, so StandsStill only has to measure how far back in time the run reaches. Looks must
 * be added in the order they were read.
 */
#include "game/screen_look.h"

#include <algorithm>

namespace corvo {

// Reel changes and end-of-game numbers keep their defaults here; ReadGameState fills them in
// before Add compares the look.
ScreenLook ScreenLook::Of(bool located, const std::string& text, const Card& cells, const Reels& reels, uint32_t tick) {
  ScreenLook look;
  look.located = located;
  look.text = text;
  look.cells.reserve(cells.size());
  for (const mainType& c : cells) look.cells.emplace_back(c.value, c.highlighted);
  look.reels = reels;
  look.tick = tick;
  return look;
}

bool ScreenLook::SameAs(const ScreenLook& other) const {
  return located == other.located && text == other.text && cells == other.cells && reels == other.reels &&
         reel_changes == other.reel_changes && tokens == other.tokens && final_score == other.final_score;
}

bool ScreenLook::InMotion() const {
  for (const auto& [value, lit] : cells)
    if (lit && value == 0) return true;
  const bool some_blank = std::find(reels.begin(), reels.end(), 0) != reels.end();
  const bool all_blank = std::all_of(reels.begin(), reels.end(), [](int32_t r) { return r == 0; });
  return some_blank && !all_blank;
}

void StillWatch::Add(const ScreenLook& look) {
  const bool goes_on = !run_.empty() && look.located && !look.InMotion() && look.SameAs(last_);
  if (!goes_on) run_.clear();
  if (run_.size() == kMaxRun) run_.erase(run_.begin());
  run_.push_back(look.tick);
  last_ = look;
}

bool StillWatch::StandsStill(uint32_t max_gap_ms) const {
  if (run_.empty() || !last_.located || last_.InMotion()) return false;
  // Back from the newest look, as far as the looks come close enough together.
  size_t first = run_.size() - 1;
  while (first > 0 && uint32_t(run_[first] - run_[first - 1]) <= max_gap_ms) --first;
  // Ticks 1000, 1043 and 1080 span exactly 80 ms, which is enough. Unsigned differences stay right
  // when the counter wraps.
  return uint32_t(run_.back() - run_[first]) >= kStillSpanMs;
}

}  // namespace corvo
