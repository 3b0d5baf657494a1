#include "vision/capture.h"

#include <cstdint>
#include <cstring>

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
  Refresh(r);
  window_image_.CropInto(r, out);
}

void ScreenCapture::SetWindowImage(Image image) {
  window_image_ = std::move(image);
  image_window_ = kNoWindow;
  on_demand_pass_ = false;
}

void ScreenCapture::CaptureWindowImage(WindowId game_window) {
  on_demand_pass_ = false;
  copied_.clear();
  Rect wr;
  if (!desktop_.WindowRect(game_window, wr)) {
    window_image_ = Image();
    image_window_ = kNoWindow;
    return;
  }
  if (copy_on_demand_ && game_window == image_window_ && window_image_.Width() == wr.Width() &&
      window_image_.Height() == wr.Height() && window_image_.BitsPerPixel() == 24) {
    on_demand_pass_ = true;
    origin_ = {wr.left, wr.top};
    return;
  }
  // The last window image goes to the desktop, which may fill it again rather than make a new one.
  CaptureScreenRegion(desktop_.DesktopWindow(), wr, window_image_, false);
  image_window_ = window_image_.Empty() ? kNoWindow : game_window;
}

void ScreenCapture::Refresh(const Rect& r) {
  if (!on_demand_pass_) return;
  const Rect part{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, window_image_.Width() - 1),
                  std::min(r.bottom, window_image_.Height() - 1)};
  if (part.left > part.right || part.top > part.bottom) return;
  for (const Rect& c : copied_)
    if (c.left <= part.left && c.top <= part.top && c.right >= part.right && c.bottom >= part.bottom) return;
  copied_.push_back(part);
  // In 64 bits: a window near the end of the coordinate range cannot put the part on any screen.
  const int64_t moved[4] = {int64_t(part.left) + origin_.x, int64_t(part.top) + origin_.y,
                            int64_t(part.right) + origin_.x, int64_t(part.bottom) + origin_.y};
  bool ok = true;
  for (int64_t v : moved) ok = ok && v >= INT32_MIN && v <= INT32_MAX;
  const Rect screen{int32_t(moved[0]), int32_t(moved[1]), int32_t(moved[2]), int32_t(moved[3])};
  ok = ok && desktop_.CaptureScreen(screen, part_);
  const size_t row_bytes = size_t(part.Width()) * 3;
  ok = ok && part_.Width() == part.Width() && part_.Height() == part.Height() && part_.BitsPerPixel() == 24;
  // A failed copy leaves the part black, as a failed whole copy leaves the window.
  for (int32_t y = part.top; y <= part.bottom; ++y) {
    uint8_t* to = window_image_.Row(y) + size_t(part.left) * 3;
    if (ok) {
      std::memcpy(to, part_.Row(y - part.top), row_bytes);
    } else {
      std::memset(to, 0, row_bytes);
    }
  }
}

}  // namespace corvo
