// One card's worth of number reads: 25 cells and 5 reels, each a 55 x 45
// rectangle holding a one- or two-digit number in the large digits, white on
// black, cut from one window picture as a read pass does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/digit_scenes.h"
#include "gamesim/digit_font.h"
#include "tests/support/fake_desktop.h"
#include "vision/capture.h"
#include "vision/text_recog.h"

namespace corvo {
namespace {

constexpr Colour kWhite = Rgb(254, 254, 254);
constexpr Colour kBlack = Rgb(0, 0, 0);

struct Card {
  Image window{5 * 72 + 20, 6 * 66 + 20};
  std::vector<Rect> cells;
  std::vector<std::string> numbers;
};

Card MakeCard() {
  Card card;
  card.window.Fill(kBlack);
  for (int i = 0; i < 30; ++i) {
    const int32_t left = 10 + 72 * (i % 5), top = 10 + 66 * (i / 5);
    const Rect r{left, top, left + 54, top + 44};
    // Card numbers by column as the game deals them (1-15, 16-30, ...); reels show 1-75.
    const int value = i < 25 ? 1 + (i % 5) * 15 + (i * 7) % 15 : 3 + i * 13 % 73;
    const std::string text = std::to_string(value);
    const GlyphPicture p = RenderNumber(text, DigitFace::kLarge);
    const int32_t x0 = left + (55 - p.width) / 2, y0 = top + (45 - p.height) / 2;
    for (int32_t y = 0; y < p.height; ++y)
      for (int32_t x = 0; x < p.width; ++x)
        if (p.Ink(x, y)) card.window.SetPixel(x0 + x, y0 + y, kWhite);
    card.cells.push_back(r);
    card.numbers.push_back(text);
  }
  return card;
}

void BM_ReadCard(benchmark::State& state) {
  testing::FakeDesktop desktop;
  ScreenCapture capture(desktop);
  const Card card = MakeCard();
  capture.SetWindowImage(card.window);
  TextRecog reader(capture);
  reader.Setup(100, 400, 200, kLargeDigitSet);
  for (size_t i = 0; i < card.cells.size(); ++i) {
    const Rect& r = card.cells[i];
    if (reader.ReadText(r.left, r.top, r.right, r.bottom, kWhite, kBlack, false, 5, 1, true) != card.numbers[i]) {
      state.SkipWithError("a cell does not read back");
      return;
    }
  }
  for (auto _ : state) {
    int64_t sum = 0;
    for (const Rect& r : card.cells) {
      const std::string text = reader.ReadText(r.left, r.top, r.right, r.bottom, kWhite, kBlack, false, 5, 1, true);
      sum += TextRecog::TextToNumber(text);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(card.cells.size()));
}
BENCHMARK(BM_ReadCard)->Unit(benchmark::kMicrosecond);

// Every number of the simulated game's card and game-over screens, read as the program reads them; every read
// must be right. The counters give the reads made and how many came out right; per_read is the time of one.
void BM_DigitsSimulatedGame(benchmark::State& state) {
  auto& scenes = bench::SimulatedGameDigitScenes();
  int64_t reads = 0, right = 0;
  for (auto& scene : scenes)
    for (const bench::DigitRead& read : scene->reads) {
      ++reads;
      right += bench::ReadAsTheProgramDoes(*scene, read) == read.truth;
    }
  // Timing reads that come out wrong would time something other than the program's reading.
  if (reads == 0 || right != reads) {
    state.SkipWithError(("only " + std::to_string(right) + " of " + std::to_string(reads) + " reads right").c_str());
    return;
  }
  for (auto _ : state)
    for (auto& scene : scenes)
      for (const bench::DigitRead& read : scene->reads)
        benchmark::DoNotOptimize(bench::ReadAsTheProgramDoes(*scene, read));
  state.counters["reads"] = double(reads);
  state.counters["right"] = double(right);
  state.counters["per_read"] =
      benchmark::Counter(double(reads), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DigitsSimulatedGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvo
