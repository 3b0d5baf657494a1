#include "vision/capture.h"

#include <cstdint>

namespace corvo {

bool ScreenCapture::CaptureScreenRegion(WindowId window, const Rect& r, Image& out, bool mark) {
  const int32_t width = int32_t(std::min<int64_t>(r.Width(), Image::kMaxSide));
  const int32_t height = int32_t(std::min<int64_t>(r.Height(), Image::kMaxSide));
  // A black copy of the requested size, for the cases the desktop is not asked to fill.
  auto unfilled = [&] {
    out = Image(width, height);
    return false;
  };
  Rect screen = r;
  if (window != desktop_.DesktopWindow()) {
    Rect wr;
    if (!desktop_.WindowRect(window, wr)) return unfilled();
    // In 64 bits: a rectangle that leaves the 32-bit screen range cannot be on any screen.
    const int64_t moved[4] = {int64_t(r.left) + wr.left, int64_t(r.top) + wr.top, int64_t(r.right) + wr.left,
                              int64_t(r.bottom) + wr.top};
    for (int64_t v : moved)
      if (v < INT32_MIN || v > INT32_MAX) return unfilled();
    screen = {int32_t(moved[0]), int32_t(moved[1]), int32_t(moved[2]), int32_t(moved[3])};
  }
  if (width < 1 || height < 1 || size_t(Image::StrideFor(width, 24)) * size_t(height) > Image::kMaxBytes)
    return unfilled();
  // The desktop makes the image itself; making one here too would only be cleared and thrown away.
  bool ok = desktop_.CaptureScreen(screen, out);
  if (out.Width() != width || out.Height() != height || out.BitsPerPixel() != 24) ok = unfilled();
  if (mark) desktop_.DrawFrame(window, r, kRegionPenColour);
  return ok;
}

Image ScreenCapture::CaptureRegion(WindowId window, const Rect& r, bool mark) {
  Image out;
  CaptureRegionInto(window, r, out, mark);
  return out;
}

void ScreenCapture::CaptureRegionInto(WindowId window, const Rect& r, Image& out, bool mark) {
  if (window == desktop_.DesktopWindow()) {
    CaptureScreenRegion(window, r, out, mark);
    return;
  }
  window_image_.CropInto(r, out);
}

void ScreenCapture::CaptureWindowImage(WindowId game_window) {
  Rect wr;
  if (!desktop_.WindowRect(game_window, wr)) {
    window_image_ = Image();
    return;
  }
  // The last window image goes to the desktop, which may fill it again rather than make a new one.
  CaptureScreenRegion(desktop_.DesktopWindow(), wr, window_image_, false);
}

}  // namespace corvo
