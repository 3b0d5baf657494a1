/*
 * Keeps a call count per method name and matches planned vanishings against it. CountCall only
 * returns the windows that are due; destroying them, and calling RunHook afterwards, is left to
 * the caller.
 */
#include "sim/fault_injector.h"

namespace corvo::sim {

bool FaultInjector::TakeCaptureFailure() {
  if (failing_captures_ == 0) return false;
  --failing_captures_;
  return true;
}

void FaultInjector::VanishBeforeCall(std::string_view method, uint64_t nth, WindowId window) {
  if (nth == 0) nth = 1;
  // Stored as an absolute count: after 5 calls, nth 2 gives 7.
  vanishings_.push_back({std::string(method), CallCount(method) + nth, window});
}

std::vector<WindowId> FaultInjector::CountCall(std::string_view method) {
  auto it = calls_.find(method);
  if (it == calls_.end()) it = calls_.emplace(std::string(method), 0).first;
  const uint64_t count = ++it->second;
  std::vector<WindowId> due;
  // Collecting inside the predicate removes each entry as it falls due, so it fires once.
  std::erase_if(vanishings_, [&](const Vanishing& v) {
    if (v.method != method || v.at_call != count) return false;
    due.push_back(v.window);
    return true;
  });
  return due;
}

uint64_t FaultInjector::CallCount(std::string_view method) const {
  auto it = calls_.find(method);
  return it == calls_.end() ? 0 : it->second;
}

void FaultInjector::Record(Kind kind, uint32_t tick, std::string_view method, WindowId window) {
  events_.push_back({kind, tick, std::string(method), window});
}

}  // namespace corvo::sim
