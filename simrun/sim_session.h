#pragma once
// The program's core, the same object the main dialog owns, next to the
// simulated game on the simulated desktop, all in virtual time. The engine's
// worker finishes a fixed virtual time after it was started, so pacing and
// result pick-up are exact and repeatable.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/program_core.h"
#include "sim/game_window.h"
#include "simrun/virtual_time_view.h"

namespace corvo::simrun {

struct SessionOptions {
  uint64_t seed = 20261215;
  gamesim::GameRules rules;
  uint32_t worker_ms = 40;  // virtual time one computation takes
  // The local time the session starts at, in whole seconds.
  int64_t start_seconds = 1'800'000'000;
  // The desktop's display scaling; the game's browser draws at dpi / 96.
  int32_t dpi = 96;
  // How every game window's page moves, in virtual time; still by default.
  gamesim::PageAnimation animation;
  // The monitor's colour profile, as its file's bytes: the browser converts into it (none: sRGB).
  std::vector<uint8_t> colour_profile;
};

class SimSession {
 public:
  explicit SimSession(const SessionOptions& options = {});
  ~SimSession();
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

  // A window that opens behind the foreground one.
  static sim::NewWindow BackgroundWindow(std::string title, std::string class_name, PlatformRect rect,
                                         WindowId parent = kNoWindow);

  // The game window the user sees now (the newest one opened).
  sim::GameWindow& Game() { return *games_.back(); }
  const gamesim::SessionRecord& GameRecord() { return Game().Game().Session(); }
  // What every game window of the session recorded, in the order they opened.
  gamesim::SessionRecord CombinedRecord() const;
  // The totals and best score of that record, without copying it: a script checks
  // them at every step, and a long session has thousands of games.
  gamesim::SessionTotals CombinedTotals();
  int32_t CombinedBestScore();
  // Opens a fresh game window at `top_left`, in front; the old one stays as it is.
  sim::GameWindow& OpenGame(Point top_left);
  // How the game windows' pages move from now on, those open and those opened later.
  void SetAnimation(const gamesim::PageAnimation& animation);

  // The program's start-up, with `settings` as the settings file holds them: they are written to a
  // file of the session's own and read back as the program reads its file.
  void Start();

  // Tracking passes until the game area is located.
  bool Locate();
  Point AutoPlayButtonCentre() const;
  // The user clicks the AutoPlay button: the pointer goes there, then the command runs.
  void ClickAutoPlay();

  uint32_t worker_ms;
  bool refuse_workers = false;
  uint64_t worker_done_at = 0;
  int workers = 0;

  sim::SimDesktop desktop;
  WindowId main_window = kNoWindow;
  VirtualTimeView view{desktop};
  ProgramCore core;
  GameModel& model = core.model;
  GameScreen& screen = core.screen;
  Engine& engine = core.engine;
  Settings& settings = core.settings;
  ControlLoop& loop = core.loop;

 private:
  const int64_t start_seconds_;
  std::string settings_path_;
  gamesim::GameRules rules_;
  gamesim::PageAnimation animation_;
  DisplayColours colours_;
  uint64_t next_seed_;
  std::vector<std::unique_ptr<sim::GameWindow>> games_;
  // Finished games are never changed again, so each is added in once: per window,
  // how many leading games are in folded_totals_ and folded_best_.
  void FoldFinishedGames();
  std::vector<size_t> folded_;
  gamesim::SessionTotals folded_totals_;
  int32_t folded_best_ = 0;
};

}  // namespace corvo::simrun
