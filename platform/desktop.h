#pragma once
// The one door to windows, pixels, input and time. The Win32 desktop calls the
// platform; the simulated desktop runs a world of its own in virtual time.
// Everything that decides something talks to this interface only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/input_record.h"

namespace corvo {

class Image;

using WindowId = uintptr_t;
constexpr WindowId kNoWindow = 0;

// Virtual keys the program reads or sends.
namespace vk {
constexpr uint16_t kLButton = 0x01;
constexpr uint16_t kRButton = 0x02;
constexpr uint16_t kControl = 0x11;
constexpr uint16_t kZero = 0x30;
}  // namespace vk

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Top-level windows, front-most first (the platform's enumeration order).
  virtual std::vector<WindowId> TopLevelWindows() = 0;
  virtual WindowId DesktopWindow() = 0;
  virtual bool IsWindow(WindowId w) = 0;
  virtual bool IsVisible(WindowId w) = 0;
  virtual bool IsMinimised(WindowId w) = 0;
  // Title and class name, cut to at most max_chars - 1 characters, as a
  // buffer of max_chars would hold them. A window that is gone reads as "".
  virtual std::string Title(WindowId w, size_t max_chars) = 0;
  virtual std::string ClassName(WindowId w, size_t max_chars) = 0;
  // The window's rectangle in screen coordinates. False when gone.
  virtual bool WindowRect(WindowId w, PlatformRect& out) = 0;
  virtual WindowId Parent(WindowId w) = 0;
  // Every descendant, parents before their children.
  virtual std::vector<WindowId> Descendants(WindowId w) = 0;
  virtual WindowId WindowFromPoint(Point screen) = 0;
  virtual WindowId ForegroundWindow() = 0;
  virtual bool SetForegroundWindow(WindowId w) = 0;
  // Size only: no move, no change of z-order.
  virtual bool ResizeWindow(WindowId w, int32_t width, int32_t height) = 0;

  // Copies the inclusive screen rectangle into a 24-bit image of exactly that
  // size; pixels off the screen come out black. False when the copy failed
  // (the image still has the requested size).
  virtual bool CaptureScreen(const Rect& screen, Image& out) = 0;
  // Draws a one-pixel frame on the window (window coordinates), never erased.
  virtual void DrawFrame(WindowId w, const Rect& r, Colour c) = 0;
  // The primary monitor's size; its top-left corner is the screen's (0, 0).
  virtual int32_t ScreenWidth() = 0;
  virtual int32_t ScreenHeight() = 0;
  // The rectangle around every monitor: negative where a monitor lies left of
  // or above the primary. Parts of it may lie on no monitor.
  virtual PlatformRect VirtualScreen() = 0;
  virtual bool OnAMonitor(Point screen) = 0;
  // The pixels per inch the window is drawn at: 96 at 100 % display scaling,
  // 144 at 150 %. A window that is gone reads as the screen's.
  virtual int32_t WindowDpi(WindowId w) = 0;
  // The colour profile of the monitor that shows the window, as the bytes of
  // its file; empty when the system names none or it cannot be read.
  virtual std::vector<uint8_t> WindowColourProfile(WindowId w) = 0;

  virtual void SendInput(const InputRecord& record) = 0;
  virtual Point CursorPos() = 0;
  // Whether the key or button is down now (GetAsyncKeyState's high bit).
  virtual bool IsKeyDown(uint16_t virtual_key) = 0;
  virtual bool ButtonsSwapped() = 0;

  virtual uint32_t TickCount() = 0;
  virtual void Sleep(uint32_t ms) = 0;
  // Dispatches the waiting window messages of this thread.
  virtual void PumpMessages() = 0;
};

}  // namespace corvo
