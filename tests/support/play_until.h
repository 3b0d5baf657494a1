#pragma once
// Drives the simulated game by its rules (no screen reading) to a chosen
// screen, as a quick way to set up a test.
#include "gamesim/spinmark_game.h"

namespace corvo::testing {

// Marks the first lit cell, else spins, else presses the screen's button.
inline void PlayOneStep(gamesim::SpinmarkGame& g) {
  using gamesim::SimScreen;
  switch (g.Screen()) {
    case SimScreen::kStart:
    case SimScreen::kFreeSpinsAward:
    case SimScreen::kFreeSpinsStart: g.PressPlay(); return;
    case SimScreen::kWildBonus: g.PressCollect(); return;
    case SimScreen::kGameOver: g.PressPlayAgain(); return;
    case SimScreen::kCard:
      for (int i = 0; i < 25; ++i)
        if (g.Highlighted(i)) {
          g.ClickCell(i);
          return;
        }
      g.PressSpin();
      return;
  }
}

// False when the screen did not come up within the step limit.
inline bool PlayUntil(gamesim::SpinmarkGame& g, gamesim::SimScreen target, int max_steps = 5000) {
  for (int step = 0; step < max_steps; ++step) {
    if (g.Screen() == target) return true;
    PlayOneStep(g);
  }
  return g.Screen() == target;
}

}  // namespace corvo::testing
