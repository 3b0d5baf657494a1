#pragma once
// The key codes the game and its browser window react to.
#include <cstdint>

namespace corvo::gamesim {

constexpr uint16_t kVkControl = 0x11;
constexpr uint16_t kVkLeftControl = 0xA2;
constexpr uint16_t kVkRightControl = 0xA3;
constexpr uint16_t kVkZero = 0x30;
constexpr uint16_t kVkNumpadZero = 0x60;

}  // namespace corvo::gamesim
