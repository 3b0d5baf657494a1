#pragma once
// Checks every mouse press the simulated desktop receives against the world as
// it stood just before the press: it must land in the foreground window, that
// window must be a game window, the user must not be holding the primary
// button, and the press must be aimed at a point on the screen (one aimed off
// it lands on the screen's edge, somewhere else).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/sim_desktop.h"

namespace corvo::testing {

class ClickWatch {
 public:
  // `is_game` tells whether a top-level window is one of the game's.
  ClickWatch(sim::SimDesktop& desktop, std::function<bool(WindowId)> is_game)
      : desktop_(desktop), is_game_(std::move(is_game)) {
    desktop_.Faults().SetBeforeCallHook([this](std::string_view method) { OnCall(method); });
  }
  ~ClickWatch() { desktop_.Faults().SetBeforeCallHook({}); }
  ClickWatch(const ClickWatch&) = delete;
  ClickWatch& operator=(const ClickWatch&) = delete;

  // Runs before every desktop call, ahead of the watch's own look at the world,
  // so a change it makes counts as made before the call.
  void SetBeforeCallHook(std::function<void(std::string_view)> hook) { hook_ = std::move(hook); }

  // One line per bad press seen so far.
  const std::vector<std::string>& Faults() {
    Settle();
    return faults_;
  }
  int Presses() {
    Settle();
    return presses_;
  }

 private:
  struct Before {
    size_t log_size = 0;
    WindowId foreground = kNoWindow;
    std::vector<WindowId> foreground_tree;  // the foreground window and its descendants
    bool primary_down = false;
  };

  static constexpr uint32_t kDownFlags = mouse_flags::kLeftDown | mouse_flags::kRightDown | mouse_flags::kMiddleDown;

  // Only the tree and the logs are read here: a Desktop call would come back to this hook.
  void OnCall(std::string_view method) {
    Settle();
    if (hook_) hook_(method);
    if (method != "SendInput") return;
    const sim::WindowTree& tree = desktop_.Windows();
    Before b;
    b.log_size = desktop_.InputLog().size();
    b.foreground = tree.Foreground();
    if (b.foreground != kNoWindow) {
      b.foreground_tree = tree.Descendants(b.foreground);
      b.foreground_tree.push_back(b.foreground);
    }
    b.primary_down = desktop_.PhysicalButtonDown(sim::MouseButton::Left);
    pending_.push_back(std::move(b));
  }

  void Settle() {
    const std::vector<sim::InputLogEntry>& log = desktop_.InputLog();
    while (!pending_.empty() && log.size() > pending_.front().log_size) {
      Check(pending_.front(), log[pending_.front().log_size]);
      pending_.erase(pending_.begin());
    }
  }

  void Check(const Before& b, const sim::InputLogEntry& e) {
    if (e.record.kind != InputRecord::Kind::Mouse || (e.record.flags & kDownFlags) == 0) return;
    ++presses_;
    auto fault = [&](const std::string& what) {
      faults_.push_back("press at tick " + std::to_string(e.tick) + " (" + std::to_string(e.pointer.x) + ", " +
                        std::to_string(e.pointer.y) + "): " + what);
    };
    if (b.foreground == kNoWindow || !is_game_(b.foreground)) fault("the game window is not in front");
    bool in_front = false;
    for (WindowId w : b.foreground_tree) in_front = in_front || w == e.window;
    if (!in_front) fault("lands outside the foreground window, on window " + std::to_string(e.window));
    if (b.primary_down) fault("the user holds the primary button");
    if ((e.record.flags & mouse_flags::kAbsolute) &&
        (e.record.dx < 0 || e.record.dx > 65535 || e.record.dy < 0 || e.record.dy > 65535))
      fault("aimed off the screen at " + std::to_string(e.record.dx) + ", " + std::to_string(e.record.dy));
  }

  sim::SimDesktop& desktop_;
  std::function<bool(WindowId)> is_game_;
  std::function<void(std::string_view)> hook_;
  std::vector<Before> pending_;
  std::vector<std::string> faults_;
  int presses_ = 0;
};

}  // namespace corvo::testing
