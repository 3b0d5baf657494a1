// The display panel's composed frame on a card screen with the hint shown,
// and a full UpdateStatistics on a game-over screen: the two end-of-game reads
// and the three counter texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "app/statistics.h"
#include "bench/digit_scenes.h"
#include "sim/game_window.h"
#include "ui/corvo_display.h"
#include "vision/bmp.h"

namespace corvo {
namespace {

constexpr int32_t kPanelWidth = 212, kPanelHeight = 177;  // the panel at 96 pixels per inch

Image UiBitmap(const char* name) { return ReadBitmapFile(std::string(CORVO_SOURCE_DIR "/res/ui/") + name).image; }

void BM_DisplayComposeFrame(benchmark::State& state) {
  sim::SimDesktop desktop;
  sim::GameWindow game(desktop, {100, 100, 1124, 868}, 5, {}, "Spinmark", "MozillaWindowClass");
  game.MutableGame().PressPlay();
  game.MutableGame().PressSpin();
  GameModel model;
  GameScreen screen(desktop, model);
  std::string text;
  for (int i = 0; i < 8 && !screen.tracking.AreaSettled; ++i) text = screen.ReadGameState();
  const Image skin = UiBitmap("156.bmp"), marker = UiBitmap("158.bmp");
  if (screen.CardImage.Empty() || skin.Empty() || marker.Empty()) {
    state.SkipWithError("no card picture, skin or marker");
    return;
  }
  Settings settings;
  // Without the blink every frame draws the marker, so every frame can be checked for it.
  settings.AlwaysHint = false;
  CorvoDisplay display(screen, model, settings, skin, marker);
  // 0: the button shown takes the panel; 1: the card picture, stretched, with the hint on it.
  if (state.range(0) == 1) std::replace(text.begin(), text.end(), 'X', '.');
  display.SetGameState(text);
  model.MovePoint.Set({screen.CardRect.left + 60, screen.CardRect.top + 50});
  display.ShowMoves({7});
  // A pixel of the marker that is not its transparent white, and where the hint puts it in the frame.
  const Point mark = display.HintMark();
  Point ink{-1, -1};
  for (int32_t y = 0; y < marker.Height() && ink.x < 0; ++y)
    for (int32_t x = 0; x < marker.Width() && ink.x < 0; ++x)
      if (marker.GetPixel(x, y) != Rgb(255, 255, 255)) ink = {x, y};
  if (mark.x < 0 || ink.x < 0) {
    state.SkipWithError("no hint mark, or a marker with no ink");
    return;
  }
  const Point at{mark.x - 12 + ink.x, mark.y - 12 + ink.y};
  const Colour want = marker.GetPixel(ink.x, ink.y);
  for (auto _ : state) {
    // Without the blink a hint is drawn once, so each frame shows it afresh.
    display.ShowMoves({7});
    const Image& frame = display.ComposeFrame(kPanelWidth, kPanelHeight);
    if (frame.Width() != kPanelWidth || !frame.InBounds(at.x, at.y) || frame.GetPixel(at.x, at.y) != want)
      state.SkipWithError("the frame does not show the hint");
    benchmark::DoNotOptimize(frame.Bits());
  }
}
BENCHMARK(BM_DisplayComposeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Counter texts go nowhere.
class QuietView : public ControlView {
 public:
  void SetTimer(uint32_t, uint32_t) override {}
  void KillTimer(uint32_t) override {}
  void SetStatusText(int, std::string_view text) override { shown += text.size(); }
  void SetAutoPlayFace(bool) override {}
  void SetGameState(std::string_view) override {}
  void ShowMoves(const MoveList&) override {}
  void SetCursorPos(Point) override {}
  bool IsAutoPlayButton(WindowId) override { return false; }
  bool IsBugReportFormOpen() override { return false; }
  bool ShowTrayIcon() override { return false; }
  void HideMainWindow() override {}
  void PlaceAlwaysOnTop(bool) override {}
  void PlayStartSound(const std::string&) override {}
  size_t shown = 0;
};

void BM_UpdateStatisticsGameOver(benchmark::State& state) {
  // The first game-over screen of the simulated games, with the score and tokens it shows.
  bench::DigitScene& over = *bench::SimulatedGameDigitScenes()[1];
  const int32_t score = over.reads[0].truth, tokens = over.reads[1].truth;
  std::string text(BlankStateText);
  text[5] = 'X';
  QuietView view;
  for (auto _ : state) {
    Statistics stats;
    stats.UpdateStatistics(text, *over.screen, view);
    if (stats.HiScoreValue != score || stats.TokensTotal != tokens) state.SkipWithError("wrong counters");
  }
  benchmark::DoNotOptimize(view.shown);
}
BENCHMARK(BM_UpdateStatisticsGameOver)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvo
