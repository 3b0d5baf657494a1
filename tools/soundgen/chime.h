#pragma once
// The start-up chime: two struck bell notes, a fourth apart, ringing out.
#include <cstdint>
#include <vector>

namespace corvo {

inline constexpr uint32_t kChimeRate = 22050;

std::vector<int16_t> SynthesizeChime();

}  // namespace corvo
