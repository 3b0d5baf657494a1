// Window pictures of the simulated game's screens, spoilt by the input (filled
// and copied rectangles, loose pixels, a cropped or shifted window), read the
// way the program reads a screen: tracking passes until the game area is
// located, the game state, the end-of-game numbers and the engine's move.
// Nothing may crash, and what is read stays within the game's limits.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "sim/game_window.h"
#include "tests/support/play_until.h"
#include "tools/corvo-read/screenshot_reader.h"
#include "vision/capture.h"

namespace {

using corvo::Image;
using corvo::fuzz::FuzzInput;
using corvo::gamesim::SimScreen;

// One picture of each screen of a game played by its rules.
std::vector<Image> BuildScreens() {
  corvo::sim::SimDesktop desktop;
  corvo::sim::GameWindow game(desktop, corvo::sim::GameWindow::RightSizedAt({0, 0}), 5);
  corvo::ScreenCapture capture(desktop);
  capture.SetWholeCopies(true);
  std::vector<Image> screens;
  auto keep = [&] {
    game.MutableGame();  // the page draws the game afresh
    capture.CaptureWindowImage(game.Window());
    screens.push_back(capture.PassImage());
  };
  corvo::gamesim::SpinmarkGame& g = game.MutableGame();
  keep();  // the start screen
  for (SimScreen s : {SimScreen::kCard, SimScreen::kFreeSpinsAward, SimScreen::kWildBonus, SimScreen::kGameOver})
    if (corvo::testing::PlayUntil(g, s, 20000)) keep();
  g.PressPlayAgain();
  corvo::testing::PlayUntil(g, SimScreen::kCard);
  g.PressSpin();
  keep();  // a card just after a spin, its lit cells unmarked
  return screens;
}

void Spoil(FuzzInput& in, Image& picture) {
  const int32_t w = picture.Width(), h = picture.Height();
  for (int ops = in.Range(0, 8); ops > 0 && in.Left() > 0; --ops) {
    const int32_t x = in.Range(0, w - 1), y = in.Range(0, h - 1);
    const int32_t rw = in.Range(1, 120), rh = in.Range(1, 60);
    switch (in.Byte() % 3) {
      case 0: {  // a filled rectangle
        const corvo::Colour c = in.AnyColour();
        for (int32_t j = y; j < std::min(h, y + rh); ++j)
          for (int32_t i = x; i < std::min(w, x + rw); ++i) picture.SetPixel(i, j, c);
        break;
      }
      case 1: {  // a rectangle copied from elsewhere in the picture
        const int32_t sx = in.Range(0, w - 1), sy = in.Range(0, h - 1);
        for (int32_t j = 0; j < rh && y + j < h && sy + j < h; ++j) {
          const int32_t n = std::min({rw, w - x, w - sx});
          std::memmove(picture.Row(y + j) + size_t(x) * 3, picture.Row(sy + j) + size_t(sx) * 3, size_t(n) * 3);
        }
        break;
      }
      default:  // loose pixels
        for (int n = in.Range(1, 64); n > 0; --n)
          picture.SetPixel(in.Range(0, w - 1), in.Range(0, h - 1), in.AnyColour());
    }
  }
}

// A window of another size showing part of the picture at an offset.
Image Reframe(FuzzInput& in, const Image& picture) {
  const int32_t w = in.Range(1, picture.Width() + 40), h = in.Range(1, picture.Height() + 40);
  const int32_t dx = in.Range(-40, 40), dy = in.Range(-40, 40);
  Image out(w, h);
  out.Fill(in.AnyColour());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (picture.InBounds(x + dx, y + dy)) out.SetPixel(x, y, picture.GetPixel(x + dx, y + dy));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<Image> screens = BuildScreens();
  // The start screen, the four played to and the card after a spin: a game that did not reach one
  // would leave its screen untested.
  FUZZ_CHECK(screens.size() == 6);
  FuzzInput in(data, size);
  Image picture = screens[in.Byte() % screens.size()];
  const bool reframe = in.Range(0, 3) == 0;
  Spoil(in, picture);
  if (reframe) picture = Reframe(in, picture);

  const corvo::ReadReport report = corvo::ReadScreenshot(picture, {});
  if (!report.located) return 0;
  // Eight characters, 'X' or '.', the last two always '.'.
  const std::string& text = report.state_text;
  FUZZ_CHECK(text.size() == corvo::kStateTextLength);
  FUZZ_CHECK(std::all_of(text.begin(), text.end(), [](char c) { return c == 'X' || c == '.'; }));
  FUZZ_CHECK(text[6] == '.' && text[7] == '.');
  // A whole card or none, all five reels or none; a number read is never negative.
  FUZZ_CHECK(report.cells.empty() || report.cells.size() == size_t(corvo::kCardCells));
  FUZZ_CHECK(report.reels.empty() || report.reels.size() == size_t(corvo::kCardColumns));
  for (const corvo::mainType& cell : report.cells) FUZZ_CHECK(cell.value >= 0);
  for (int32_t reel : report.reels)
    FUZZ_CHECK(reel >= 0 || reel == corvo::WildReel || reel == corvo::RedSymbolReel);
  FUZZ_CHECK(report.tokens_won.value_or(0) >= 0 && report.final_score.value_or(0) >= 0);
  for (corvo::MoveCode m : report.moves)
    FUZZ_CHECK((m >= corvo::kFirstButtonMove && m <= corvo::kLastButtonMove) || m == corvo::kMarkCellMove);
  return 0;
}
