// Template search over a quarter of a full-HD screen, the largest region a tracking pass searches.
#include <benchmark/benchmark.h>

#include <cmath>

#include "vision/template_catalogue.h"
#include "vision/template_search.h"

namespace corvo {
namespace {

void FillRect(Image& img, int32_t left, int32_t top, int32_t right, int32_t bottom, Colour c) {
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) img.SetPixel(x, y, c);
}

// Something like the game page: smooth gradients, a card frame in the game's oranges and browns with light
// orange cells, yellow bars and blue buttons, so that many positions match the template's first pixels.
Image GameLikeScreen() {
  Image img(1920, 1080);
  for (int32_t y = 0; y < img.Height(); ++y)
    for (int32_t x = 0; x < img.Width(); ++x)
      img.SetPixel(x, y, Rgb(uint8_t(20 + x / 24), uint8_t(40 + y / 8), uint8_t(120 + 60 * std::sin(x / 90.0))));
  for (int32_t board = 0; board < 3; ++board) {
    const int32_t left = 60 + board * 600, top = 80;
    FillRect(img, left, top, left + 520, top + 820, Rgb(236, 120, 24));
    FillRect(img, left, top, left + 520, top + 2, Rgb(92, 38, 8));  // dark band: the template's first row
    for (int32_t row = 0; row < 5; ++row)
      for (int32_t col = 0; col < 5; ++col) {
        const int32_t cx = left + 12 + col * 100, cy = top + 20 + row * 100;
        FillRect(img, cx, cy, cx + 90, cy + 90, Rgb(250, 171, 89));
        FillRect(img, cx + 30, cy + 20, cx + 60, cy + 70, Rgb(92, 38, 8));  // a digit-sized block
      }
    FillRect(img, left + 20, top + 540, left + 500, top + 566, Rgb(254, 226, 2));
    FillRect(img, left + 40, top + 620, left + 480, top + 680, Rgb(0, 137, 255));
  }
  return img;
}

struct Scene {
  Image region;
  Image templ;
};

const Scene& QuarterWithCornerNearTheEnd() {
  static const Scene scene = [] {
    Scene s;
    s.templ = LoadTemplateBitmap(template_id::kBoardCorner);
    Image screen = GameLikeScreen();
    // The one exact copy sits near the last positions of the 960 x 540 region.
    for (int32_t y = 0; y < s.templ.Height(); ++y)
      for (int32_t x = 0; x < s.templ.Width(); ++x) screen.SetPixel(930 + x, 520 + y, s.templ.GetPixel(x, y));
    s.region = screen.Crop({0, 0, 959, 539});
    return s;
  }();
  return scene;
}

void BM_FindTemplate_Quarter1080p_11x11(benchmark::State& state) {
  const Scene& s = QuarterWithCornerNearTheEnd();
  for (auto _ : state) {
    Point p;
    const bool found = FindTemplate(s.region, s.templ, p, kTemplateTolerance);
    if (!found || p.x != 935 || p.y != 525) state.SkipWithError("template not found where it was planted");
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(960 - 11 + 1) * (540 - 11 + 1));
}
BENCHMARK(BM_FindTemplate_Quarter1080p_11x11)->Unit(benchmark::kMillisecond);

void BM_FindTemplateFuzzy15_Quarter1080p_11x11(benchmark::State& state) {
  const Scene& s = QuarterWithCornerNearTheEnd();
  for (auto _ : state) {
    Point p;
    const bool found = FindTemplateFuzzy(s.region, s.templ, p, kHomeIconPercent, kTemplateTolerance);
    if (!found || p.x != 935 || p.y != 525) state.SkipWithError("template not found where it was planted");
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(960 - 11 + 1) * (540 - 11 + 1));
}
BENCHMARK(BM_FindTemplateFuzzy15_Quarter1080p_11x11)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvo
