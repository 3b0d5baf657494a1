#pragma once
// Integer division that rounds toward minus infinity, for coordinates that may
// lie left of or above an origin. The divisor is positive.
#include <cstdint>

namespace corvo {

constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
constexpr int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

}  // namespace corvo
