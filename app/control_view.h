#pragma once
// What the control loop needs of its window: timers by id, the five status
// texts, the AutoPlay button's faces, the display panel, the pointer, the few
// questions only the window can answer, and what start-up asks of it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game_model.h"
#include "platform/desktop.h"
#include "platform/geometry.h"

namespace corvo {

enum TimerId : uint32_t {
  TIMER_TRAY_HIDE = 103,
  TIMER_WATCH = 104,
  TIMER_PLAY = 105,
  TIMER_PLAY_TIME = 106,
  TIMER_CLOCK = 107,
  TIMER_CLOCK_ENABLE = 108,
  TIMER_FOREGROUND = 109,
  TIMER_HINT_RESULT = 110,
  TIMER_PLAY_RESULT = 112,
};

inline constexpr uint32_t kTrayHidePeriodMs = 100;
inline constexpr uint32_t kWatchPeriodMs = 500;
inline constexpr uint32_t kFirstPlayTickMs = 500;
inline constexpr uint32_t kClockPeriodMs = 1000;
inline constexpr uint32_t kClockEnableDelayMs = 60'000;
inline constexpr uint32_t kForegroundPeriodMs = 500;
inline constexpr uint32_t kForegroundGraceMs = 3000;
inline constexpr uint32_t kResultPollMs = 20;

// Status slots: activity line, clock, games, high score, tokens.
enum StatusSlot : int { kActivitySlot = 0, kClockSlot = 1, kGamesSlot = 2, kHiScoreSlot = 3, kTokensSlot = 4 };
inline constexpr int kStatusSlotCount = 5;

class ControlView {
 public:
  virtual ~ControlView() = default;
  // Arming an armed id restarts its period from now, as window timers do.
  virtual void SetTimer(uint32_t id, uint32_t ms) = 0;
  virtual void KillTimer(uint32_t id) = 0;
  // Slots outside 0..4 are ignored; the text is repainted at once.
  virtual void SetStatusText(int slot, std::string_view text) = 0;
  // The STOP face (true) disables Show Hint and Play Hint; the AUTOPLAY face
  // enables Play Hint, and Show Hint while the dialog is expanded.
  virtual void SetAutoPlayFace(bool stop_face) = 0;
  // The display panel.
  virtual void SetGameState(std::string_view text) = 0;
  virtual void ShowMoves(const MoveList& moves) = 0;
  // Screen coordinates; the pointer jumps there without a click.
  virtual void SetCursorPos(Point screen) = 0;
  virtual bool IsAutoPlayButton(WindowId window) = 0;
  virtual bool IsBugReportFormOpen() = 0;
  // Puts the tray icon in the notification area; true when it is there.
  virtual bool ShowTrayIcon() = 0;
  virtual void HideMainWindow() = 0;
  // At start and after the options dialog's OK: on brings the window to the front and into the topmost
  // band, off takes it out of that band; neither moves nor sizes it.
  virtual void PlaceAlwaysOnTop(bool on) = 0;
  // The start-up sound, by its full path; it plays without waiting.
  virtual void PlayStartSound(const std::string& path) = 0;
};

// The support library's bug-report form: its window class and title, and whether one is among the
// top-level windows.
inline constexpr char kBugReportFormClass[] = "libBRDlg";
inline constexpr char kBugReportFormTitle[] = "Send Bug Report";
bool BugReportFormOpen(Desktop& desktop);

}  // namespace corvo
