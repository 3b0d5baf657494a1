#pragma once
// The program's core as one object: the game model, the settings, the engine,
// the game screen and the control loop, wired once, with the start-up steps
// that decide anything in the order the program runs them. The main dialog
// owns one and so does every simulated session, so both run the same wiring.
#include <cstdint>
#include <string_view>

#include "app/control_loop.h"
#include "app/control_view.h"
#include "engine/engine.h"
#include "engine/game_model.h"
#include "game/game_screen.h"
#include "platform/desktop.h"
#include "settings/config.h"
#include "settings/settings.h"

namespace corvo {

struct ProgramClocks {
  Engine::SecondsClock engine;        // empty: the system clock
  Engine::ThreadStarter starter;      // empty: a real thread
  ControlLoop::SecondsClock loop;     // empty: the system clock
};

class ProgramCore {
 public:
  ProgramCore(Desktop& desktop, ControlView& view, ProgramClocks clocks = {});
  ProgramCore(const ProgramCore&) = delete;
  ProgramCore& operator=(const ProgramCore&) = delete;

  // Start-up: this thread's random generator seeded from the clock, the settings read from `config`,
  // always-on-top applied, the start-up sound (its file found from `program_directory`), the loop's
  // flags, then its start texts and timers. `main_window` is the program's own window, never the game's.
  void Start(const CConfig& config, WindowId main_window, std::string_view program_directory);
  // The options dialog closed with OK: the settings read again and always-on-top applied again.
  void ReloadSettings(const CConfig& config);

  GameModel model;
  Settings settings;
  Engine engine;
  GameScreen screen;
  ControlLoop loop;

 private:
  ControlView& view_;
};

}  // namespace corvo
