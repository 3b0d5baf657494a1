// corvo-simshot: saves screenshots of the simulated game in its browser
// window, one BMP per screen, for looking at and for trying corvo-read on.
//
//   corvo-simshot [--seed N] OUTPUT_DIR
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sim/game_window.h"
#include "support/play_until.h"
#include "vision/bmp.h"

namespace {

using corvo::gamesim::SimScreen;

const char* NameOf(SimScreen s) {
  switch (s) {
    case SimScreen::kStart: return "start";
    case SimScreen::kCard: return "card";
    case SimScreen::kFreeSpinsAward: return "free-spins-award";
    case SimScreen::kFreeSpinsStart: return "free-spins-start";
    case SimScreen::kWildBonus: return "wild-bonus";
    case SimScreen::kGameOver: return "game-over";
  }
  return "screen";
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (out.empty() && !arg.empty() && arg[0] != '-') {
      out = arg;
    } else {
      std::fprintf(stderr, "usage: corvo-simshot [--seed N] OUTPUT_DIR\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: corvo-simshot [--seed N] OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::create_directories(out);

  corvo::sim::SimDesktop desktop;
  corvo::sim::GameWindow game(desktop, corvo::sim::GameWindow::RightSizedAt({0, 0}), seed);
  bool saved[6] = {};
  int missing = 6;
  // A card screen with lit cells shows more than a fresh one, so it is taken after a spin.
  for (int step = 0; step < 5000 && missing > 0; ++step) {
    const SimScreen s = game.Game().Screen();
    const bool worth = s != SimScreen::kCard || game.Game().MarksPending();
    if (worth && !saved[int(s)]) {
      corvo::PlatformRect r;
      desktop.WindowRect(game.Window(), r);
      corvo::Image shot;
      desktop.CaptureScreen(r.Inclusive(), shot);
      const std::string path = out + "/" + NameOf(s) + ".bmp";
      if (!corvo::SaveBitmapFile(shot, path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
      std::printf("%s\n", path.c_str());
      saved[int(s)] = true;
      --missing;
    }
    corvo::testing::PlayOneStep(game.MutableGame());
    game.GamePage().Picture();  // the page redraws after the change
  }
  return 0;
}
