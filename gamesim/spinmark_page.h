#pragma once
// The game as a web page: the rules, the picture of the current screen, and
// mouse and keyboard input in page coordinates. Hosts (the browser-like
// window, the simulated desktop) talk to this. Given a clock, the page can
// move as a web game does (gamesim/page_motion.h): then what it shows and
// when it takes a press follow the clock.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "gamesim/page_layout.h"
#include "gamesim/page_motion.h"
#include "gamesim/page_view.h"
#include "gamesim/spinmark_game.h"
#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo::gamesim {

enum class PointerButton : uint8_t { kPrimary, kSecondary, kMiddle };

class SpinmarkPage {
 public:
  // Milliseconds from any fixed moment, never going back.
  using Clock = std::function<uint64_t()>;

  explicit SpinmarkPage(uint64_t seed, GameRules rules = {}) : game_(seed, rules) {}

  // The host's clock, and how the page moves by it. Without a clock nothing moves.
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  void SetAnimation(const PageAnimation& animation) { animation_ = animation; }
  const PageAnimation& Animation() const { return animation_; }

  // The game reacts when the primary button goes down, as its buttons and
  // cells do; releases and the other buttons do nothing. With a click
  // latency the press reaches the game that much later.
  void MouseButton(Point page, PointerButton button, bool down);
  // Press and release at one point.
  void Click(Point page) {
    MouseButton(page, PointerButton::kPrimary, true);
    MouseButton(page, PointerButton::kPrimary, false);
  }
  void Key(uint16_t virtual_key, bool up) { game_.Key(virtual_key, up); }

  // Hands the game every press whose time has come. Picture() does so itself;
  // a host calls this to keep the game's record current between pictures.
  void Update();
  // Presses on their way, or the page still moving: the host should look again soon.
  bool Changing();
  // The page moves and takes no press.
  bool Busy();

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
  struct Press {
    uint64_t due;
    Point page;
  };
  uint64_t Now() const { return clock_ ? clock_() : 0; }
  bool Moving() const { return clock_ && animation_.Moves(); }
  // The press reaching the game at `at`.
  void Deliver(Point page, uint64_t at);
  // Drops a motion that has ended: the still picture shows from then on.
  void EndMotion(uint64_t now);

  SpinmarkGame game_;
  Clock clock_;
  PageAnimation animation_;
  std::deque<Press> presses_;
  std::optional<PageMotion> motion_;
  uint64_t motions_ = 0;
  uint64_t motion_frame_ = 0;  // the frame key of the picture while a motion runs
  Image picture_;
  bool dirty_ = true;
  uint64_t revision_ = 0;
};

}  // namespace corvo::gamesim
