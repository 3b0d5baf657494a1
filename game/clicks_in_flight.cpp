#include "game/clicks_in_flight.h"

namespace corvo {

bool ClicksInFlight::SameTarget(const ClickTarget& t) const {
  if (t.move != last_.move) return false;
  if (t.move != kMarkCellMove) return true;
  const bool same_cell = (t.cell >= 0 && t.cell == last_.cell) || (t.point.x >= 0 && t.point == last_.point);
  // One wild, one mark: the column's other cells go dark once the game has taken it.
  const bool same_wild = last_.wild_column >= 0 && t.cell >= 0 && t.cell % kCardColumns == last_.wild_column;
  return same_cell || same_wild;
}

bool ClicksInFlight::Holds(const ClickTarget& target, uint32_t now, const PixelsOf& pixels_of) const {
  if (!InFlight(now) || !SameTarget(target)) return false;
  // Pixels that cannot be compared (the game moved away) let it go.
  const std::vector<uint8_t> pixels = pixels_of(last_.shows_on);
  if (pixels.empty()) return false;
  if (pixels != seen_ || !changed_) return true;
  // Its rest counts from the last change: a fade's first frames may read as the old screen.
  return uint32_t(now - changed_at_) < kRestMs;
}

void ClicksInFlight::Clicked(ClickTarget target, std::vector<uint8_t> pixels, uint32_t now) {
  clicked_ = !pixels.empty();
  last_ = std::move(target);
  seen_ = std::move(pixels);
  changed_ = false;
  tick_ = now;
}

void ClicksInFlight::Watch(uint32_t now, const PixelsOf& pixels_of) {
  if (!InFlight(now)) return;
  std::vector<uint8_t> pixels = pixels_of(last_.shows_on);
  if (pixels.empty() || pixels == seen_) return;
  seen_ = std::move(pixels);
  changed_ = true;
  changed_at_ = now;
}

}  // namespace corvo
