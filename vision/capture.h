#pragma once
// Copies of the screen and of the game window. One copy of the game window,
// the window image, is taken per pass; every region read in that pass is cut
// from it, so all of a pass's reads see the same moment.
#include <algorithm>
#include <cstdint>

#include "platform/desktop.h"
#include "vision/image.h"

namespace corvo {

class ScreenCapture {
 public:
  explicit ScreenCapture(Desktop& desktop) : desktop_(desktop) {}
  virtual ~ScreenCapture() = default;

  Desktop& desktop() { return desktop_; }

  // Copies the inclusive rectangle of the window (window coordinates; for the
  // desktop window, screen coordinates) straight from the screen. `out` always
  // has the requested size; false when the copy failed or the window is gone.
  // With `mark`, frames the rectangle on the window in the region colour.
  bool CaptureScreenRegion(WindowId window, const Rect& r, Image& out, bool mark);

  // The desktop window is read from the screen; any other window's rectangle
  // is cut from the window image. Outside pixels are black.
  Image CaptureRegion(WindowId window, const Rect& r, bool mark = false);
  // The same into `out`, reusing its storage.
  void CaptureRegionInto(WindowId window, const Rect& r, Image& out, bool mark = false);
  // The same into a picture this capture keeps, for a read that is done with it
  // before the next call: valid until then.
  const Image& RegionImage(WindowId window, const Rect& r) {
    CaptureRegionInto(window, r, region_image_);
    return region_image_;
  }

  // Replaces the window image with a copy of the game window's rectangle,
  // taken inclusive of right and bottom: one pixel wider and taller than the
  // window, pixel (0, 0) at the window's top-left corner. A vanished window
  // leaves an empty image.
  void CaptureWindowImage(WindowId game_window);

  const Image& WindowImage() const { return window_image_; }
  // Lets a tool or test read from a picture instead of the screen.
  void SetWindowImage(Image image) { window_image_ = std::move(image); }

 private:
  Desktop& desktop_;
  Image window_image_;
  Image region_image_;
};

// Screen copies are read from the display in bands of rows. Under Wine each
// read is one X image: one of a few megabytes costs over ten times as much as
// the same pixels in bands, since its buffer comes in fresh pages every time.
// The bands of one copy are read within a few milliseconds; a redraw that falls
// between two of them is seen whole by the next pass.
inline constexpr int64_t kScreenBandBytes = 256 * 1024;

// Rows per read of a copy `width` pixels wide, at four bytes a pixel on the
// display's side; at least one.
constexpr int32_t ScreenBandRows(int32_t width) {
  const int64_t row_bytes = int64_t(std::max(width, 1)) * 4;
  return int32_t(std::max<int64_t>(1, std::min<int64_t>(kScreenBandBytes / row_bytes, INT32_MAX)));
}

// Frame colours of a marked search: the searched region and a found template.
constexpr Colour kRegionPenColour = Rgb(0, 255, 0);
constexpr Colour kFoundPenColour = Rgb(255, 0, 0);

}  // namespace corvo
