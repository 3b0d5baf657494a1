#pragma once
// A window content for the simulated-desktop tests: paints a pattern that
// tells window coordinates apart and records what reached it.
#include <vector>

#include "sim/window_content.h"
#include "vision/image.h"

namespace corvo::sim::testing {

class RecordingContent : public WindowContent {
 public:
  struct Click {
    Point at;
    MouseButton button;
    bool down;
    friend bool operator==(const Click&, const Click&) = default;
  };
  struct Key {
    uint16_t vk;
    bool up;
    friend bool operator==(const Key&, const Key&) = default;
  };

  explicit RecordingContent(uint8_t tag) : tag_(tag) {}

  // The colour this content paints at a window point.
  Colour At(int32_t x, int32_t y) const { return Rgb(uint8_t(x), uint8_t(y), tag_); }

  void Paint(Image& canvas) override {
    for (int32_t y = 0; y < canvas.Height(); ++y)
      for (int32_t x = 0; x < canvas.Width(); ++x) canvas.SetPixel(x, y, At(x, y));
  }
  void OnMouseButton(Point p, MouseButton b, bool down) override { clicks.push_back({p, b, down}); }
  void OnMouseMove(Point p) override { moves.push_back(p); }
  void OnKey(uint16_t vk, bool up) override { keys.push_back({vk, up}); }

  std::vector<Click> clicks;
  std::vector<Point> moves;
  std::vector<Key> keys;

 private:
  uint8_t tag_;
};

}  // namespace corvo::sim::testing
