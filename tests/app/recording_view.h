#pragma once
// A ControlView for tests: records what the loop showed and runs its timers in
// the simulated desktop's virtual time. Due timers are dispatched only when
// messages are pumped, as window timers are, so the waits inside PlayMoves run
// them too.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/control_view.h"
#include "sim/sim_desktop.h"

namespace corvo::testing {

class RecordingView : public ControlView {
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

  explicit RecordingView(sim::SimDesktop& desktop) : desktop_(desktop) {
    desktop_.SetPumpHook([this] { DispatchDue(); });
  }
  ~RecordingView() override { desktop_.SetPumpHook({}); }

  // Where fired timers go (the loop's OnTimer).
  std::function<void(uint32_t)> on_timer;

  // --- ControlView.
  void SetTimer(uint32_t id, uint32_t ms) override {
    armings.push_back({id, ms, Now()});
    // Window timers never fire faster than their floor; 0 would spin.
    timers_[id] = Timer{ms == 0 ? 1u : ms, Now() + (ms == 0 ? 1u : ms)};
  }
  void KillTimer(uint32_t id) override { timers_.erase(id); }
  void SetStatusText(int slot, std::string_view text) override {
    if (slot < 0 || slot >= kStatusSlotCount) return;
    status[size_t(slot)] = std::string(text);
    status_log.push_back({slot, std::string(text)});
  }
  void SetAutoPlayFace(bool stop_face) override {
    this->stop_face = stop_face;
    faces.push_back(stop_face);
  }
  void SetGameState(std::string_view text) override { game_states.emplace_back(text); }
  void ShowMoves(const MoveList& moves) override { shown_moves.push_back(moves); }
  void SetCursorPos(Point screen) override { desktop_.UserMoveMouse(screen); }
  bool IsAutoPlayButton(WindowId window) override { return window != kNoWindow && window == autoplay_button; }
  bool IsBugReportFormOpen() override { return BugReportFormOpen(desktop_); }
  void HideToTray() override { ++tray_hides; }

  // --- Time.
  uint64_t Now() const { return desktop_.Clock().ElapsedMs(); }
  bool Armed(uint32_t id) const { return timers_.count(id) != 0; }
  // Period of an armed timer, 0 when not armed.
  uint32_t Period(uint32_t id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.period;
  }
  // Advances virtual time by ms, a message loop pumping at every due timer.
  void RunFor(uint64_t ms) {
    const uint64_t end = Now() + ms;
    while (Now() < end) {
      uint64_t next = end;
      for (const auto& [id, t] : timers_) next = std::min(next, t.due);
      if (next > Now()) desktop_.Sleep(uint32_t(std::min<uint64_t>(next - Now(), 1'000'000)));
      desktop_.PumpMessages();
    }
  }
  // Runs until the condition holds or the time is up; true when it held.
  bool RunUntil(const std::function<bool()>& done, uint64_t max_ms, uint64_t step_ms = 20) {
    const uint64_t end = Now() + max_ms;
    while (!done()) {
      if (Now() >= end) return false;
      RunFor(std::min(step_ms, end - Now()));
    }
    return true;
  }
  std::vector<uint64_t> FireTimes(uint32_t id) const {
    std::vector<uint64_t> out;
    for (const Fired& f : fired)
      if (f.id == id) out.push_back(f.at_ms);
    return out;
  }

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

 private:
  struct Timer {
    uint32_t period;
    uint64_t due;
  };

  void DispatchDue() {
    for (;;) {
      uint32_t id = 0;
      uint64_t due = UINT64_MAX;
      for (const auto& [timer_id, t] : timers_)
        if (t.due <= Now() && t.due < due) {
          id = timer_id;
          due = t.due;
        }
      if (due == UINT64_MAX) return;
      // A timer left armed fires again one period after this message.
      timers_[id].due = Now() + timers_[id].period;
      fired.push_back({id, Now()});
      if (on_timer) on_timer(id);
    }
  }

  sim::SimDesktop& desktop_;
  std::map<uint32_t, Timer> timers_;
};

}  // namespace corvo::testing
