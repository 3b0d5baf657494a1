#pragma once
// The control loop wired to the simulated game in virtual time: the engine's
// worker runs on the simulated clock, a fixed time after it was started, so
// pacing and result pick-up are measured exactly.
#include <cstdint>
#include <functional>
#include <thread>

#include "app/control_loop.h"
#include "app/recording_view.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "sim/game_window.h"
#include "support/play_until.h"

namespace corvo::testing {

struct AppRig {
  static constexpr int64_t kStartSeconds = 1'800'000'000;

  explicit AppRig(uint64_t seed = 20261215, gamesim::GameRules rules = {})
      : game(desktop, sim::GameWindow::RightSizedAt({60, 40}), seed, rules) {
    // The program's own window, with its AutoPlay button, beside the game.
    main_window = desktop.AddWindow(Window("Spinmark Corvo", "#32770", {960, 600, 1240, 900}));
    view.autoplay_button = desktop.AddWindow(Window("AutoPlay", "Button", {980, 620, 1080, 660}, main_window));
    screen.MainWindowHandle = main_window;
    desktop.Activate(game.Window());
    desktop.UserMoveMouse({1100, 800});
    view.on_timer = [this](uint32_t id) { loop.OnTimer(id); };
  }

  // A window that opens behind the foreground one.
  static sim::NewWindow Window(std::string title, std::string class_name, Rect rect, WindowId parent = kNoWindow) {
    sim::NewWindow w;
    w.title = std::move(title);
    w.class_name = std::move(class_name);
    w.rect = rect;
    w.parent = parent;
    w.activate = false;
    return w;
  }

  // Tracking passes until the game area is located.
  bool Locate() {
    for (int pass = 0; pass < 8 && !screen.IsLocated(); ++pass) screen.TrackGameArea();
    return screen.IsLocated();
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
  Point AutoPlayButtonCentre() const { return {1030, 640}; }

  sim::SimDesktop desktop;
  sim::GameWindow game;
  WindowId main_window = kNoWindow;
  GameModel model;
  GameScreen screen{desktop, model};
  uint32_t worker_ms = 40;
  bool refuse_workers = false;
  uint64_t worker_done_at = 0;
  int workers = 0;
  Engine engine{model, [this] { return kStartSeconds; },
                [this](std::thread&, std::function<void()> body) {
                  if (refuse_workers) return false;
                  ++workers;
                  desktop.After(worker_ms, [this, body] {
                    body();
                    worker_done_at = desktop.Clock().ElapsedMs();
                  });
                  return true;
                }};
  Settings settings;
  RecordingView view{desktop};
  ControlLoop loop{screen, engine, model, settings, desktop, view,
                   [this] { return kStartSeconds + int64_t(desktop.Clock().ElapsedMs() / 1000); }};
};

}  // namespace corvo::testing
