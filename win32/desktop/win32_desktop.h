#pragma once
// The Desktop on the real platform: USER and GDI calls, one per question.
// It decides nothing; every rule lives in the portable code that calls it.
#include "platform/desktop.h"

namespace corvo::win32 {

class Win32Desktop : public Desktop {
 public:
  Win32Desktop() = default;
  Win32Desktop(const Win32Desktop&) = delete;
  Win32Desktop& operator=(const Win32Desktop&) = delete;
  ~Win32Desktop() override;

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
  int32_t WindowDpi(WindowId w) override;
  std::vector<uint8_t> WindowColourProfile(WindowId w) override;
  bool OnAMonitor(Point screen) override;
  void SendInput(const InputRecord& record) override;
  Point CursorPos() override;
  bool IsKeyDown(uint16_t virtual_key) override;
  bool ButtonsSwapped() override;
  uint32_t TickCount() override;
  void Sleep(uint32_t ms) override;
  void PumpMessages() override;

 private:
  // The bitmap screen copies are drawn into, one band at a time, kept from one
  // copy to the next: a pass every half second would otherwise make and clear
  // it each time. Copies come from one thread.
  struct CaptureSurface {
    void* dc = nullptr;      // HDC
    void* bitmap = nullptr;  // HBITMAP, a top-down 32-bit DIB section
    void* previous = nullptr;
    void* bits = nullptr;
    int width = 0;   // the widest copy so far
    int height = 0;  // rows of one band at that width
  };
  bool PrepareSurface(int width);
  void ReleaseSurface();
  CaptureSurface surface_;

  // The screen's size, asked again once it is this old: under Wine each ask
  // costs tens of microseconds, and a pass copies several rectangles.
  static constexpr uint32_t kScreenSizeLifeMs = 1000;
  struct ScreenSize {
    int width = 0;
    int height = 0;
    PlatformRect all;  // every monitor
    uint32_t asked = 0;
    bool known = false;
  };
  const ScreenSize& Screen();
  ScreenSize screen_;

  // The monitor's profile file as last read, asked on every pass while the game area is sought: read
  // again only when its name, size or time of writing differ.
  struct ProfileFile {
    std::wstring path;
    uint64_t size = 0;
    uint64_t written = 0;
    std::vector<uint8_t> bytes;
  };
  ProfileFile profile_;
};

}  // namespace corvo::win32
