#pragma once
// The Desktop on the real platform: USER and GDI calls, one per question.
// It decides nothing; every rule lives in the portable code that calls it.
#include "platform/desktop.h"

namespace corvo::win32 {

class Win32Desktop : public Desktop {
 public:
  std::vector<WindowId> TopLevelWindows() override;
  WindowId DesktopWindow() override;
  bool IsWindow(WindowId w) override;
  bool IsVisible(WindowId w) override;
  bool IsMinimised(WindowId w) override;
  std::string Title(WindowId w, size_t max_chars) override;
  std::string ClassName(WindowId w, size_t max_chars) override;
  bool WindowRect(WindowId w, Rect& out) override;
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
  void SendInput(const InputRecord& record) override;
  Point CursorPos() override;
  bool IsKeyDown(uint16_t virtual_key) override;
  bool ButtonsSwapped() override;
  uint32_t TickCount() override;
  void Sleep(uint32_t ms) override;
  void PumpMessages() override;
};

}  // namespace corvo::win32
