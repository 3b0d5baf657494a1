#include "vision/capture.h"

namespace corvo {

bool ScreenCapture::CaptureScreenRegion(WindowId window, const Rect& r, Image& out, bool mark) {
  out = Image(int32_t(std::min<int64_t>(r.Width(), Image::kMaxSide)),
              int32_t(std::min<int64_t>(r.Height(), Image::kMaxSide)));
  Rect screen = r;
  if (window != desktop_.DesktopWindow()) {
    Rect wr;
    if (!desktop_.WindowRect(window, wr)) return false;
    screen = {r.left + wr.left, r.top + wr.top, r.right + wr.left, r.bottom + wr.top};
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
