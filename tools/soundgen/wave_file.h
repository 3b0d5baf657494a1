#pragma once
// Wave files as the platform's sound calls play them: RIFF, one PCM format chunk, one data chunk.
#include <cstdint>
#include <vector>

namespace corvo {

// 16-bit mono PCM at the given rate.
std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& samples, uint32_t rate);

}  // namespace corvo
