// corvo-simshot: saves screenshots of the simulated game in its browser
// window, one BMP per screen, for looking at and for trying corvo-read on,
// and beside each a JSON file of what the game itself shows there.
//
//   corvo-simshot [--seed N] [--scale S] [--page] [--filter NAME] [--colour-profile FILE|srgb] OUTPUT_DIR
//
// --scale S     the display scaling the browser draws at (1 to 3, default 1)
// --page        save the page area only (848 x 600 CSS pixels, as a browser's
//               screenshot of the page gives it) instead of the whole window
// --colour-profile FILE  the display's ICC profile: the browser converts the
//               window into it, as it does on a wide-gamut monitor (default srgb)
// --filter NAME the filter that enlarges the page: sixteenths (the browser's,
//               default), bilinear, mitchell or area
//
// Shots: start, card (marks pending, some cells marked), card-fresh (before
// the first spin, blank reels), card-wild-red (reels with a wild and a red
// symbol), free-spins-award, free-spins-start, wild-bonus, game-over.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gamesim/page_layout.h"
#include "gamesim/page_scaler.h"
#include "sim/game_window.h"
#include "support/play_until.h"
#include "vision/bmp.h"
#include "vision/colour_profile_file.h"

namespace {

using corvo::gamesim::DeviceScale;
using corvo::gamesim::ReelSymbol;
using corvo::gamesim::SimScreen;
using corvo::gamesim::SpinmarkGame;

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

// The one button the screen offers, or none (the spin button is greyed out
// while marks are pending).
const char* ButtonOf(const SpinmarkGame& g) {
  switch (g.Screen()) {
    case SimScreen::kStart: return "play";
    case SimScreen::kFreeSpinsAward: return "free-spins";
    case SimScreen::kFreeSpinsStart: return "play-spins";
    case SimScreen::kCard: return g.MarksPending() ? nullptr : "spin";
    case SimScreen::kWildBonus: return "collect";
    case SimScreen::kGameOver: return "play-again";
  }
  return nullptr;
}

std::string ReelJson(const ReelSymbol& r) {
  switch (r.kind) {
    case ReelSymbol::Kind::kNumber: return std::to_string(r.number);
    case ReelSymbol::Kind::kWild: return "\"wild\"";
    case ReelSymbol::Kind::kRed: return "\"red\"";
    case ReelSymbol::Kind::kBlank: return "\"blank\"";
  }
  return "null";
}

template <typename F>
std::string List(int n, F item) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? ", " : "") + item(i);
  return s + "]";
}

// What the game shows, from its own state.
std::string TruthJson(const SpinmarkGame& g, DeviceScale scale, bool page_only, const corvo::Image& shot,
                      corvo::Point page_origin) {
  std::ostringstream j;
  const char* button = ButtonOf(g);
  j << "{\n  \"screen\": \"" << NameOf(g.Screen()) << "\",\n  \"scale\": " << scale.Value() << ",\n  \"image\": \""
    << (page_only ? "page" : "window") << "\",\n  \"width\": " << shot.Width() << ",\n  \"height\": " << shot.Height()
    << ",\n  \"page_origin\": {\"x\": " << page_origin.x << ", \"y\": " << page_origin.y << "},\n  \"button\": "
    << (button ? "\"" + std::string(button) + "\"" : std::string("null")) << ",\n  \"score\": " << g.Score();
  const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
  if (g.Screen() == SimScreen::kCard) {
    j << ",\n  \"cells\": " << List(25, [&](int i) { return std::to_string(g.Numbers()[size_t(i)]); })
      << ",\n  \"highlighted\": " << List(25, [&](int i) { return flag(g.Highlighted(i)); })
      << ",\n  \"marked\": " << List(25, [&](int i) { return flag(g.Marked(i)); })
      << ",\n  \"reels\": " << List(5, [&](int i) { return ReelJson(g.Reels()[size_t(i)]); })
      // Where a click marks each cell: page pixels, inclusive.
      << ",\n  \"cell_rects\": " << List(25, [&](int i) {
           const corvo::Rect r = corvo::gamesim::CellRect(i);
           return List(4, [&](int k) { return std::to_string(k == 0 ? r.left : k == 1 ? r.top : k == 2 ? r.right : r.bottom); });
         });
  }
  if (g.Screen() == SimScreen::kGameOver && g.Current()) {
    j << ",\n  \"tokens_won\": " << g.Current()->tokens << ",\n  \"final_score\": " << g.Current()->score;
  }
  j << "\n}\n";
  return j.str();
}

struct Options {
  uint64_t seed = 1;
  DeviceScale scale;
  bool page_only = false;
  corvo::gamesim::ScaleFilter filter = corvo::gamesim::kBrowserFilter;
  corvo::DisplayColours colours;
  std::string out;
};

// A desktop large enough for the window at the scale, with one game window on it.
class Studio {
 public:
  Studio(const Options& o, uint64_t seed) : o_(o), desktop_(DesktopFor(o.scale)), game_(desktop_, Rect(o.scale), seed) {
    game_.SetScale(o.scale);
    game_.Host().SetFilter(o.filter);
    game_.Host().SetDisplayColours(o.colours);
  }
  corvo::sim::GameWindow& Game() { return game_; }

