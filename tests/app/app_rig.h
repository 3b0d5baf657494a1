#pragma once
// The session on the simulated desktop, with the shortcuts the control-loop
// tests use to set up a game screen.
#include <cstdint>

#include "simrun/sim_session.h"
#include "support/play_until.h"

namespace corvo::testing {

using RecordingView = simrun::VirtualTimeView;

struct AppRig : simrun::SimSession {
  static constexpr int64_t kStartSeconds = simrun::SessionOptions{}.start_seconds;

  explicit AppRig(uint64_t seed = 20261215, gamesim::GameRules rules = {})
      : simrun::SimSession(Options(seed, rules)) {}

  static sim::NewWindow Window(std::string title, std::string class_name, PlatformRect rect, WindowId parent = kNoWindow) {
    return BackgroundWindow(std::move(title), std::move(class_name), rect, parent);
  }

  // Drives the game by its rules to a card screen with cells to mark.
  bool ToCardWithMarks() {
    gamesim::SpinmarkGame& g = game.MutableGame();
    if (!PlayUntil(g, gamesim::SimScreen::kCard)) return false;
    for (int spin = 0; spin < 100; ++spin) {
      for (int c = 0; c < kCardCells; ++c)
        if (g.Highlighted(c)) return true;
      if (!g.PressSpin() && !PlayUntil(g, gamesim::SimScreen::kCard)) return false;
    }
    return false;
  }

  sim::GameWindow& game = Game();

 private:
  static simrun::SessionOptions Options(uint64_t seed, gamesim::GameRules rules) {
    simrun::SessionOptions o;
    o.seed = seed;
    o.rules = rules;
    return o;
  }
};

}  // namespace corvo::testing
