// The mouse and keyboard of the simulated desktop: SendInput, the user's own
// hand on the mouse, and delivery to the windows' contents.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "sim/sim_desktop.h"

namespace corvo::sim {
namespace {

constexpr uint16_t kVkMButton = 0x04;

// An absolute coordinate (0..65535 across the screen) to the nearest pixel.
int64_t PixelFromAbsolute(int32_t d, int32_t extent) {
  if (extent <= 1) return 0;
  return std::llround(double(d) * double(extent - 1) / 65535.0);
}

// Across the virtual screen, 0..65535 are scaled down and cut, as the platform does.
int64_t PixelFromVirtual(int32_t d, int64_t extent) { return (int64_t(d) * extent) >> 16; }

struct ButtonFlag {
  uint32_t flag;
  MouseButton button;
  bool down;
};
// The order in which the platform applies the flags of one record.
constexpr ButtonFlag kButtonFlags[] = {
    {mouse_flags::kLeftDown, MouseButton::Left, true},     {mouse_flags::kLeftUp, MouseButton::Left, false},
    {mouse_flags::kRightDown, MouseButton::Right, true},   {mouse_flags::kRightUp, MouseButton::Right, false},
    {mouse_flags::kMiddleDown, MouseButton::Middle, true}, {mouse_flags::kMiddleUp, MouseButton::Middle, false},
};

}  // namespace

// The pointer stays on a monitor: a point off them all goes to the nearest edge of one.
void SimDesktop::SetPointer(int64_t x, int64_t y) {
  int64_t nearest = INT64_MAX;
  for (const PlatformRect& m : monitors_) {
    const int64_t cx = std::clamp<int64_t>(x, m.left, int64_t(m.right) - 1);
    const int64_t cy = std::clamp<int64_t>(y, m.top, int64_t(m.bottom) - 1);
    if (const int64_t d = std::max(std::abs(cx - x), std::abs(cy - y)); d < nearest) {
      nearest = d;
      pointer_ = {int32_t(cx), int32_t(cy)};
    }
  }
}

WindowId SimDesktop::PointerWindow(Point& local) const {
  const WindowId hit = tree_.HitTest(pointer_);
  PlatformRect r;
  if (hit == kNoWindow || !tree_.ScreenRect(hit, r)) {
    local = pointer_;
    return WindowTree::kDesktopId;
  }
  local = {pointer_.x - r.left, pointer_.y - r.top};
  return hit;
}

WindowId SimDesktop::DeliverMove() {
  Point local;
  const WindowId target = PointerWindow(local);
  if (std::shared_ptr<WindowContent> content = Content(target)) content->OnMouseMove(local);
  return target;
}

WindowId SimDesktop::ChangeButton(MouseButton physical, bool down) {
  buttons_[size_t(physical)] = down;
  MouseButton logical = physical;
  if (swapped_ && physical != MouseButton::Middle)
    logical = physical == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
  Point local;
  const WindowId target = PointerWindow(local);
  if (down && target != WindowTree::kDesktopId) tree_.Activate(target);  // a click activates, as on the platform
  if (std::shared_ptr<WindowContent> content = Content(target)) content->OnMouseButton(local, logical, down);
  return target;
}

WindowId SimDesktop::DeliverKey(uint16_t virtual_key, bool up) {
  if (virtual_key < keys_.size()) keys_[virtual_key] = !up;
  const WindowId target = tree_.Foreground();
  if (std::shared_ptr<WindowContent> content = Content(target)) content->OnKey(virtual_key, up);
  return target;
}

void SimDesktop::SendInput(const InputRecord& record) {
  BeforeCall("SendInput");
  InputLogEntry entry{clock_.Tick(), record, {}, kNoWindow};
  if (record.kind == InputRecord::Kind::Keyboard) {
    const bool up = (record.flags & key_flags::kKeyUp) != 0;
    entry.pointer = pointer_;
    entry.window = tree_.Foreground();
    AppendToLog(input_log_, entry, keep_logs);
    DeliverKey(record.virtual_key, up);
    return;
  }
  const bool moves = (record.flags & mouse_flags::kMove) != 0;
  if (moves && (record.flags & mouse_flags::kAbsolute) && (record.flags & mouse_flags::kVirtualDesk))
    SetPointer(virtual_screen_.left + PixelFromVirtual(record.dx, virtual_screen_.Width()),
               virtual_screen_.top + PixelFromVirtual(record.dy, virtual_screen_.Height()));
  else if (moves && (record.flags & mouse_flags::kAbsolute))
    SetPointer(PixelFromAbsolute(record.dx, width_), PixelFromAbsolute(record.dy, height_));
  else if (moves)
    SetPointer(int64_t(pointer_.x) + record.dx, int64_t(pointer_.y) + record.dy);
  Point local;
  entry.pointer = pointer_;
  entry.window = PointerWindow(local);
  AppendToLog(input_log_, entry, keep_logs);
  if (moves) DeliverMove();
  for (const ButtonFlag& b : kButtonFlags)
    if (record.flags & b.flag) ChangeButton(b.button, b.down);
}

void SimDesktop::UserMoveMouse(Point screen) {
  SetPointer(screen.x, screen.y);
  DeliverMove();
}

void SimDesktop::UserPressButton(MouseButton physical, Point screen) {
  UserMoveMouse(screen);
  ChangeButton(physical, true);
}

void SimDesktop::UserReleaseButton(MouseButton physical) { ChangeButton(physical, false); }

Point SimDesktop::CursorPos() {
  BeforeCall("CursorPos");
  return pointer_;
}

bool SimDesktop::IsKeyDown(uint16_t virtual_key) {
  BeforeCall("IsKeyDown");
  // Mouse buttons read as the physical buttons, whatever the swap setting.
  switch (virtual_key) {
    case vk::kLButton: return buttons_[size_t(MouseButton::Left)];
    case vk::kRButton: return buttons_[size_t(MouseButton::Right)];
    case kVkMButton: return buttons_[size_t(MouseButton::Middle)];
    default: return virtual_key < keys_.size() && keys_[virtual_key];
  }
}

bool SimDesktop::ButtonsSwapped() {
  BeforeCall("ButtonsSwapped");
  return swapped_;
}

}  // namespace corvo::sim