  bool Save(const std::string& name) {
    game_.GamePage().Picture();  // the page redraws after a change
    corvo::PlatformRect window, page;
    desktop_.WindowRect(game_.Window(), window);
    desktop_.WindowRect(game_.Page(), page);
    corvo::Image shot;
    if (!desktop_.CaptureScreen((o_.page_only ? page : window).Inclusive(), shot)) return Fail("cannot capture " + name);
    const std::string bmp = o_.out + "/" + name + ".bmp", json = o_.out + "/" + name + ".json";
    if (!corvo::SaveBitmapFile(shot, bmp)) return Fail("cannot write " + bmp);
    const corvo::Point origin = o_.page_only ? corvo::Point{0, 0}
                                             : corvo::Point{page.left - window.left, page.top - window.top};
    std::ofstream f(json, std::ios::binary);
    f << TruthJson(game_.Game(), o_.scale, o_.page_only, shot, origin);
    if (!f.flush()) return Fail("cannot write " + json);
    std::printf("%s\n", bmp.c_str());
    return true;
  }

 private:
  static corvo::PlatformRect Rect(DeviceScale s) { return corvo::sim::GameWindow::RightSizedAt({0, 0}, s); }
  static corvo::sim::SimDesktop::Options DesktopFor(DeviceScale s) {
    const corvo::PlatformRect r = Rect(s);
    corvo::sim::SimDesktop::Options d;
    d.screen_width = std::max<int32_t>(d.screen_width, int32_t(r.Width()));
    d.screen_height = std::max<int32_t>(d.screen_height, int32_t(r.Height()));
    d.dpi = int32_t(std::lround(96 * s.Value()));
    return d;
  }
  static bool Fail(const std::string& what) {
    std::fprintf(stderr, "corvo-simshot: %s\n", what.c_str());
    return false;
  }

  const Options& o_;
  corvo::sim::SimDesktop desktop_;
  corvo::sim::GameWindow game_;
};

int Usage() {
  std::fprintf(stderr,
               "usage: corvo-simshot [--seed N] [--scale S] [--page] [--filter NAME] [--colour-profile FILE|srgb] "
               "OUTPUT_DIR\n");
  return 2;
}

int MarkedCount(const SpinmarkGame& g) {
  int n = 0;
  for (int i = 0; i < 25; ++i) n += g.Marked(i);
  return n;
}

bool AllBlank(const SpinmarkGame& g) {
  for (const ReelSymbol& r : g.Reels())
    if (r.kind != ReelSymbol::Kind::kBlank) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    char* end = nullptr;
    if (arg == "--seed" && next) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--scale" && next) {
      const double s = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(s >= 1 && s <= 3)) return Usage();
      o.scale = DeviceScale::Of(s);
    } else if (arg == "--page") {
      o.page_only = true;
    } else if (arg == "--colour-profile" && next) {
      corvo::ColourProfile profile;
      std::string why;
      if (!corvo::LoadColourProfile(argv[++i], profile, why)) {
        std::fprintf(stderr, "corvo-simshot: %s\n", why.c_str());
        return 2;
      }
      o.colours = corvo::DisplayColours(profile);
    } else if (arg == "--filter" && next) {
      if (!corvo::gamesim::ParseScaleFilter(argv[++i], o.filter)) return Usage();
    } else if (o.out.empty() && !arg.empty() && arg[0] != '-') {
      o.out = arg;
    } else {
      return Usage();
    }
  }
  if (o.out.empty()) return Usage();
  std::filesystem::create_directories(o.out);

  // Every screen as play reaches it. A card with lit cells and marks shows more
  // than a fresh one, so that one is taken after a spin, and the fresh one too.
  Studio play(o, o.seed);
  std::vector<std::string> missing = {"start",           "card",       "card-fresh", "free-spins-award",
                                      "free-spins-start", "wild-bonus", "game-over"};
  const auto take = [&](const std::string& name) {
    for (size_t k = 0; k < missing.size(); ++k)
      if (missing[k] == name) {
        if (!play.Save(name)) return false;
        missing.erase(missing.begin() + long(k));
        break;
      }
    return true;
  };
  for (int step = 0; step < 20000 && !missing.empty(); ++step) {
    const SpinmarkGame& g = play.Game().Game();
    const SimScreen s = g.Screen();
    bool ok = true;
    if (s != SimScreen::kCard)
      ok = take(NameOf(s));
    else if (g.MarksPending() && MarkedCount(g) >= 3)
      ok = take("card");
    else if (AllBlank(g))
      ok = take("card-fresh");
    if (!ok) return 1;
    corvo::testing::PlayOneStep(play.Game().MutableGame());
  }

  // Reels with a number on the card, a wild, a red symbol, a number that is
  // not on the card and another on it.
  Studio wild(o, o.seed + 1);
  SpinmarkGame& g = wild.Game().MutableGame();
  g.PressPlay();
  const auto& card = g.Numbers();
  const auto in_column_3 = [&](int32_t n) {
    for (int row = 0; row < 5; ++row)
      if (card[size_t(row * 5 + 3)] == n) return true;
    return false;
  };
  int32_t absent = 46;  // column 3 holds 46 to 60, five of them on the card
  while (in_column_3(absent)) ++absent;
  g.ScriptSpin({ReelSymbol::Number(card[10]), ReelSymbol::Wild(), ReelSymbol::Red(), ReelSymbol::Number(absent),
                ReelSymbol::Number(card[24])});
  g.PressSpin();
  if (!wild.Save("card-wild-red")) return 1;

  for (const std::string& name : missing) std::fprintf(stderr, "corvo-simshot: the game never showed %s\n", name.c_str());
  return missing.empty() ? 0 : 1;
}
