#pragma once
// The main dialog's side of the control loop on the simulated desktop: timers
// run in the desktop's virtual time and everything the loop showed is kept.
// Due timers are dispatched only when messages are pumped, as window timers
// are, so the waits inside PlayMoves run them too.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/control_view.h"
#include "sim/sim_desktop.h"

namespace corvo::simrun {

class VirtualTimeView : public ControlView {
 public:
  struct Fired {
    uint32_t id;
    uint64_t at_ms;
  };
  struct Arming {
    uint32_t id;
    uint32_t ms;
    uint64_t at_ms;
  };
  struct StatusChange {
    int slot;
    std::string text;
    uint64_t at_ms;
  };

  explicit VirtualTimeView(sim::SimDesktop& desktop);
  ~VirtualTimeView() override;
  VirtualTimeView(const VirtualTimeView&) = delete;
  VirtualTimeView& operator=(const VirtualTimeView&) = delete;

  // Where fired timers go (the loop's OnTimer).
  std::function<void(uint32_t)> on_timer;
  // Told of every status text that differs from the one shown before.
  std::function<void(const StatusChange&)> on_status_change;
  // Told when the AutoPlay button changes face (true: STOP).
  std::function<void(bool)> on_face_change;
  // Everything shown and every timer firing is kept for tests; long sessions
  // turn it off and keep only the latest game states and moves.
  bool keep_history = true;

  // --- ControlView.
  void SetTimer(uint32_t id, uint32_t ms) override;
  void KillTimer(uint32_t id) override { timers_.erase(id); }
  void SetStatusText(int slot, std::string_view text) override;
  void SetAutoPlayFace(bool stop_face) override;
  void SetGameState(std::string_view text) override { Keep(game_states, std::string(text)); }
  void ShowMoves(const MoveList& moves) override { Keep(shown_moves, moves); }
  void SetCursorPos(Point screen) override { desktop_.UserMoveMouse(screen); }
  bool IsAutoPlayButton(WindowId window) override { return window != kNoWindow && window == autoplay_button; }
  bool IsBugReportFormOpen() override { return BugReportFormOpen(desktop_); }
  bool ShowTrayIcon() override {
    ++tray_icon_shows;
    return tray_icon_accepted;
  }
  void HideMainWindow() override { ++tray_hides; }
  void PlaceAlwaysOnTop(bool on) override { always_on_top = on; }
  void PlayStartSound(const std::string& path) override { sounds.push_back(path); }

  // --- Time.
  uint64_t Now() const { return desktop_.Clock().ElapsedMs(); }
  bool Armed(uint32_t id) const { return timers_.count(id) != 0; }
  // Period of an armed timer, 0 when not armed.
  uint32_t Period(uint32_t id) const;
  // Advances virtual time by ms, a message loop pumping at every due timer.
  void RunFor(uint64_t ms);
  // Runs until the condition holds or the time is up; true when it held.
  bool RunUntil(const std::function<bool()>& done, uint64_t max_ms, uint64_t step_ms = 20);
  std::vector<uint64_t> FireTimes(uint32_t id) const;

  std::array<std::string, kStatusSlotCount> status;
  std::vector<std::pair<int, std::string>> status_log;
  bool stop_face = false;
  std::vector<bool> faces;
  std::vector<std::string> game_states;
  std::vector<MoveList> shown_moves;
  std::vector<Fired> fired;
  std::vector<Arming> armings;
  WindowId autoplay_button = kNoWindow;
  int tray_hides = 0;
  int tray_icon_shows = 0;
  bool tray_icon_accepted = true;  // what the shell answers
  std::optional<bool> always_on_top;  // as last placed; none before start-up
  std::vector<std::string> sounds;

 private:
  template <typename T>
  void Keep(std::vector<T>& log, T entry) {
    sim::AppendToLog(log, std::move(entry), keep_history);
  }

  struct Timer {
    uint32_t period;
    uint64_t due;
  };

  void DispatchDue();

  sim::SimDesktop& desktop_;
  std::map<uint32_t, Timer> timers_;
};

}  // namespace corvo::simrun
