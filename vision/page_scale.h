#pragma once
// Display scaling: a browser at 150 % draws every page pixel as 1.5 screen
// pixels. The program reads the game in page pixels, a grid laid over the
// window's screen pixels at the window's scale and at a phase, the offset in
// screen pixels where page pixel 0 starts. At 96 pixels per inch the grid is the
// screen's own and nothing is mapped.
//
// Positions along one axis are kept in units of 1/1536 of a screen pixel
// (96 x 16), so that every edge of the grid is an exact integer.
#include <cstdint>

#include "platform/geometry.h"

namespace corvo {

class PageScale {
 public:
  static constexpr int32_t kBaseDpi = 96;
  static constexpr int32_t kMaxDpi = 4 * kBaseDpi;
  // Phases are kept in sixteenths of a screen pixel.
  static constexpr int32_t kPhaseSteps = 16;

  PageScale() = default;
  // The scale of a window drawn at `dpi`; anything outside 96..384 reads as 96,
  // since a page drawn smaller than its own pixels cannot be read at all.
  static PageScale ForDpi(int32_t dpi);

  int32_t Dpi() const { return dpi_; }
  double Scale() const { return double(dpi_) / kBaseDpi; }
  bool IsOne() const { return dpi_ == kBaseDpi; }
  friend bool operator==(const PageScale&, const PageScale&) = default;

  // The phase in sixteenths of a screen pixel, kept within one page pixel's span.
  int32_t PhaseX() const { return phase_x_; }
  int32_t PhaseY() const { return phase_y_; }
  void SetPhase(int32_t x16, int32_t y16);
  // Sixteenths in one page pixel's span, rounded up: the phases worth trying.
  int32_t PhaseCount() const { return (dpi_ * kPhaseSteps + kBaseDpi - 1) / kBaseDpi; }

  // The screen pixel under the middle of a page pixel (window coordinates both).
  Point ToScreen(Point page) const;
  // The screen pixels a rectangle of page pixels covers, wholly or in part.
  Rect ToScreen(const Rect& page) const;
  // The screen pixels that lie wholly in a rectangle of page pixels, where a
  // click lands on it whether the browser maps a screen pixel to the page by its
  // corner or by its middle. Along an axis where the rectangle holds no whole
  // screen pixel (a page pixel or two at 125 %), those whose middles lie in it.
  Rect ScreenInside(const Rect& page) const;
  // The page pixel whose span holds the middle of a screen pixel.
  Point ToPage(Point screen) const;
  // How many whole page pixels fit in `screen_pixels` from the window's edge.
  int32_t PageExtentX(int64_t screen_pixels) const { return Extent(screen_pixels, phase_x_); }
  int32_t PageExtentY(int64_t screen_pixels) const { return Extent(screen_pixels, phase_y_); }
  // A length in page pixels as screen pixels, rounded to the nearest.
  int32_t ScreenLength(int32_t page_pixels) const;

  // Where page pixel `i` starts, in 1/1536 screen pixel units from the window's edge.
  int64_t EdgeX(int64_t i) const { return Edge(i, phase_x_); }
  int64_t EdgeY(int64_t i) const { return Edge(i, phase_y_); }
  static constexpr int64_t kUnitsPerPixel = int64_t(kBaseDpi) * kPhaseSteps;
  // One page pixel's span in the same units.
  int64_t Span() const { return int64_t(dpi_) * kPhaseSteps; }

 private:
  int64_t Edge(int64_t i, int32_t phase) const { return int64_t(phase) * kBaseDpi + i * Span(); }
  int32_t Extent(int64_t screen_pixels, int32_t phase) const;

  int32_t dpi_ = kBaseDpi;
  int32_t phase_x_ = 0;
  int32_t phase_y_ = 0;
};

}  // namespace corvo
