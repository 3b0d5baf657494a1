#pragma once
// A click takes a while to reach a web game, and the game a while to show it:
// until the pixels a click was aimed at have changed and come to rest again, or
// a bounded time has passed, the same target is not clicked again. A second
// press on the way would land on whatever the first one brought up, and a
// screen that has only begun to fade still reads as the one clicked.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/game_model.h"
#include "game/screen_look.h"
#include "platform/geometry.h"

namespace corvo {

struct ClickTarget {
  MoveCode move = -1;
  int32_t cell = -1;         // a mark's card cell, when known
  Point point{-1, -1};       // a mark's click point
  int32_t wild_column = -1;  // the column whose wild reel a mark uses
  // The pixels that show the game took the click (window coordinates, page pixels).
  std::vector<Rect> shows_on;
};

class ClicksInFlight {
 public:
  // How long a click may take to show before its target may be clicked again.
  static constexpr uint32_t kInFlightMs = 2000;
  // The pixels of the rectangles, in order, as the current pass shows them; empty when it cannot.
  using PixelsOf = std::function<std::vector<uint8_t>(const std::vector<Rect>&)>;

  // How long the clicked target's pixels must stay as they are after their last change.
  static constexpr uint32_t kRestMs = kStillSpanMs;

  // Clicking `target` now would repeat the last click while it is still on its
  // way: the same target (another cell of the wild column it used counts as
  // the same), less than kInFlightMs ago, and its pixels either still as they
  // were, or changed less than kRestMs ago, or changing now.
  bool Holds(const ClickTarget& target, uint32_t now, const PixelsOf& pixels_of) const;
  // A click went to `target`; `pixels` are its pixels just before.
  void Clicked(ClickTarget target, std::vector<uint8_t> pixels, uint32_t now);
  // A read pass at `now`: notes whether the last click's pixels have changed since the pass before.
  void Watch(uint32_t now, const PixelsOf& pixels_of);

 private:
  bool SameTarget(const ClickTarget& t) const;
  bool InFlight(uint32_t now) const { return clicked_ && uint32_t(now - tick_) < kInFlightMs; }

  bool clicked_ = false;
  ClickTarget last_;
  std::vector<uint8_t> seen_;  // its pixels as last seen, first those just before the click
  bool changed_ = false;       // they have differed from those before the click
  uint32_t tick_ = 0;
  uint32_t changed_at_ = 0;  // the pass that last saw them change
};

}  // namespace corvo
