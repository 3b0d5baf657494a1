#pragma once
// A browser-like window around the game page: a title bar with one tab, a
// toolbar, the game site's strip with its home icon at the right, and the page
// area where the page is shown at a chosen offset and zoom. A host window
// (simulated desktop, Windows demo) paints it at its size and forwards input.
#include <cstdint>
#include <string>

#include "gamesim/spinmark_page.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo::gamesim {

class BrowserHost {
 public:
  static constexpr int32_t kBorder = 2;  // left, right and bottom frame
  static constexpr int32_t kTitleBarHeight = 34;
  static constexpr int32_t kToolbarBottom = 67;    // last row of the address toolbar
  static constexpr int32_t kSiteStripBottom = 99;  // last row of the site strip
  static constexpr int32_t kHomeIconSize = 23;
  // The home icon's top-left corner: (window width - kHomeIconFromRight, kHomeIconTop).
  static constexpr int32_t kHomeIconFromRight = 46;
  static constexpr int32_t kHomeIconTop = 72;
  static constexpr int32_t kMinZoom = 25;
  static constexpr int32_t kMaxZoom = 500;

  explicit BrowserHost(SpinmarkPage& page, std::string title = "Spinmark - Game Site")
      : page_(page), title_(std::move(title)) {}

  // The page area (inclusive, window coordinates) of a window of this size;
  // empty (right < left or bottom < top) when the window is too small.
  static Rect PageArea(int32_t width, int32_t height);
  // The window size whose page area is width x height.
  static Point WindowSizeFor(int32_t page_width, int32_t page_height);
  static Rect HomeIconRect(int32_t window_width);

  void SetWindowSize(int32_t width, int32_t height);
  int32_t WindowWidth() const { return width_; }
  int32_t WindowHeight() const { return height_; }
  // Where the game page's top-left corner lies in the page area, in page-area
  // pixels (negative values scroll the page out at the top or left).
  void SetPageOffset(Point offset) { offset_ = offset; }
  Point PageOffset() const { return offset_; }
  // The browser's zoom in percent, clamped to kMinZoom..kMaxZoom; Ctrl+0 resets it to 100.
  void SetZoom(int32_t percent);
  int32_t Zoom() const { return zoom_; }

  // Paints the whole window at the canvas's size (which becomes the window size).
  void Paint(Image& canvas);
  // False when the window point does not show the game page.
  bool WindowToPage(Point window, Point& page) const;
  void MouseButton(Point window, PointerButton button, bool down);
  // Keys reach the page; Ctrl+0 also resets the zoom.
  void Key(uint16_t virtual_key, bool up);

 private:
  void PaintChrome(Image& canvas) const;
  void PaintPageArea(Image& canvas);

  SpinmarkPage& page_;
  std::string title_;
  int32_t width_ = 852;
  int32_t height_ = 702;
  Point offset_{0, 0};
  int32_t zoom_ = 100;
  bool control_down_ = false;
};

}  // namespace corvo::gamesim
