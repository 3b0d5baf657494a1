#pragma once
// What a simulated window shows and how it answers the mouse and keyboard.
// The simulated game and its browser-like host plug into the desktop here.
#include <cstdint>

#include "platform/desktop.h"
#include "platform/geometry.h"

namespace corvo {
class Image;
}

namespace corvo::sim {

class SimDesktop;

// Buttons as the window sees them: a click with the primary button arrives as
// Left even when the user has swapped the buttons.
enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

class WindowContent {
 public:
  virtual ~WindowContent() = default;

  // The canvas has the window's size, pixel (0, 0) at its top-left corner, and
  // is already filled with the window's fill colour. Painting must not change
  // the world (no windows created, moved or destroyed).
  virtual void Paint(Image& canvas) = 0;
  virtual void OnMouseButton(Point window_point, MouseButton button, bool down) {}
  virtual void OnMouseMove(Point window_point) {}
  virtual void OnKey(uint16_t virtual_key, bool up) {}
  // Called after the window's size changed; a window with children sets their
  // rectangles here (through the desktop, in screen coordinates).
  virtual void OnResize(SimDesktop& desktop, WindowId self) {}
};

}  // namespace corvo::sim
