#include "vision/capture.h"

#include <cstdint>

namespace corvo {

bool ScreenCapture::CaptureScreenRegion(WindowId window, const Rect& r, Image& out, bool mark) {
  out = Image(int32_t(std::min<int64_t>(r.Width(), Image::kMaxSide)),
              int32_t(std::min<int64_t>(r.Height(), Image::kMaxSide)));
  Rect screen = r;
  if (window != desktop_.DesktopWindow()) {
    Rect wr;
    if (!desktop_.WindowRect(window, wr)) return false;
    // In 64 bits: a rectangle that leaves the 32-bit screen range cannot be on any screen.
    const int64_t moved[4] = {int64_t(r.left) + wr.left, int64_t(r.top) + wr.top, int64_t(r.right) + wr.left,
                              int64_t(r.bottom) + wr.top};
    for (int64_t v : moved)
      if (v < INT32_MIN || v > INT32_MAX) return false;
    screen = {int32_t(moved[0]), int32_t(moved[1]), int32_t(moved[2]), int32_t(moved[3])};
  }
  if (out.Empty()) return false;
  const bool ok = desktop_.CaptureScreen(screen, out);
  if (mark) desktop_.DrawFrame(window, r, kRegionPenColour);
  return ok;
}

Image ScreenCapture::CaptureRegion(WindowId window, const Rect& r, bool mark) {
  if (window == desktop_.DesktopWindow()) {
    Image out;
    CaptureScreenRegion(window, r, out, mark);
    return out;
  }
  return window_image_.Crop(r);
}

void ScreenCapture::CaptureWindowImage(WindowId game_window) {
  window_image_ = Image();
  Rect wr;
  if (!desktop_.WindowRect(game_window, wr)) return;
  CaptureScreenRegion(desktop_.DesktopWindow(), wr, window_image_, false);
}

}  // namespace corvo
