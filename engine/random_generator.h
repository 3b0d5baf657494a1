#pragma once
// The pseudo-random generator every thread draws from. It follows the classic
// runtime-library recurrence so that the native and the Windows builds draw the
// same numbers for the same seed.
#include <cstdint>

namespace corvo {

class RandomGenerator {
 public:
  static constexpr int32_t kMax = 0x7FFF;

  // The runtime library starts as if seeded with 1.
  explicit RandomGenerator(uint32_t seed = 1) : state_(seed) {}

  void Seed(uint32_t seed) { state_ = seed; }
  // 0 .. kMax.
  int32_t Next() {
    state_ = state_ * 214013u + 2531011u;
    return int32_t((state_ >> 16) & 0x7FFFu);
  }

 private:
  uint32_t state_;
};

// The calling thread's own generator; each thread starts unseeded (as seed 1).
RandomGenerator& ThreadRandom();

}  // namespace corvo
