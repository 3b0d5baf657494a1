/*
 * Drives the program from the view's timers: each handler takes one short step, then kills or
 * re-arms its timer, or leaves it running. Watch ticks read the game for display while auto-play
 * is off. Play ticks read a still screen, ask the engine for moves and play them; if the engine is
 * still busy, a polling timer finishes the step. ReadyForStep is false while a step is open, which
 * keeps further play steps and the hint commands out. OnAutoPlay is the toggle that both full
 * auto-play and single plays go through to start and stop.
 */
#include "app/control_loop.h"

#include "app/wall_clock.h"
#include "game/input.h"

namespace corvo {
namespace {

constexpr uint32_t kSinglePlayGiveUpMs = 3000;
constexpr uint32_t kHoldToStopMs = 3000;
constexpr float kHoldRadius = 15.0f;
constexpr int32_t kAutoPlayNudgePx = 25;

}  // namespace

ControlLoop::ControlLoop(GameScreen& screen, Engine& engine, GameModel& model, Settings& settings,
                         Desktop& desktop, ControlView& view, SecondsClock clock)
    : screen_(screen),
      engine_(engine),
      model_(model),
      settings_(settings),
      desktop_(desktop),
      view_(view),
      clock_(clock ? std::move(clock) : SecondsClock(LocalWallClockSeconds)) {}

void ControlLoop::Start() {
  stats.ShowStartTexts(view_);
  view_.SetTimer(TIMER_WATCH, kWatchPeriodMs);
  view_.SetTimer(TIMER_CLOCK_ENABLE, kClockEnableDelayMs);
}

uint32_t ControlLoop::PacingUnitMs() const { return corvo::PacingUnitMs(settings_); }

void ControlLoop::OnTimer(uint32_t id) {
  switch (id) {
    case TIMER_WATCH: WatchTick(); break;
    case TIMER_PLAY_TIME: PlayTimeTick(); break;
    case TIMER_CLOCK: ClockTick(); break;
    case TIMER_CLOCK_ENABLE: ClockEnableTick(); break;
    case TIMER_FOREGROUND: ForegroundTick(); break;
    case TIMER_TRAY_HIDE: TrayHideTick(); break;
    case TIMER_PLAY: PlayTick(); break;
    case TIMER_PLAY_RESULT: PlayResultTick(); break;
    case TIMER_HINT_RESULT: HintResultTick(); break;
    default: break;
  }
}

void ControlLoop::WatchTick() {
  // The timer is off while the step runs and armed again after it, so the 500 ms count from the
  // end of a slow read.
  view_.KillTimer(TIMER_WATCH);
  if (!view_.IsBugReportFormOpen()) {
    if (screen_.IsLocated() || screen_.TrackGameArea()) {
      MonitorStep();
    } else if (!screen_.HasWindow()) {
      view_.SetStatusText(kActivitySlot, "Game Not Found");
    } else if (!screen_.IsLocated()) {
      view_.SetStatusText(kActivitySlot,
                          screen_.tracking.ZoomResetPending ? "searching for game area" : "Searching for game area");
    }
  }
  view_.SetTimer(TIMER_WATCH, kWatchPeriodMs);
}

void ControlLoop::MonitorStep() {
  // During auto-play the play steps do the reading and counting, so the watch only refreshes the
  // activity text.
  if (!control_.AutoPlayActive) {
    const std::string text = screen_.ReadGameState();
    // Counted only from a screen that read the same a watch tick before: a game-over panel still fading in
    // reads wrong numbers. The watch keeps its pace and does not look twice.
    if (screen_.Looks().StandsStill(2 * kWatchPeriodMs)) stats.UpdateStatistics(text, screen_, view_);
    view_.SetGameState(text);
    if (settings_.AlwaysHint) view_.ShowMoves(engine_.Evaluate(text));
  }
  const char* activity = EngineBusy() ? "Thinking..." : control_.AutoPlayActive ? "Playing..." : "Monitoring game...";
  view_.SetStatusText(kActivitySlot, activity);
}

// Brings a game left in the background to the front in two stages. With no mouse button held by
// the user, one tick sets ForegroundGrace and waits 3000 ms; a later such tick raises the window
// and clears the flag.
void ControlLoop::ForegroundTick() {
  view_.KillTimer(TIMER_FOREGROUND);
  if (screen_.IsForeground() || UserMouseDown(desktop_, false)) {
    view_.SetTimer(TIMER_FOREGROUND, kForegroundPeriodMs);
  } else if (ForegroundGrace) {
    screen_.BringToFront();
    ForegroundGrace = false;
    view_.SetTimer(TIMER_FOREGROUND, kForegroundPeriodMs);
  } else {
    ForegroundGrace = true;
    view_.SetTimer(TIMER_FOREGROUND, kForegroundGraceMs);
  }
}

// The time limit does not cut a game short. It only clears AlwaysPlayAgain, and PlayStep then
// stops auto-play when it next sees the Play Again button.
void ControlLoop::PlayTimeTick() {
  view_.KillTimer(TIMER_PLAY_TIME);
  settings_.AlwaysPlayAgain = false;
}

void ControlLoop::ClockTick() {
  if (ClockEnabled) view_.SetStatusText(kClockSlot, ClockText(clock_() - AutoPlayStartTime));
}

void ControlLoop::ClockEnableTick() {
  view_.KillTimer(TIMER_CLOCK_ENABLE);
  ClockEnabled = true;
}

void ControlLoop::TrayHideTick() {
  view_.KillTimer(TIMER_TRAY_HIDE);
  // Without its icon a hidden window could not be brought back: it stays minimised on the taskbar.
  if (view_.ShowTrayIcon()) view_.HideMainWindow();
}

void ControlLoop::OnAutoPlay() {
  // Starting needs a game area that can be tracked; stopping must work even when the game window
  // is gone.
  if (!control_.AutoPlayActive && !screen_.TrackGameArea()) return;
  control_.AutoPlayActive = !control_.AutoPlayActive;
  const bool on = control_.AutoPlayActive;
  if (on && !control_.SinglePlay) {
    const Point p = desktop_.CursorPos();
    view_.SetCursorPos({p.x, p.y - kAutoPlayNudgePx});
  }
  // Cleared on every stop, or the next press of the AutoPlay button would play a single step only.
  if (!on && control_.SinglePlay) control_.SinglePlay = false;
  if (on) {
    view_.SetTimer(TIMER_PLAY, kFirstPlayTickMs);
    ArmPlayTimeTimer();
    AutoPlayStartTime = clock_();
    view_.SetTimer(TIMER_CLOCK, kClockPeriodMs);
  } else {
    view_.KillTimer(TIMER_PLAY);
    view_.KillTimer(TIMER_PLAY_TIME);
    view_.KillTimer(TIMER_CLOCK);
  }
  // A play-time limit only ends auto-play if games keep starting until it is up.
  if (settings_.PlayTime < kPlayTimeNeverStop && !settings_.AlwaysPlayAgain) settings_.AlwaysPlayAgain = true;
  if (on) {
    if (!screen_.IsForeground()) screen_.BringToFront();
    view_.SetTimer(TIMER_FOREGROUND, kForegroundPeriodMs);
  } else {
    view_.KillTimer(TIMER_FOREGROUND);
  }
  view_.SetAutoPlayFace(control_.AutoPlayActive);
}

// PlayTime is an index into PlayTimeLimits, with kPlayTimeNeverStop as the value just past the
// usable ones. Any other value leaves the timer as it is, which also keeps the table access in
// range.
void ControlLoop::ArmPlayTimeTimer() {
  const int index = settings_.PlayTime;
  if (index == kPlayTimeNeverStop) {
    view_.KillTimer(TIMER_PLAY_TIME);
  } else if (index >= 0 && index < kPlayTimeNeverStop) {
    view_.SetTimer(TIMER_PLAY_TIME, PlayTimeLimits[size_t(index)].ms);
  }
}

void ControlLoop::OnShowHint() {
  if (!screen_.IsLocated() || control_.AutoPlayActive || !ReadyForStep) return;
  const std::string text = screen_.ReadGameState();
  view_.SetGameState(text);
  stats.UpdateStatistics(text, screen_, view_);
  const MoveList list = engine_.Evaluate(text);
  // While the engine is busy the returned list is not shown; HintResultTick polls every 20 ms and
  // shows the model's move point instead.
  if (EngineBusy()) {
    view_.SetTimer(TIMER_HINT_RESULT, kResultPollMs);
  } else {
    view_.ShowMoves(list);
  }
}

void ControlLoop::OnPlayHint() {
  if (!screen_.IsLocated() || control_.AutoPlayActive || !ReadyForStep) return;
  // The start tick and the flag are set before the toggle, because OnAutoPlay reads SinglePlay to
  // leave the pointer where it is.
  SinglePlayStartTick = desktop_.TickCount();
  control_.SinglePlay = true;
  OnAutoPlay();
  // The toggle refuses when the game area cannot be tracked, and the flag must not linger into a
  // later auto-play.
  if (!control_.AutoPlayActive) control_.SinglePlay = false;
}

void ControlLoop::PlayTick() {
  view_.KillTimer(TIMER_PLAY);
  // While the engine thinks, ticks go on without a step, so a lost window or a held button still
  // stops auto-play.
  if (ReadyForStep) PlayStep();
  // Only a running auto-play is stopped: with it off, the toggle would try to start it.
  if (!screen_.HasWindow() && control_.AutoPlayActive) OnAutoPlay();
  HoldToStop();
  if (control_.AutoPlayActive) view_.SetTimer(TIMER_PLAY, PacingUnitMs());
}

// Stops auto-play when the user holds the mouse within 15 pixels of HoldAnchor for 3000 ms. A hold
// first seen at tick 10200, far from the old anchor, moves the anchor there and stops play from
// tick 13200; moving 20 pixels away starts the count again.
void ControlLoop::HoldToStop() {
  const uint32_t now = desktop_.TickCount();
  // Without this, HoldSinceTick would still be 0 at the first tick and a press just begun could
  // look 3000 ms old.
  if (!play_ticked_) {
    play_ticked_ = true;
    HoldSinceTick = now;
  }
  if (UserMouseDown(desktop_, false) && control_.AutoPlayActive) {
    const Point cur = desktop_.CursorPos();
    if (PointDistance(HoldAnchor.x, HoldAnchor.y, cur.x, cur.y) > kHoldRadius) {
      HoldAnchor = cur;
      HoldSinceTick = now;
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is
    // 512 ms.
    if (now - HoldSinceTick >= kHoldToStopMs && !view_.IsAutoPlayButton(desktop_.WindowFromPoint(cur))) OnAutoPlay();
  } else {
    HoldSinceTick = now;
  }
}

void ControlLoop::PlayStep() {
  // No hint command may start while the step looks twice.
  ReadyForStep = false;
  std::string text;
  const bool still = screen_.ReadStillGameState(text);
  ReadyForStep = true;
  if (still) stats.UpdateStatistics(text, screen_, view_);
  view_.SetGameState(text);
  if (!still) {
    // A game that still moves is looked at again at the next tick; a single play gives up as it would.
    if (control_.SinglePlay && SinglePlayTimedOut()) OnAutoPlay();
    return;
  }
  // Checked before the engine is asked, so that no move can start another game once none is
  // wanted.
  if (!settings_.AlwaysPlayAgain && ShowsButton(text, kPlayAgainButton)) {
    OnAutoPlay();
    return;
  }
  // Closed again until the moves are played; on the busy path it stays closed and PlayResultTick
  // opens it.
  ReadyForStep = false;
  const MoveList list = engine_.Evaluate(text);
  if (EngineBusy()) {
    view_.SetTimer(TIMER_PLAY_RESULT, kResultPollMs);
    return;
  }
  screen_.PlayMoves(list, control_, settings_);
  ReadyForStep = true;
  if (control_.SinglePlay) {
    // A single play ends with the first non-empty move list, or after 3000 ms without one.
    if (!list.empty() || SinglePlayTimedOut()) OnAutoPlay();
  }
}

bool ControlLoop::SinglePlayTimedOut() const {
  return desktop_.TickCount() - SinglePlayStartTick >= kSinglePlayGiveUpMs;
}

void ControlLoop::PlayResultTick() {
  // The timer keeps running, so this polls again in 20 ms.
  if (EngineBusy()) return;
  view_.KillTimer(TIMER_PLAY_RESULT);
  const MoveList list{kMarkCellMove};
  // The cell is clicked only on a screen that stands still; otherwise the next step plays the same point.
  std::string text;
  const bool still = screen_.ReadStillGameState(text);
  if (model_.MovePoint.IsMove() && still) {
    // Auto-play may have been switched off while the engine was thinking; the late result is then
    // not played.
    if (control_.AutoPlayActive) screen_.PlayMoves(list, control_, settings_);
    if (control_.SinglePlay) OnAutoPlay();
  }
  // Reopened even when nothing was played, or no later step could run.
  ReadyForStep = true;
  if (control_.AutoPlayActive) view_.SetTimer(TIMER_PLAY, PacingUnitMs());
}

void ControlLoop::HintResultTick() {
  if (EngineBusy()) return;
  view_.KillTimer(TIMER_HINT_RESULT);
  const MoveList list{kMarkCellMove};
  const std::string text = screen_.ReadGameState();
  if (model_.MovePoint.IsMove()) {
    view_.SetGameState(text);
    view_.ShowMoves(list);
  }
}

}  // namespace corvo
