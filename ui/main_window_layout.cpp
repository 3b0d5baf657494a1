/*
 * Works out places, sizes and button states for the main window from the arguments alone, so the
 * functions share no state and can be called in any order.
 */
#include "ui/main_window_layout.h"

#include <algorithm>

namespace corvo {

Rect StatusTextRect(int slot, int32_t w, int32_t h) {
  switch (slot) {
    case 0: return {9, h - 21, w - 75, h - 4};
    case 1: return {w - 59, h - 21, w, h - 6};
    case 2: return {w - 213, h - 135, w - 116, h - 122};
    case 3: return {w - 110, h - 135, w, h - 122};
    case 4: return {w - 213, h - 122, w - 5, h - 107};
    default: return {0, 0, 0, 0};
  }
}

CollapseChange CollapseCommand(bool expanded_now, bool auto_play_active) {
  if (expanded_now) return {false, -kCollapseOffset, false, false, "Expand"};
  return {true, kCollapseOffset, true, !auto_play_active, "Collapse"};
}

std::optional<Point> DenseScreenWindowSize(int dpi, int32_t skin_width, int32_t skin_height) {
  if (dpi <= 96) return std::nullopt;
  // The bounds are exclusive: 120 dpi still takes 1.18 and 144 takes 1.21. Fractions are cut, so
  // 227 x 328 at 120 dpi gives 233 x 387.
  const double f = dpi > 144 ? 1.39 : dpi > 120 ? 1.21 : 1.18;
  return Point{int32_t(skin_width * 1.03), int32_t(skin_height * f)};
}

ButtonFace ChooseButtonFace(bool selected, bool hover, bool disabled) {
  if (selected) return ButtonFace::kPressed;
  if (hover) return ButtonFace::kHover;
  if (disabled) return ButtonFace::kDisabled;
  return ButtonFace::kNormal;
}

Point MenuTopLeftAtPointer(Point pointer, Point menu, Point screen) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a menu
  // wider than the screen starts at 0.
  const int32_t x = std::clamp(pointer.x - menu.x, 0, std::max(0, screen.x - menu.x));
  const int32_t y = std::clamp(pointer.y - menu.y, 0, std::max(0, screen.y - menu.y));
  return {x, y};
}

}  // namespace corvo
