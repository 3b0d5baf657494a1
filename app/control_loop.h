#pragma once
// The control loop of the main dialog: every window timer's handler, the hint
// and auto-play commands, and the read-think-play cycle of auto-play with its
// stop rules. The dialog forwards its timer messages and button commands here;
// everything else is reached through the GameScreen, the Engine and the view.
#include <cstdint>
#include <functional>

#include "app/control_view.h"
#include "app/statistics.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "settings/settings.h"

namespace corvo {

class ControlLoop {
 public:
  // The local date and time in whole seconds; empty means the system clock.
  using SecondsClock = std::function<int64_t()>;

  ControlLoop(GameScreen& screen, Engine& engine, GameModel& model, Settings& settings, Desktop& desktop,
              ControlView& view, SecondsClock clock = {});
  ControlLoop(const ControlLoop&) = delete;
  ControlLoop& operator=(const ControlLoop&) = delete;

  // The dialog's start: counter texts, the watch timer and the clock-enable timer.
  void Start();

  void OnTimer(uint32_t id);

  // Commands of the AutoPlay, Show Hint and Play Hint buttons.
  void OnAutoPlay();
  void OnShowHint();
  void OnPlayHint();
  void ArmPlayTimeTimer();

  void MonitorStep();
  void PlayStep();

  // The settings' pacing unit.
  uint32_t PacingUnitMs() const;

  // The local date and time in whole seconds, by the loop's clock.
  int64_t NowSeconds() const { return clock_(); }

  bool AutoPlayActive() const { return control_.AutoPlayActive; }
  bool SinglePlay() const { return control_.SinglePlay; }
  const PlayControl& Control() const { return control_; }

  uint32_t SinglePlayStartTick = 0;
  bool ReadyForStep = true;
  bool ClockEnabled = false;
  bool ForegroundGrace = false;
  int64_t AutoPlayStartTime = 0;
  Point HoldAnchor{0, 0};
  uint32_t HoldSinceTick = 0;
  Statistics stats;

 private:
  void WatchTick();
  void PlayTimeTick();
  void ClockTick();
  void ClockEnableTick();
  void ForegroundTick();
  void TrayHideTick();
  void PlayTick();
  void HoldToStop();
  // A single play has found nothing to play for as long as it may look.
  bool SinglePlayTimedOut() const;
  void PlayResultTick();
  void HintResultTick();
  bool EngineBusy() const { return model_.EngineBusy.load(std::memory_order_acquire); }

  GameScreen& screen_;
  Engine& engine_;
  GameModel& model_;
  Settings& settings_;
  Desktop& desktop_;
  ControlView& view_;
  SecondsClock clock_;
  // The flags PlayMoves re-reads between moves, so they live in its own record.
  PlayControl control_;
  bool play_ticked_ = false;
};

}  // namespace corvo
