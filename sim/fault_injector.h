#pragma once
// Faults the simulated desktop can be told to show, and the record of those it
// showed: captures that fail, a window that vanishes at a chosen call, a
// refused foreground switch, and a hook run before every desktop call.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace corvo::sim {

class FaultInjector {
 public:
  enum class Kind { CaptureFailed, ForegroundRefused, WindowVanished };
  struct Event {
    Kind kind;
    uint32_t tick;
    std::string method;  // the desktop call it happened in (or before)
    WindowId window;
    friend bool operator==(const Event&, const Event&) = default;
  };
  struct Vanishing {
    std::string method;
    uint64_t at_call;  // the method's call count at which it happens
    WindowId window;
  };

  void FailNextCaptures(int count) { failing_captures_ = count < 0 ? 0 : count; }
  // True (and one fewer to go) when this capture is to fail.
  bool TakeCaptureFailure();

  void SetRefuseForeground(bool refuse) { refuse_foreground_ = refuse; }
  bool RefusesForeground() const { return refuse_foreground_; }

  // Destroys the window just before the nth call (1 = the next one) of the
  // named desktop method from now on.
  void VanishBeforeCall(std::string_view method, uint64_t nth, WindowId window);
  // Runs before every desktop call with the method's name, after any vanishing.
  void SetBeforeCallHook(std::function<void(std::string_view method)> hook) { hook_ = std::move(hook); }

  // Counts the call and hands back the windows that vanish before it.
  std::vector<WindowId> CountCall(std::string_view method);
  void RunHook(std::string_view method) const {
    if (hook_) hook_(method);
  }

  uint64_t CallCount(std::string_view method) const;
  void Record(Kind kind, uint32_t tick, std::string_view method, WindowId window);
  const std::vector<Event>& Events() const { return events_; }

 private:
  int failing_captures_ = 0;
  bool refuse_foreground_ = false;
  std::vector<Vanishing> vanishings_;
  std::function<void(std::string_view)> hook_;
  std::map<std::string, uint64_t, std::less<>> calls_;
  std::vector<Event> events_;
};

}  // namespace corvo::sim
