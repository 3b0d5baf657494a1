// The floor under every search of a window image: reading it once on this
// machine, summing its bytes eight at a time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "vision/image.h"

namespace corvo {
namespace {

uint64_t SumOfBytes(const uint8_t* p, size_t n) {
  constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
  uint64_t sum = 0;
  size_t i = 0;
  while (i + 8 <= n) {
    // Four 16-bit lanes take at most 510 a word: 128 words fit before they must be emptied.
    uint64_t lanes = 0;
    for (int k = 0; k < 128 && i + 8 <= n; ++k, i += 8) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      lanes += (w & kLowBytes) + ((w >> 8) & kLowBytes);
    }
    sum += (lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF) + (lanes >> 48);
  }
  for (; i < n; ++i) sum += p[i];
  return sum;
}

void BM_ReadWindowImageOnce(benchmark::State& state) {
  Image image(int32_t(state.range(0)), int32_t(state.range(1)));
  uint8_t* bits = image.Bits();
  uint64_t expected = 0;
  for (size_t i = 0; i < image.SizeBytes(); ++i) expected += bits[i] = uint8_t(i * 131 + (i >> 9));
  if (SumOfBytes(image.Bits(), image.SizeBytes()) != expected) state.SkipWithError("the byte sum is wrong");
  for (auto _ : state) benchmark::DoNotOptimize(SumOfBytes(image.Bits(), image.SizeBytes()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.SizeBytes()));
}
BENCHMARK(BM_ReadWindowImageOnce)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvo
