#pragma once
// The game as a web page: the rules, the picture of the current screen, and
// mouse and keyboard input in page coordinates. Hosts (the browser-like
// window, the simulated desktop) talk to this.
#include <cstdint>

#include "gamesim/page_layout.h"
#include "gamesim/page_view.h"
#include "gamesim/spinmark_game.h"
#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo::gamesim {

enum class PointerButton : uint8_t { kPrimary, kSecondary, kMiddle };

class SpinmarkPage {
 public:
  explicit SpinmarkPage(uint64_t seed, GameRules rules = {}) : game_(seed, rules) {}

  // The game reacts when the primary button goes down, as its buttons and
  // cells do; releases and the other buttons do nothing.
  void MouseButton(Point page, PointerButton button, bool down);
  // Press and release at one point.
  void Click(Point page) {
    MouseButton(page, PointerButton::kPrimary, true);
    MouseButton(page, PointerButton::kPrimary, false);
  }
  void Key(uint16_t virtual_key, bool up) { game_.Key(virtual_key, up); }

  // The current screen, 848 x 600, redrawn only after something changed.
  const Image& Picture();
  // Counts the redraws of Picture(), so that a host can keep what it made of one.
  uint64_t PictureRevision() const { return revision_; }

  SpinmarkGame& Game() {
    dirty_ = true;  // the caller may act on the game directly
    return game_;
  }
  const SpinmarkGame& Game() const { return game_; }

 private:
  SpinmarkGame game_;
  Image picture_;
  bool dirty_ = true;
  uint64_t revision_ = 0;
};

}  // namespace corvo::gamesim
