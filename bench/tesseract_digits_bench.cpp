// The simulated game's numbers read by a general text recogniser as a user
// would set it up: digits only, one line of text, one thread, on the same
// rectangles the program reads. Built only where the recogniser is installed.
#include <benchmark/benchmark.h>
#include <tesseract/baseapi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/digit_scenes.h"

namespace corvo::bench {
namespace {

struct Crop {
  std::vector<uint8_t> rgb;  // top-down, red first
  int32_t width = 0;
  int32_t height = 0;
  int32_t truth = 0;
};

std::vector<Crop> Crops() {
  std::vector<Crop> crops;
  for (auto& scene : SimulatedGameDigitScenes())
    for (const DigitRead& read : scene->reads) {
      const Image part = scene->screen->capture().PassImage().Crop(read.rect);
      Crop c{{}, part.Width(), part.Height(), read.truth};
      for (int32_t y = 0; y < part.Height(); ++y)
        for (int32_t x = 0; x < part.Width(); ++x) {
          const Colour px = part.GetPixel(x, y);
          c.rgb.insert(c.rgb.end(), {RedOf(px), GreenOf(px), BlueOf(px)});
        }
      crops.push_back(std::move(c));
    }
  return crops;
}

int32_t Recognise(tesseract::TessBaseAPI& api, const Crop& c) {
  api.SetImage(c.rgb.data(), c.width, c.height, 3, c.width * 3);
  const std::unique_ptr<char[]> text(api.GetUTF8Text());
  std::string digits;
  for (const char* p = text.get(); p && *p; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  return digits.empty() || digits.size() > 9 ? 0 : std::stoi(digits);
}

void BM_DigitsSimulatedGameTesseract(benchmark::State& state) {
  // Its thread pool reads this before any code of ours runs, so it can only be set from outside.
  const char* limit = std::getenv("OMP_THREAD_LIMIT");
  if (!limit || std::string(limit) != "1") state.SetLabel("several threads: run with OMP_THREAD_LIMIT=1");
  tesseract::TessBaseAPI api;
  if (api.Init(nullptr, "eng") != 0) {
    state.SkipWithError("the recogniser's English data is missing");
    return;
  }
  api.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
  api.SetVariable("tessedit_char_whitelist", "0123456789");
  const std::vector<Crop> crops = Crops();
  int64_t right = 0;
  for (const Crop& c : crops) right += Recognise(api, c) == c.truth;
  for (auto _ : state)
    for (const Crop& c : crops) benchmark::DoNotOptimize(Recognise(api, c));
  state.counters["reads"] = double(crops.size());
  state.counters["right"] = double(right);
  state.counters["per_read"] = benchmark::Counter(
      double(crops.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DigitsSimulatedGameTesseract)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvo::bench
