#include "game/input.h"

#include <cmath>

namespace corvo {
namespace {

struct ButtonFlags {
  uint32_t down;
  uint32_t up;
};

ButtonFlags FlagsFor(int button) {
  if (button == kLeftButton) return {mouse_flags::kLeftDown, mouse_flags::kLeftUp};
  if (button == kMiddleButton) return {mouse_flags::kMiddleDown, mouse_flags::kMiddleUp};
  return {mouse_flags::kRightDown, mouse_flags::kRightUp};
}

// A coordinate within [low, high): the low edge itself when the span is empty.
int32_t RandomWithin(int32_t low, int32_t high, RandomGenerator& random) {
  const int64_t span = int64_t(high) - low;
  const int32_t draw = random.Next();
  if (span <= 0) return low;
  return int32_t(low + draw % span);
}

// The press and the release carry the point as well: under Wine a bare press
// can land where an earlier move left the pointer.
void PressAndRelease(Desktop& desktop, ButtonFlags flags, const InputRecord& at, RandomGenerator& random) {
  desktop.SendInput(InputRecord::Mouse(flags.down | at.flags, at.dx, at.dy));
  desktop.Sleep(8 + uint32_t(random.Next() % 8));
  desktop.SendInput(InputRecord::Mouse(flags.up | at.flags, at.dx, at.dy));
}

}  // namespace

bool ClickInRect(Desktop& desktop, WindowId window, const Rect& r, int button, bool restore_pointer,
                 bool double_click, uint32_t restore_delay_ms, uint32_t settle_delay_ms, RandomGenerator& random,
                 const PressCheck& may_press) {
  // Code 0 always means the user's primary button.
  if (button != kMiddleButton && desktop.ButtonsSwapped()) button = (button == kLeftButton) ? kRightButton : kLeftButton;

  Point p;
  p.x = RandomWithin(r.left, r.right, random);
  p.y = RandomWithin(r.top, r.bottom, random);
  if (!desktop.IsWindow(window)) return false;

  const Point saved = restore_pointer ? desktop.CursorPos() : Point{};
  // Gone since the test above: the window point would be clicked as a screen point.
  if (!WindowToScreen(desktop, window, p)) return false;
  const InputRecord at = AbsoluteMove(desktop, p);
  desktop.SendInput(at);
  desktop.Sleep(settle_delay_ms);
  if (may_press && !may_press(p)) {
    if (restore_pointer) MovePointerAbsolute(desktop, saved);
    return false;
  }

  const ButtonFlags flags = FlagsFor(button);
  PressAndRelease(desktop, flags, at, random);
  if (double_click) {
    desktop.Sleep(10);
    PressAndRelease(desktop, flags, at, random);
  }
  if (restore_pointer) {
    desktop.Sleep(restore_delay_ms);
    MovePointerAbsolute(desktop, saved);
  }
  return true;
}

InputRecord AbsoluteMove(Desktop& desktop, Point screen) {
  const int32_t w = desktop.ScreenWidth() - 1;
  const int32_t h = desktop.ScreenHeight() - 1;
  // Absolute moves span the primary monitor only; a point on another goes by the virtual screen.
  if (screen.x < 0 || screen.y < 0 || screen.x > w || screen.y > h) {
    const PlatformRect all = desktop.VirtualScreen();
    const int64_t vw = all.Width(), vh = all.Height();
    if (vw > 0 && vh > 0 && all.Contains(screen)) {
      // The middle of the pixel, so that scaling back down lands on it whichever way it rounds.
      const auto scale = [](int64_t offset, int64_t extent) { return int32_t((offset + 0.5) * 65536.0 / extent); };
      return InputRecord::Mouse(mouse_flags::kMove | mouse_flags::kAbsolute | mouse_flags::kVirtualDesk,
                                scale(screen.x - all.left, vw), scale(screen.y - all.top, vh));
    }
  }
  // A one-pixel screen has nowhere to go but 0.
  const int32_t dx = w > 0 ? int32_t(65535.0 / w * screen.x) : 0;
  const int32_t dy = h > 0 ? int32_t(65535.0 / h * screen.y) : 0;
  return InputRecord::Mouse(mouse_flags::kMove | mouse_flags::kAbsolute, dx, dy);
}

void MovePointerAbsolute(Desktop& desktop, Point screen) { desktop.SendInput(AbsoluteMove(desktop, screen)); }

bool WindowToScreen(Desktop& desktop, WindowId window, Point& p) {
  PlatformRect wr;
  if (!desktop.WindowRect(window, wr)) return false;
  p.x += wr.left;
  p.y += wr.top;
  return true;
}

bool IsPointInWindow(Desktop& desktop, WindowId window, Point p) {
  PlatformRect wr;
  if (!desktop.WindowRect(window, wr)) return false;
  return p.x >= 0 && p.x <= wr.Width() && p.y >= 0 && p.y <= wr.Height();
}

bool UserMouseDown(Desktop& desktop, bool secondary) {
  const bool swapped = desktop.ButtonsSwapped();
  const bool left = (swapped == secondary);
  return desktop.IsKeyDown(left ? vk::kLButton : vk::kRButton);
}

void WaitPumping(Desktop& desktop, uint32_t ms) {
  const uint32_t start = desktop.TickCount();
  while (uint32_t(desktop.TickCount() - start) < ms) {
    PumpMessages(desktop);
    desktop.Sleep(1);
  }
}

void PumpMessages(Desktop& desktop) { desktop.PumpMessages(); }

float PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t dx = x2 - x1;
  const int32_t dy = y2 - y1;
  return std::sqrt(float(dx * dx + dy * dy));
}

}  // namespace corvo
