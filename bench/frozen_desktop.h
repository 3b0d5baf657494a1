#pragma once
// A desktop that answers screen copies from one picture taken when it is
// frozen, the way a real screen copy is a plain block of memory: a read pass
// on it costs the copy of the window image and then our own work, without the
// simulated desktop composing its windows. Frozen more than once, it answers
// from each picture in turn, one copy each. Everything else goes to the
// desktop it wraps.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/forwarding_desktop.h"
#include "vision/image.h"

namespace corvo::bench {

class FrozenDesktop : public ForwardingDesktop {
 public:
  using ForwardingDesktop::ForwardingDesktop;

  void Freeze() {
    Image& screen = frames_.emplace_back(inner().ScreenWidth(), inner().ScreenHeight());
    inner().CaptureScreen({0, 0, screen.Width() - 1, screen.Height() - 1}, screen);
  }

  bool CaptureScreen(const Rect& r, Image& out) override {
    if (frames_.empty()) return false;
    const Image& screen = frames_[copies_++ % frames_.size()];
    // As the platform's desktop does: the last copy's image refilled when it has the size, its rows by block
    // copy, pixels off the picture black.
    if (out.Width() != r.Width() || out.Height() != r.Height() || out.BitsPerPixel() != 24)
      out.Reset(int32_t(r.Width()), int32_t(r.Height()));
    if (out.Empty()) return false;
    const int32_t left = std::max(r.left, 0), right = std::min(r.right, screen.Width() - 1);
    const int32_t top = std::max(r.top, 0), bottom = std::min(r.bottom, screen.Height() - 1);
    if (left > r.left || top > r.top || right < r.right || bottom < r.bottom)
      std::memset(out.Bits(), 0, out.SizeBytes());
    for (int32_t y = top; y <= bottom && left <= right; ++y)
      std::memcpy(out.Row(y - r.top) + size_t(left - r.left) * 3, screen.Row(y) + size_t(left) * 3,
                  size_t(right - left + 1) * 3);
    return true;
  }

 private:
  std::vector<Image> frames_;
  size_t copies_ = 0;
};

}  // namespace corvo::bench
