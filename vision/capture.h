#pragma once
// Copies of the screen and of the game window. Each pass reads the game
// window through one picture of it, the window image; every region read in the
// pass is cut from it. Once the window keeps its size, a pass copies from the
// screen only the rectangles it reads, each the first time it is asked for.
#include <algorithm>
#include <cstdint>
#include <vector>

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

  // Starts a pass on the game window. The window image covers the window's
  // rectangle inclusive of right and bottom: one pixel wider and taller than
  // the window, pixel (0, 0) at its top-left corner. When the image already
  // has that size for this window, nothing is copied yet and each rectangle
  // the pass reads is copied when first asked for (see Refresh); otherwise the
  // whole window is copied now. A vanished window leaves an empty image.
  void CaptureWindowImage(WindowId game_window);
  // Copies the rectangle (window coordinates) of the window image from the
  // screen, unless this pass has copied it already. Outside the image: nothing.
  void Refresh(const Rect& r);
  // Every copy whole, as before any rectangle was copied on demand.
  void SetCopyOnDemand(bool on) { copy_on_demand_ = on; }

  // The window image as it stands: rectangles this pass has not read hold an
  // earlier pass's pixels.
  const Image& WindowImage() const { return window_image_; }
  // The window image with `r` copied in this pass.
  const Image& WindowImageFor(const Rect& r) {
    Refresh(r);
    return window_image_;
  }
  // Lets a tool or test read from a picture instead of the screen.
  void SetWindowImage(Image image);

 private:
  Desktop& desktop_;
  Image window_image_;
  Image region_image_;
  bool copy_on_demand_ = true;
  // The window the image was last copied from, whole or in part.
  WindowId image_window_ = kNoWindow;
  // While a pass copies on demand: the window's top-left on the screen at the
  // pass's start, and the rectangles copied so far.
  bool on_demand_pass_ = false;
  Point origin_{0, 0};
  std::vector<Rect> copied_;
  Image part_;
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
