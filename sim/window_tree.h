#pragma once
// The windows of the simulated desktop: hierarchy, rectangles, visibility,
// the z-order of top-level windows and the foreground window. It decides
// nothing about pixels or input; SimDesktop drives it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/desktop.h"
#include "platform/geometry.h"
#include "vision/image.h"
#include "sim/window_content.h"

namespace corvo::sim {

// A frame drawn onto a window: inclusive rectangle in window coordinates
// (screen coordinates for the desktop window).
struct FrameMark {
  Rect rect;
  Colour colour = 0;
  friend bool operator==(const FrameMark&, const FrameMark&) = default;
};

struct NewWindow {
  std::string title;
  std::string class_name;
  // Screen coordinates, for a child too.
  PlatformRect rect;
  WindowId parent = kNoWindow;  // none (or the desktop window) makes a top-level window
  bool visible = true;
  // A new visible top-level window goes on top; with this it also becomes the
  // foreground window, as a freshly shown application window does.
  bool activate = true;
  Colour fill = Rgb(255, 255, 255);
  std::shared_ptr<WindowContent> content;
};

struct SimWindow {
  WindowId id = kNoWindow;
  WindowId parent = kNoWindow;
  std::string title;
  std::string class_name;
  // Top-level: screen coordinates of the restored window. Child: offsets from
  // the parent's reported top-left corner, so children travel with it.
  PlatformRect rect;
  bool visible = true;
  bool minimised = false;
  Colour fill = 0;
  std::shared_ptr<WindowContent> content;
  std::vector<WindowId> children;  // creation order; the last one is on top
  std::vector<FrameMark> overlay;
  // The last picture painted, kept so that captures reuse its memory.
  mutable Image canvas;
};

class WindowTree {
 public:
  static constexpr WindowId kDesktopId = 0x10010;
  // Where the platform reports a minimised top-level window.
  static constexpr PlatformRect kIconicRect{-32000, -32000, -31840, -31972};

  // kNoWindow when the parent is gone.
  WindowId Add(const NewWindow& init);
  // Destroys the window and its descendants; false when it is not a window.
  bool Destroy(WindowId w);

  SimWindow* Find(WindowId w);
  const SimWindow* Find(WindowId w) const;
  bool Exists(WindowId w) const { return Find(w) != nullptr; }

  // Top-level windows, front-most first, hidden ones included.
  const std::vector<WindowId>& ZOrder() const { return z_order_; }
  std::vector<WindowId> Descendants(WindowId w) const;
  WindowId TopLevelOf(WindowId w) const;

  // The rectangle as GetWindowRect reports it (the iconic rectangle for a
  // minimised top-level window); false when gone.
  bool ScreenRect(WindowId w, PlatformRect& out) const;
  // Sets the (restored) rectangle from screen coordinates; false when gone.
  bool SetScreenRect(WindowId w, const PlatformRect& screen);

  // The window's own flag and all its ancestors', as IsWindowVisible reads them.
  bool IsVisible(WindowId w) const;
  // Visible and not inside a minimised top-level window: it is on the screen.
  bool IsShown(WindowId w) const;
  bool SetVisible(WindowId w, bool visible);
  // Top-level windows only.
  bool SetMinimised(WindowId w, bool minimised);

  // The deepest shown window under the screen point, kNoWindow when none.
  WindowId HitTest(Point screen) const;

  void Raise(WindowId top_level);
  WindowId Foreground() const { return foreground_; }
  // Raises the window's top-level window and makes it the foreground window.
  bool Activate(WindowId w);

 private:
  void AppendDescendants(WindowId w, std::vector<WindowId>& out) const;
  WindowId HitTestChildren(const SimWindow& parent, Point screen) const;
  // After the foreground window was hidden, minimised or destroyed, the
  // front-most shown top-level window takes its place.
  void Refocus();

  std::map<WindowId, SimWindow> windows_;
  std::vector<WindowId> z_order_;
  WindowId foreground_ = kNoWindow;
  WindowId next_id_ = 0x20002;
};

}  // namespace corvo::sim
