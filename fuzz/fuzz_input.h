#pragma once
// Takes the fuzzer's bytes apart into the numbers a target needs. Past the end
// every read gives zero, so any input, the empty one included, is a valid case.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/colour.h"

namespace corvo::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t Word() { return uint16_t(Byte() | (Byte() << 8)); }
  uint32_t Long() { return uint32_t(Word()) | (uint32_t(Word()) << 16); }
  // A number in lo..hi (inclusive).
  int32_t Range(int32_t lo, int32_t hi) { return lo + int32_t(Long() % uint32_t(hi - lo + 1)); }
  // Mostly a number in lo..hi; now and then any 32-bit number, for the far edges.
  int32_t Wide(int32_t lo, int32_t hi) { return Byte() == 0xFF ? int32_t(Long()) : Range(lo, hi); }
  bool Flag() { return Byte() & 1; }
  Colour AnyColour() { return Rgb(Byte(), Byte(), Byte()); }
  // Up to `max` bytes as text.
  std::string Text(size_t max) {
    std::string s;
    for (size_t n = Byte() % (max + 1); n > 0 && pos_ < size_; --n) s += char(Byte());
    return s;
  }
  size_t Left() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Stops the run on a broken promise: the fuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                             \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

}  // namespace corvo::fuzz
