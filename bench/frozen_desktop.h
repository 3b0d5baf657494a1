#pragma once
// A desktop that answers screen copies from one picture taken when it is
// frozen, the way a real screen copy is a plain block of memory: a read pass
// on it costs the copy of the window image and then our own work, without the
// simulated desktop composing its windows. Everything else goes to the desktop
// it wraps.
#include <algorithm>
#include <cstring>

#include "platform/desktop.h"
#include "vision/image.h"

namespace corvo::bench {

class FrozenDesktop : public Desktop {
 public:
  explicit FrozenDesktop(Desktop& inner) : inner_(inner) {}

  void Freeze() {
    screen_ = Image(inner_.ScreenWidth(), inner_.ScreenHeight());
    inner_.CaptureScreen({0, 0, screen_.Width() - 1, screen_.Height() - 1}, screen_);
  }

  bool CaptureScreen(const Rect& r, Image& out) override {
    // As the platform's desktop does: the last copy's image refilled when it has the size, its rows by block
    // copy, pixels off the picture black.
    if (out.Width() != r.Width() || out.Height() != r.Height() || out.BitsPerPixel() != 24)
      out.Reset(int32_t(r.Width()), int32_t(r.Height()));
    if (out.Empty()) return false;
    const int32_t left = std::max(r.left, 0), right = std::min(r.right, screen_.Width() - 1);
    const int32_t top = std::max(r.top, 0), bottom = std::min(r.bottom, screen_.Height() - 1);
    if (left > r.left || top > r.top || right < r.right || bottom < r.bottom)
      std::memset(out.Bits(), 0, out.SizeBytes());
    for (int32_t y = top; y <= bottom && left <= right; ++y)
      std::memcpy(out.Row(y - r.top) + size_t(left - r.left) * 3, screen_.Row(y) + size_t(left) * 3,
                  size_t(right - left + 1) * 3);
    return true;
  }

  std::vector<WindowId> TopLevelWindows() override { return inner_.TopLevelWindows(); }
  WindowId DesktopWindow() override { return inner_.DesktopWindow(); }
  bool IsWindow(WindowId w) override { return inner_.IsWindow(w); }
  bool IsVisible(WindowId w) override { return inner_.IsVisible(w); }
  bool IsMinimised(WindowId w) override { return inner_.IsMinimised(w); }
  std::string Title(WindowId w, size_t n) override { return inner_.Title(w, n); }
  std::string ClassName(WindowId w, size_t n) override { return inner_.ClassName(w, n); }
  bool WindowRect(WindowId w, PlatformRect& out) override { return inner_.WindowRect(w, out); }
  WindowId Parent(WindowId w) override { return inner_.Parent(w); }
  std::vector<WindowId> Descendants(WindowId w) override { return inner_.Descendants(w); }
  WindowId WindowFromPoint(Point p) override { return inner_.WindowFromPoint(p); }
  WindowId ForegroundWindow() override { return inner_.ForegroundWindow(); }
  bool SetForegroundWindow(WindowId w) override { return inner_.SetForegroundWindow(w); }
  bool ResizeWindow(WindowId w, int32_t width, int32_t height) override {
    return inner_.ResizeWindow(w, width, height);
  }
  void DrawFrame(WindowId w, const Rect& r, Colour c) override { inner_.DrawFrame(w, r, c); }
  int32_t ScreenWidth() override { return inner_.ScreenWidth(); }
  int32_t ScreenHeight() override { return inner_.ScreenHeight(); }
  PlatformRect VirtualScreen() override { return inner_.VirtualScreen(); }
  bool OnAMonitor(Point p) override { return inner_.OnAMonitor(p); }
  void SendInput(const InputRecord& record) override { inner_.SendInput(record); }
  Point CursorPos() override { return inner_.CursorPos(); }
  bool IsKeyDown(uint16_t key) override { return inner_.IsKeyDown(key); }
  bool ButtonsSwapped() override { return inner_.ButtonsSwapped(); }
  uint32_t TickCount() override { return inner_.TickCount(); }
  void Sleep(uint32_t ms) override { inner_.Sleep(ms); }
  void PumpMessages() override { inner_.PumpMessages(); }

 private:
  Desktop& inner_;
  Image screen_;
};

}  // namespace corvo::bench
