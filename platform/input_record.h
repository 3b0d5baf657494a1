#pragma once
// One input record as the platform's SendInput takes it. The Win32 desktop
// copies it into an INPUT; the simulated desktop logs and delivers it.
#include <cstdint>

namespace corvo {

// Flag values are the platform's, so a record means the same on both desktops.
namespace mouse_flags {
constexpr uint32_t kMove = 0x0001;
constexpr uint32_t kLeftDown = 0x0002;
constexpr uint32_t kLeftUp = 0x0004;
constexpr uint32_t kRightDown = 0x0008;
constexpr uint32_t kRightUp = 0x0010;
constexpr uint32_t kMiddleDown = 0x0020;
constexpr uint32_t kMiddleUp = 0x0040;
constexpr uint32_t kVirtualDesk = 0x4000;  // with kAbsolute: 0..65535 spans every monitor, not the primary
constexpr uint32_t kAbsolute = 0x8000;
}  // namespace mouse_flags

namespace key_flags {
constexpr uint32_t kKeyUp = 0x0002;
}  // namespace key_flags

struct InputRecord {
  enum class Kind : uint8_t { Mouse, Keyboard };
  Kind kind = Kind::Mouse;
  // Mouse: dx, dy, mouse data, flags. Keyboard: virtual key, scan code, flags.
  int32_t dx = 0;
  int32_t dy = 0;
  uint32_t mouse_data = 0;
  uint16_t virtual_key = 0;
  uint16_t scan_code = 0;
  uint32_t flags = 0;
  uint32_t time = 0;
  uintptr_t extra_info = 0;
  friend bool operator==(const InputRecord&, const InputRecord&) = default;

  static InputRecord Mouse(uint32_t flags, int32_t dx = 0, int32_t dy = 0) {
    InputRecord r;
    r.kind = Kind::Mouse;
    r.flags = flags;
    r.dx = dx;
    r.dy = dy;
    return r;
  }
  static InputRecord Key(uint16_t vk, bool up) {
    InputRecord r;
    r.kind = Kind::Keyboard;
    r.virtual_key = vk;
    r.flags = up ? key_flags::kKeyUp : 0;
    return r;
  }
};

}  // namespace corvo
