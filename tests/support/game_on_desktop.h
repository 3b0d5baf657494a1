#pragma once
// The simulated game in its browser window on a large simulated desktop at a
// display scaling, and the program's game screen looking at it.
#include <cstdint>

#include "engine/game_model.h"
#include "game/game_screen.h"
#include "sim/game_window.h"
#include "sim/sim_desktop.h"

namespace corvo::testing {

struct GameOnDesktop {
  explicit GameOnDesktop(int32_t dpi)
      : desktop(Options(dpi)), game(desktop, sim::GameWindow::RightSizedAt({10, 20}, desktop), 7311),
        screen(desktop, model) {}
  static sim::SimDesktop::Options Options(int32_t dpi) {
    sim::SimDesktop::Options o;
    o.screen_width = 2400;
    o.screen_height = 1600;
    o.dpi = dpi;
    return o;
  }
  // Up to `passes` passes until the area is settled on the screen the game shows now.
  bool Settle(int passes) {
    game.MutableGame();  // the page draws what the game shows now
    for (int pass = 0; pass < passes; ++pass) {
      screen.ReadGameState();
      if (screen.tracking.AreaSettled && screen.tracking.ScreenMode != kScreenNone) return true;
    }
    return false;
  }

  sim::SimDesktop desktop;
  sim::GameWindow game;
  GameModel model;
  GameScreen screen;
};

}  // namespace corvo::testing
