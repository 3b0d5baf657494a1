#pragma once
// The simulated game's own generator (splitmix64): the same seed deals the
// same cards and spins on every platform and compiler.
#include <cstdint>

namespace corvo::gamesim {

class SimRandom {
 public:
  explicit SimRandom(uint64_t seed = 0) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n - 1; 0 when n is not positive.
  int32_t Below(int32_t n) { return n > 0 ? int32_t(Next() % uint64_t(n)) : 0; }

 private:
  uint64_t state_;
};

}  // namespace corvo::gamesim
