// Whole read passes of the game screen on the simulated desktop: the screen
// copy, tracking, the detectors and every number read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/frozen_desktop.h"
#include "game/game_screen.h"
#include "sim/game_window.h"
#include "vision/colour_profile.h"
#include "vision/page_unscale.h"

namespace corvo {
namespace {

// A browser the program does not resize, so the window keeps its size.
constexpr const char* kUnsizedBrowser = "MozillaWindowClass";

void PlayToASpunCard(sim::GameWindow& game) {
  gamesim::SpinmarkGame& g = game.MutableGame();
  g.PressPlay();
  g.ScriptSpin({gamesim::ReelSymbol::Number(g.Numbers()[0]), gamesim::ReelSymbol::Wild(),
                gamesim::ReelSymbol::Number(g.Numbers()[12]), gamesim::ReelSymbol::Red(),
                gamesim::ReelSymbol::Number(70)});
  g.PressSpin();
}

// Settled passes on the card screen the desktop shows; `whole`: copying the whole window each pass, else only
// the part a pass can read, as the program does.
void RunSettledCardPasses(benchmark::State& state, Desktop& desktop, bool whole = false) {
  GameModel model;
  GameScreen screen(desktop, model);
  screen.capture().SetWholeCopies(whole);
  for (int i = 0; i < 8 && !screen.tracking.AreaSettled; ++i) screen.ReadGameState();
  if (!screen.tracking.AreaSettled || screen.tracking.ScreenMode != kScreenCard) {
    state.SkipWithError("the card screen was not located");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.ReadGameState());
    if (model.ScreenCells.size() != 25 || screen.tracking.SearchPhase != 7) state.SkipWithError("pass not settled");
  }
}

void BM_ReadPassSettled_CardScreen1024x768(benchmark::State& state) {
  sim::SimDesktop desktop;
  sim::GameWindow game(desktop, {100, 100, 1124, 868}, 5, {}, "Spinmark", kUnsizedBrowser);
  PlayToASpunCard(game);
  RunSettledCardPasses(state, desktop);
}
BENCHMARK(BM_ReadPassSettled_CardScreen1024x768)->Unit(benchmark::kMicrosecond);

// The same settled pass where the screen copy is a plain block copy of a frozen picture: with a whole copy of the
// window, and copying only the part the pass can read. With the whole copy alone below, the first gives the
// pass's own work after the capture; the second is the pass as the program runs it.
void RunFrozenCardPasses(benchmark::State& state, bool whole) {
  sim::SimDesktop sim_desktop;
  sim::GameWindow game(sim_desktop, {100, 100, 1124, 868}, 5, {}, "Spinmark", kUnsizedBrowser);
  PlayToASpunCard(game);
  bench::FrozenDesktop desktop(sim_desktop);
  desktop.Freeze();
  RunSettledCardPasses(state, desktop, whole);
}

void BM_ReadPassSettled_FrozenCard1024x768(benchmark::State& state) { RunFrozenCardPasses(state, true); }
BENCHMARK(BM_ReadPassSettled_FrozenCard1024x768)->Unit(benchmark::kMicrosecond);

void BM_ReadPassSettled_FrozenCardPart1024x768(benchmark::State& state) { RunFrozenCardPasses(state, false); }
BENCHMARK(BM_ReadPassSettled_FrozenCardPart1024x768)->Unit(benchmark::kMicrosecond);

// The same pass on a wide-gamut monitor: the browser converts the page into the display's profile (display P3),
// and the pass compares with the game's colours converted once for it.
void BM_ReadPassSettled_FrozenCardPart1024x768DisplayP3(benchmark::State& state) {
  std::ifstream in(std::string(CORVO_SOURCE_DIR) + "/tests/game/colour_profiles/display-p3-d65.icc", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ColourProfile profile;
  std::string why;
  if (!ColourProfile::Parse(bytes, profile, why)) {
    state.SkipWithError("no display P3 profile");
    return;
  }
  sim::SimDesktop sim_desktop;
  sim_desktop.SetColourProfile(bytes);
  sim::GameWindow game(sim_desktop, {100, 100, 1124, 868}, 5, {}, "Spinmark", kUnsizedBrowser);
  game.Host().SetDisplayColours(DisplayColours(profile));
  PlayToASpunCard(game);
  bench::FrozenDesktop desktop(sim_desktop);
  desktop.Freeze();
  RunSettledCardPasses(state, desktop);
}
BENCHMARK(BM_ReadPassSettled_FrozenCardPart1024x768DisplayP3)->Unit(benchmark::kMicrosecond);

// Passes that each see another card: two games' cards in the same window, one pass each in turn, so that every
// cell and reel reads anew while the anchor stays where it was.
void BM_ReadPassSettled_AlternatingCardsPart1024x768(benchmark::State& state) {
  sim::SimDesktop sim_desktop;
  sim::GameWindow game(sim_desktop, {100, 100, 1124, 868}, 5, {}, "Spinmark", kUnsizedBrowser);
  bench::FrozenDesktop desktop(sim_desktop);
  for (uint64_t seed : {5, 6}) {
    game.MutableGame() = gamesim::SpinmarkGame(seed);
    PlayToASpunCard(game);
    desktop.Freeze();
  }
  RunSettledCardPasses(state, desktop);
}
BENCHMARK(BM_ReadPassSettled_AlternatingCardsPart1024x768)->Unit(benchmark::kMicrosecond);

// The same pass at 150 % display scaling: the browser draws the page 1.5 times larger and the
// pass brings what it copied back to page pixels before it reads.
void BM_ReadPassSettled_FrozenCardPart1024x768At150(benchmark::State& state) {
  sim::SimDesktop::Options options;
  options.screen_width = 1920;
  options.screen_height = 1440;
  options.dpi = 144;
  sim::SimDesktop sim_desktop(options);
  sim::GameWindow game(sim_desktop, {100, 100, 100 + 1536, 100 + 1152}, 5, {}, "Spinmark", kUnsizedBrowser);
  PlayToASpunCard(game);
  bench::FrozenDesktop desktop(sim_desktop);
  desktop.Freeze();
  RunSettledCardPasses(state, desktop);
}
BENCHMARK(BM_ReadPassSettled_FrozenCardPart1024x768At150)->Unit(benchmark::kMicrosecond);

// Bringing a pass's copy at 150 % back to page pixels: the part a settled card pass reads.
void BM_UnscaleToPage_PassPartAt150(benchmark::State& state) {
  const PageScale scale = PageScale::ForDpi(144);
  const Rect page{0, 0, 679, 479};
  const Rect screen_rect = PageUnscaleArea(scale, page);
  Image screen(int32_t(screen_rect.Width()), int32_t(screen_rect.Height()));
  for (int32_t y = 0; y < screen.Height(); ++y)
    for (int32_t x = 0; x < screen.Width(); ++x) screen.SetPixel(x, y, Rgb(uint8_t(x * 7), uint8_t(y * 3), 90));
  Image out;
  for (auto _ : state) {
    UnscaleToPage(screen, {screen_rect.left, screen_rect.top}, scale, page, out);
    benchmark::DoNotOptimize(out.Bits());
  }
  if (out.Width() != 680 || out.Height() != 480) state.SkipWithError("wrong size");
}
BENCHMARK(BM_UnscaleToPage_PassPartAt150)->Unit(benchmark::kMicrosecond);

void BM_WindowImageCopy_Frozen1024x768(benchmark::State& state) {
  sim::SimDesktop sim_desktop;
  sim::GameWindow game(sim_desktop, {100, 100, 1124, 868}, 5, {}, "Spinmark", kUnsizedBrowser);
  bench::FrozenDesktop desktop(sim_desktop);
  desktop.Freeze();
  ScreenCapture capture(desktop);
  for (auto _ : state) {
    capture.CaptureWindowImage(game.Window());
    if (capture.PassImage().Width() != 1025) state.SkipWithError("no window image");
  }
}
BENCHMARK(BM_WindowImageCopy_Frozen1024x768)->Unit(benchmark::kMicrosecond);

// Each iteration is one pass of an area that is not settled: the six search
// regions in turn over a full-HD window, the game in its lower right quarter.
void BM_ReadPassUnsettled_1920x1080(benchmark::State& state) {
  sim::SimDesktop::Options options;
  options.screen_width = 1920;
  options.screen_height = 1080;
  sim::SimDesktop desktop(options);
  sim::GameWindow game(desktop, {0, 0, 1920, 1080}, 5, {}, "Spinmark", kUnsizedBrowser);
  game.Host().SetPageOffset({1000, 380});
  PlayToASpunCard(game);
  GameModel model;
  GameScreen screen(desktop, model);
  // The six regions together cover the window: the card is found within one round of them.
  int located = 0;
  for (int pass = 0; pass < 6; ++pass) {
    screen.tracking.AreaSettled = false;
    screen.ReadGameState();
    located += screen.tracking.ScreenMode == kScreenCard ? 1 : 0;
  }
  if (located == 0) {
    state.SkipWithError("six unsettled passes did not find the card");
    return;
  }
  for (auto _ : state) {
    screen.tracking.AreaSettled = false;
    benchmark::DoNotOptimize(screen.ReadGameState());
  }
}
BENCHMARK(BM_ReadPassUnsettled_1920x1080)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvo
