#pragma once
// The simulated desktop: a small world of windows, pixels, mouse, keyboard and
// virtual time behind the Desktop interface, with switches for the faults a
// real desktop shows. Tests and tools change the world through the methods
// below; the program sees it only through Desktop.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop.h"
#include "sim/bounded_log.h"
#include "sim/fault_injector.h"
#include "sim/input_log.h"
#include "sim/virtual_clock.h"
#include "sim/window_content.h"
#include "sim/window_tree.h"

namespace corvo::sim {

class SimDesktop : public Desktop {
 public:
  struct Options {
    int32_t screen_width = 1280;
    int32_t screen_height = 1024;
    uint32_t start_tick = 0;
    Colour background = Rgb(58, 110, 165);
    bool buttons_swapped = false;
    int32_t dpi = 96;  // display scaling: 96 is 100 %, 144 is 150 %
  };
  struct FrameRecord {
    WindowId window;
    FrameMark frame;
  };

  SimDesktop() : SimDesktop(Options{}) {}
  explicit SimDesktop(const Options& options);

  // --- The world, as the user and other programs change it (no hooks, no faults).
  // A monitor beside the primary one, in screen coordinates.
  void AddMonitor(const PlatformRect& monitor);
  WindowId AddWindow(const NewWindow& init);
  bool DestroyWindow(WindowId w);
  bool MoveWindow(WindowId w, Point top_left);
  // Screen coordinates; a change of size reaches the content's OnResize.
  bool SetWindowRect(WindowId w, const PlatformRect& rect);
  bool ShowWindow(WindowId w);
  bool HideWindow(WindowId w);
  bool Minimise(WindowId w);
  // Restores a minimised window and brings it to the foreground.
  bool Restore(WindowId w);
  // To the top of the z-order without becoming the foreground window.
  bool Raise(WindowId w);
  // The user's switch to a window: raised and in the foreground, never refused.
  bool Activate(WindowId w);
  bool SetTitle(WindowId w, std::string title);
  bool SetFill(WindowId w, Colour fill);
  bool SetContent(WindowId w, std::shared_ptr<WindowContent> content);
  std::shared_ptr<WindowContent> Content(WindowId w) const;
  // The frames drawn onto a window and still shown (the desktop's too).
  std::vector<FrameMark> Overlay(WindowId w) const;
  // Every DrawFrame call that reached a window, in order.
  const std::vector<FrameRecord>& FrameLog() const { return frame_log_; }
  void SetButtonsSwapped(bool swapped) { swapped_ = swapped; }
  // The display scaling every window is drawn at, as pixels per inch.
  void SetDpi(int32_t dpi) { dpi_ = dpi; }
  int32_t Dpi() const { return dpi_; }
  // The colour profile the monitor's colour management names, as its file's bytes (none: sRGB).
  void SetColourProfile(std::vector<uint8_t> profile) { colour_profile_ = std::move(profile); }
  void SetBackground(Colour c) { background_ = c; }
  const WindowTree& Windows() const { return tree_; }

  // --- The user at the mouse. Buttons here are physical: with swapped buttons
  // the physical left one is the secondary button. Not logged as SendInput.
  void UserMoveMouse(Point screen);
  void UserPressButton(MouseButton physical, Point screen);
  void UserReleaseButton(MouseButton physical);
  bool PhysicalButtonDown(MouseButton physical) const { return buttons_[size_t(physical)]; }

  // --- What SendInput received.
  const std::vector<InputLogEntry>& InputLog() const { return input_log_; }
  // Off, the input and frame logs keep only their latest entries, for runs of thousands of games.
  bool keep_logs = true;
  void ClearInputLog() { input_log_.clear(); }

  // --- Time.
  VirtualClock& Clock() { return clock_; }
  // Runs `event` when the tick count reads `tick`, from within Sleep or PumpMessages.
  void At(uint32_t tick, std::function<void()> event) { clock_.At(tick, std::move(event)); }
  void After(uint32_t ms, std::function<void()> event) { clock_.After(ms, std::move(event)); }
  // What PumpMessages dispatches (the control loop's timers); it may re-enter.
  void SetPumpHook(std::function<void()> hook) { pump_hook_ = std::move(hook); }

  // --- Faults.
  FaultInjector& Faults() { return faults_; }

  // --- Desktop.
  std::vector<WindowId> TopLevelWindows() override;
  WindowId DesktopWindow() override;
  bool IsWindow(WindowId w) override;
  bool IsVisible(WindowId w) override;
  bool IsMinimised(WindowId w) override;
  std::string Title(WindowId w, size_t max_chars) override;
  std::string ClassName(WindowId w, size_t max_chars) override;
  bool WindowRect(WindowId w, PlatformRect& out) override;
  WindowId Parent(WindowId w) override;
  std::vector<WindowId> Descendants(WindowId w) override;
  WindowId WindowFromPoint(Point screen) override;
  WindowId ForegroundWindow() override;
  bool SetForegroundWindow(WindowId w) override;
  bool ResizeWindow(WindowId w, int32_t width, int32_t height) override;
  bool CaptureScreen(const Rect& screen, Image& out) override;
  void DrawFrame(WindowId w, const Rect& r, Colour c) override;
  int32_t ScreenWidth() override;
  int32_t ScreenHeight() override;
  PlatformRect VirtualScreen() override;
  bool OnAMonitor(Point screen) override;
  int32_t WindowDpi(WindowId w) override;
  std::vector<uint8_t> WindowColourProfile(WindowId w) override;
  void SendInput(const InputRecord& record) override;
  Point CursorPos() override;
  bool IsKeyDown(uint16_t virtual_key) override;
  bool ButtonsSwapped() override;
  uint32_t TickCount() override;
  void Sleep(uint32_t ms) override;
  void PumpMessages() override;

 private:
  static constexpr const char* kDesktopClass = "#32769";

  void BeforeCall(std::string_view method);
  void SetPointer(int64_t x, int64_t y);
  // The window under the pointer and the pointer in its coordinates.
  WindowId PointerWindow(Point& local) const;
  // Changes a physical button and tells the window under the pointer; a press
  // brings that window's top-level window to the foreground.
  WindowId ChangeButton(MouseButton physical, bool down);
  WindowId DeliverMove();
  WindowId DeliverKey(uint16_t virtual_key, bool up);

  WindowTree tree_;
  VirtualClock clock_;
  FaultInjector faults_;
  int32_t width_;
  int32_t height_;
  Colour background_;
  bool swapped_;
  int32_t dpi_;
  std::vector<uint8_t> colour_profile_;
  std::vector<PlatformRect> monitors_;  // the primary one first
  PlatformRect virtual_screen_;
  Point pointer_;
  std::array<bool, 3> buttons_{};  // physical left, right, middle
  std::array<bool, 256> keys_{};
  std::vector<InputLogEntry> input_log_;
  std::vector<FrameMark> desktop_overlay_;
  std::vector<FrameRecord> frame_log_;
  std::function<void()> pump_hook_;
};

}  // namespace corvo::sim
