#pragma once
// A click takes a while to reach a web game, and the game a while to show it:
// until the pixels a click was aimed at have changed, or a bounded time has
// passed, the same target is not clicked again. A second press on the way
// would land on whatever the first one brought up.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/game_model.h"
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

  // Clicking `target` now would repeat the last click while it is still on its
  // way: the same target (another cell of the wild column it used counts as
  // the same), less than kInFlightMs ago, and its pixels still as they were.
  bool Holds(const ClickTarget& target, uint32_t now, const PixelsOf& pixels_of) const;
  // A click went to `target`; `pixels` are its pixels just before.
  void Clicked(ClickTarget target, std::vector<uint8_t> pixels, uint32_t now);

 private:
  bool SameTarget(const ClickTarget& t) const;

  bool clicked_ = false;
  ClickTarget last_;
  std::vector<uint8_t> pixels_;
  uint32_t tick_ = 0;
};

}  // namespace corvo
