// A display profile's colours: reading the profile, making its map, and mapping a
// 640 x 480 picture in place, of noise (every pixel new) or of the flat runs a
// game page is mostly made of.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "vision/colour_profile.h"

namespace corvo {
namespace {

std::vector<uint8_t> P3LikeProfile() {
  std::ifstream file(CORVO_SOURCE_DIR "/fuzz/corpus/icc_profile/display-p3-like.icc", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// False, with the benchmark skipped and why, when the profile does not read.
bool ParseOrSkip(benchmark::State& state, const std::vector<uint8_t>& bytes, ColourProfile& profile) {
  std::string why;
  if (ColourProfile::Parse(bytes, profile, why)) return true;
  state.SkipWithError(("the profile does not read: " + why).c_str());
  return false;
}

void BM_ColourProfileParse(benchmark::State& state) {
  const std::vector<uint8_t> bytes = P3LikeProfile();
  ColourProfile profile;
  for (auto _ : state) {
    if (!ParseOrSkip(state, bytes, profile)) return;
    benchmark::DoNotOptimize(profile);
  }
}
BENCHMARK(BM_ColourProfileParse);

void BM_DisplayColoursMake(benchmark::State& state) {
  ColourProfile profile;
  if (!ParseOrSkip(state, P3LikeProfile(), profile)) return;
  for (auto _ : state) {
    DisplayColours map(profile);
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(BM_DisplayColoursMake);

// 0: noise; 1: runs of 40 pixels of one colour.
void BM_DisplayColoursMapImage(benchmark::State& state) {
  ColourProfile profile;
  if (!ParseOrSkip(state, P3LikeProfile(), profile)) return;
  const DisplayColours map(profile);
  Image source(640, 480);
  std::mt19937 rng(3);
  Colour run = 0;
  for (int32_t y = 0; y < source.Height(); ++y)
    for (int32_t x = 0; x < source.Width(); ++x) {
      if (state.range(0) == 0 || x % 40 == 0) run = Colour(rng() & 0xFFFFFF);
      source.SetPixel(x, y, run);
    }
  Image picture = source;
  for (auto _ : state) {
    state.PauseTiming();
    picture = source;
    state.ResumeTiming();
    map.MapImage(picture);
    benchmark::ClobberMemory();
  }
  for (const Point p : {Point{0, 0}, Point{333, 222}, Point{639, 479}})
    if (picture.GetPixel(p.x, p.y) != map.Map(source.GetPixel(p.x, p.y))) state.SkipWithError("a pixel mapped wrongly");
  state.SetItemsProcessed(state.iterations() * int64_t(source.Width()) * source.Height());
}
BENCHMARK(BM_DisplayColoursMapImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvo
