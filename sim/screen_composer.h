#pragma once
// Composes what the simulated screen shows in a rectangle: the desktop
// background, then the shown top-level windows back to front, each with its
// children over it (clipped to it) and its drawn frames over those, and last
// the frames drawn on the desktop window itself.
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "sim/window_tree.h"
#include "vision/image.h"

namespace corvo::sim {

struct ScreenLook {
  int32_t width = 0;
  int32_t height = 0;
  Colour background = 0;
  std::vector<FrameMark> desktop_frames;  // screen coordinates
  std::vector<PlatformRect> other_monitors;  // beside the primary (0, 0, width, height)
};

// `out` must be a 24-bit image of the inclusive `area`'s size; pixels of the
// area that lie on no monitor are left as they are.
void ComposeScreen(const WindowTree& tree, const ScreenLook& look, const Rect& area, Image& out);

// A one-pixel frame along the inclusive rectangle, only where it falls inside
// the inclusive clip rectangle (both in the image's coordinates).
void DrawClippedFrame(Image& image, const Rect& frame, const Rect& clip, Colour colour);

}  // namespace corvo::sim
