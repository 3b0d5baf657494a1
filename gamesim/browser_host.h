#pragma once
// A browser-like window around the game page: a title bar with one tab, a
// toolbar, the game site's strip with its home icon at the right, and the page
// area where the page is shown at a chosen offset and zoom. A host window
// (simulated desktop, Windows demo) paints it at its size and forwards input.
// On a scaled display (device scale s) everything is laid out in CSS pixels of
// s device pixels each, and the page's picture is drawn s x zoom / 100 times
// its size through a smoothing filter, as the browser draws it.
#include <cstdint>
#include <string>

#include "gamesim/device_scale.h"
#include "gamesim/page_scaler.h"
#include "gamesim/spinmark_page.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "vision/colour_profile.h"
#include "vision/image.h"

namespace corvo::gamesim {

class BrowserHost {
 public:
  // The layout in CSS pixels; at scale s each is DeviceScale::Px of it.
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

  // Sizes and places in window (device) pixels at the given scale.
  // The page area (inclusive, window coordinates) of a window of this size;
  // empty (right < left or bottom < top) when the window is too small.
  static Rect PageArea(int32_t width, int32_t height, DeviceScale scale = {});
  // The window size whose page area is width x height.
  static Point WindowSizeFor(int32_t page_width, int32_t page_height, DeviceScale scale = {});
  // The page area that shows the whole page at 100 % zoom: 848 x 600 CSS
  // pixels, each side rounded to the nearest device pixel as the browser sizes
  // its viewport (at 1.1, 932.8 x 660 is 933 x 660).
  static Point PageSizeAt(DeviceScale scale);
  static Rect HomeIconRect(int32_t window_width, DeviceScale scale = {});

  void SetWindowSize(int32_t width, int32_t height);
  int32_t WindowWidth() const { return width_; }
  int32_t WindowHeight() const { return height_; }
  // The display scaling the window is drawn at; 1 unless set.
  void SetScale(DeviceScale scale) { scale_ = scale; }
  DeviceScale Scale() const { return scale_; }
  // The filter that enlarges the page's picture at scales other than 1.
  void SetFilter(ScaleFilter filter) { filter_ = filter; }
  // The display's colours: the browser converts the window it drew, page and
  // all, from sRGB into the monitor's profile, after enlarging it.
  void SetDisplayColours(const DisplayColours& colours) { colours_ = colours; }
  // Where the game page's top-left corner lies in the page area, in window
  // pixels (negative values scroll the page out at the top or left).
  void SetPageOffset(Point offset) { offset_ = offset; }
  Point PageOffset() const { return offset_; }
  // The browser's zoom in percent, clamped to kMinZoom..kMaxZoom; Ctrl+0 resets
  // it to 100, which is the display's scale: the scale itself stays.
  void SetZoom(int32_t percent);
  int32_t Zoom() const { return zoom_; }
  // Window pixels per page pixel: scale x zoom / 100.
  ScaleRatio PageRatio() const;

  // Paints the whole window at the canvas's size (which becomes the window size).
  void Paint(Image& canvas);
  // The page pixel under a window pixel, floor(offset in the page area /
  // PageRatio()). False when the window point does not show the game page.
  bool WindowToPage(Point window, Point& page) const;
  // The middle of the window pixels that WindowToPage maps to a page pixel.
  Point PageToWindow(Point page) const;
  void MouseButton(Point window, PointerButton button, bool down);
  // Keys reach the page; Ctrl+0 also resets the zoom.
  void Key(uint16_t virtual_key, bool up);

 private:
  void PaintChrome(Image& canvas) const;
  void PaintPageArea(Image& canvas);
  // The page drawn at 100 % on an unscaled display: whole pixels, no filter.
  void PaintPageUnscaled(Image& canvas, const Rect& area);

  SpinmarkPage& page_;
  std::string title_;
  int32_t width_ = 852;
  int32_t height_ = 702;
  DeviceScale scale_;
  ScaleFilter filter_ = kBrowserFilter;
  DisplayColours colours_;
  Point offset_{0, 0};
  int32_t zoom_ = 100;
  bool control_down_ = false;
  // The page's picture as last enlarged, kept until the page redraws.
  Image enlarged_;
  uint64_t enlarged_revision_ = 0;
  ScaleRatio enlarged_ratio_;
  ScaleFilter enlarged_filter_ = kBrowserFilter;
};

}  // namespace corvo::gamesim
