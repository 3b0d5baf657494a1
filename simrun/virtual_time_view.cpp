/*
 * Runs window-like timers on the desktop's virtual clock and records what the control loop shows.
 * RunFor sleeps to the nearest due time and pumps messages; the hook set by the constructor then
 * runs DispatchDue, which passes due timers to on_timer. Other code that pumps the same desktop
 * fires timers too, so a handler that pumps can be re-entered. The destructor clears the hook
 * because it captures this object.
 */
#include "simrun/virtual_time_view.h"

#include <algorithm>

namespace corvo::simrun {

VirtualTimeView::VirtualTimeView(sim::SimDesktop& desktop) : desktop_(desktop) {
  desktop_.SetPumpHook([this] { DispatchDue(); });
}

VirtualTimeView::~VirtualTimeView() { desktop_.SetPumpHook({}); }

void VirtualTimeView::SetTimer(uint32_t id, uint32_t ms) {
  if (keep_history) armings.push_back({id, ms, Now()});
  // Window timers never fire faster than their floor; 0 would spin.
  const uint32_t period = ms == 0 ? 1u : ms;
  timers_[id] = Timer{period, Now() + period};
}

void VirtualTimeView::SetStatusText(int slot, std::string_view text) {
  if (slot < 0 || slot >= kStatusSlotCount) return;
  std::string& shown = status[size_t(slot)];
  const bool changed = shown != text;
  shown = std::string(text);
  if (keep_history) status_log.push_back({slot, shown});
  if (changed && on_status_change) on_status_change({slot, shown, Now()});
}

void VirtualTimeView::SetAutoPlayFace(bool stop_face) {
  const bool changed = this->stop_face != stop_face;
  this->stop_face = stop_face;
  if (changed && on_face_change) on_face_change(stop_face);
  if (keep_history) faces.push_back(stop_face);
}

uint32_t VirtualTimeView::Period(uint32_t id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second.period;
}

void VirtualTimeView::RunFor(uint64_t ms) {
  const uint64_t end = Now() + ms;
  while (Now() < end) {
    uint64_t next = end;
    for (const auto& [id, t] : timers_) next = std::min(next, t.due);
    // An overdue timer skips the sleep and is pumped at once. The cap keeps the cast to 32 bits
    // exact; the loop sleeps the rest.
    if (next > Now()) desktop_.Sleep(uint32_t(std::min<uint64_t>(next - Now(), 1'000'000)));
    desktop_.PumpMessages();
  }
}

bool VirtualTimeView::RunUntil(const std::function<bool()>& done, uint64_t max_ms, uint64_t step_ms) {
  const uint64_t end = Now() + max_ms;
  while (!done()) {
    if (Now() >= end) return false;
    RunFor(std::min(std::max<uint64_t>(step_ms, 1), end - Now()));
  }
  return true;
}

std::vector<uint64_t> VirtualTimeView::FireTimes(uint32_t id) const {
  std::vector<uint64_t> out;
  for (const Fired& f : fired)
    if (f.id == id) out.push_back(f.at_ms);
  return out;
}

void VirtualTimeView::DispatchDue() {
  for (;;) {
    uint32_t id = 0;
    uint64_t due = UINT64_MAX;
    // The earliest due timer wins, and on a tie the lowest id, since the map is ordered and the
    // comparison strict.
    for (const auto& [timer_id, t] : timers_)
      if (t.due <= Now() && t.due < due) {
        id = timer_id;
        due = t.due;
      }
    if (due == UINT64_MAX) return;
    // A timer left armed fires again one period after this message.
    timers_[id].due = Now() + timers_[id].period;
    if (keep_history) fired.push_back({id, Now()});
    // The due time is renewed before this call, so a handler that kills or re-arms its own timer
    // has the last word.
    if (on_timer) on_timer(id);
  }
}

}  // namespace corvo::simrun
