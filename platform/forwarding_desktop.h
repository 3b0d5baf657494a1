/*
 * Implements the whole Desktop interface over a reference, with no state of its own, so results,
 * failures and output arguments come back just as the wrapped desktop gives them. A derived class
 * changes what its own callers see; calls the wrapped desktop makes on itself do not pass through
 * here. Wrappers can be stacked, since each one is a Desktop too.
 */
#pragma once
// A desktop that hands every call to another one: derive from it and override
// only the calls to change, as a frozen screen or a recording wrapper does.
#include "platform/desktop.h"

namespace corvo {

// A pure virtual method added to Desktop needs a forward here as well, or this class turns
// abstract and wrappers that lack the method can no longer be created.
class ForwardingDesktop : public Desktop {
 public:
  explicit ForwardingDesktop(Desktop& inner) : inner_(inner) {}

  std::vector<WindowId> TopLevelWindows() override { return inner_.TopLevelWindows(); }
  WindowId DesktopWindow() override { return inner_.DesktopWindow(); }
  bool IsWindow(WindowId w) override { return inner_.IsWindow(w); }
  bool IsVisible(WindowId w) override { return inner_.IsVisible(w); }
  bool IsMinimised(WindowId w) override { return inner_.IsMinimised(w); }
  std::string Title(WindowId w, size_t max_chars) override { return inner_.Title(w, max_chars); }
  std::string ClassName(WindowId w, size_t max_chars) override { return inner_.ClassName(w, max_chars); }
  bool WindowRect(WindowId w, PlatformRect& out) override { return inner_.WindowRect(w, out); }
  WindowId Parent(WindowId w) override { return inner_.Parent(w); }
  std::vector<WindowId> Descendants(WindowId w) override { return inner_.Descendants(w); }
  WindowId WindowFromPoint(Point screen) override { return inner_.WindowFromPoint(screen); }
  WindowId ForegroundWindow() override { return inner_.ForegroundWindow(); }
  bool SetForegroundWindow(WindowId w) override { return inner_.SetForegroundWindow(w); }
  bool ResizeWindow(WindowId w, int32_t width, int32_t height) override {
    return inner_.ResizeWindow(w, width, height);
  }
  bool CaptureScreen(const Rect& screen, Image& out) override { return inner_.CaptureScreen(screen, out); }
  void DrawFrame(WindowId w, const Rect& r, Colour c) override { inner_.DrawFrame(w, r, c); }
  int32_t ScreenWidth() override { return inner_.ScreenWidth(); }
  int32_t ScreenHeight() override { return inner_.ScreenHeight(); }
  PlatformRect VirtualScreen() override { return inner_.VirtualScreen(); }
  int32_t WindowDpi(WindowId w) override { return inner_.WindowDpi(w); }
  std::vector<uint8_t> WindowColourProfile(WindowId w) override { return inner_.WindowColourProfile(w); }
  bool OnAMonitor(Point screen) override { return inner_.OnAMonitor(screen); }
  void SendInput(const InputRecord& record) override { inner_.SendInput(record); }
  Point CursorPos() override { return inner_.CursorPos(); }
  bool IsKeyDown(uint16_t virtual_key) override { return inner_.IsKeyDown(virtual_key); }
  bool ButtonsSwapped() override { return inner_.ButtonsSwapped(); }
  uint32_t TickCount() override { return inner_.TickCount(); }
  void Sleep(uint32_t ms) override { inner_.Sleep(ms); }
  void PumpMessages() override { inner_.PumpMessages(); }

 protected:
  // An override reaches the unchanged behaviour through this; calling its own method by name
  // instead would recurse.
  Desktop& inner() { return inner_; }

 private:
  // Held, not owned: the wrapped desktop must outlive this object.
  Desktop& inner_;
};

}  // namespace corvo
