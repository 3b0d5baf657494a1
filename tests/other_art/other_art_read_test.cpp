// The program reads the second drawing's screens as they were drawn. At scale 1 the
// reader follows the game's rules to the pixel, so a screen read wrong here means a
// rule that only fits the simulated game's own pictures, or a drawing that breaks one.
// The checks are those scripts/lib/browser-scaling-read.py makes of corvo-simshot's shots.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_model.h"
#include "game/game_screen.h"
#include "gamesim/page_scaler.h"
#include "tests/other_art/other_art.h"
#include "tools/corvo-read/screenshot_reader.h"

namespace corvo {
namespace other_art {
// A failing case names its screen rather than dumping its bytes.
void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }
}  // namespace other_art

namespace {

using other_art::Reel;
using other_art::Screen;
using other_art::Shot;

int32_t ModeOf(Screen s) {
  switch (s) {
    case Screen::kCard: return kScreenCard;
    case Screen::kGameOver: return kScreenGameOver;
    case Screen::kWildBonus: return kScreenBar;
    case Screen::kStart:
    case Screen::kFreeSpinsAward:
    case Screen::kFreeSpinsStart: return kScreenSingleButton;
  }
  return kScreenNone;
}

// The state text the screen's one button gives, or none while the spin button is greyed out.
std::string StateOf(const Shot& shot) {
  std::string text(BlankStateText);
  const std::string button = other_art::ButtonName(shot);
  const struct {
    const char* name;
    ButtonPosition position;
  } kButtons[] = {{"play", kPlayButton}, {"free-spins", kFreeSpinsButton}, {"play-spins", kPlaySpinsButton},
                  {"spin", kSpinButton}, {"collect", kBarButton},          {"play-again", kPlayAgainButton}};
  for (const auto& b : kButtons)
    if (button == b.name) text[size_t(b.position)] = 'X';
  return text;
}

int32_t ReelCode(const Reel& r) {
  switch (r.kind) {
    case Reel::Kind::kNumber: return r.number;
    case Reel::Kind::kWild: return WildReel;
    case Reel::Kind::kRed: return RedSymbolReel;
    case Reel::Kind::kBlank: return 0;
  }
  return 0;
}

// The page pixel (window coordinates) under the middle of screen pixel `d` at `dpi`, as the browser maps it
// with the window's picture at the screen's corner.
int32_t PageUnder(int32_t d, int32_t dpi) { return int32_t((2 * int64_t(d) + 1) * 96 / (2 * int64_t(dpi))); }

void ExpectReadAsShown(const ReadReport& r, const Shot& shot, int32_t dpi) {
  ASSERT_TRUE(r.located);
  EXPECT_EQ(r.screen_mode, ModeOf(shot.screen));
  EXPECT_EQ(r.state_text, StateOf(shot));

  if (shot.screen == Screen::kCard) {
    ASSERT_EQ(r.cells.size(), 25u);
    for (int i = 0; i < 25; ++i) {
      const mainType& cell = r.cells[size_t(i)];
      // A marked cell shows a dab in place of its number.
      EXPECT_EQ(cell.value, shot.marked[size_t(i)] ? 0 : shot.numbers[size_t(i)]) << "cell " << i;
      EXPECT_EQ(cell.highlighted, shot.lit[size_t(i)]) << "cell " << i;
      const Point on_page{PageUnder(cell.x, dpi) - shot.page_origin.x, PageUnder(cell.y, dpi) - shot.page_origin.y};
      EXPECT_TRUE(other_art::CellRect(shot, i).Contains(on_page))
          << "cell " << i << " is clicked at (" << cell.x << ", " << cell.y << "), off the cell";
    }
    Reels shown;
    for (const Reel& reel : shot.reels) shown.push_back(ReelCode(reel));
    EXPECT_EQ(r.reels, shown);
  } else {
    EXPECT_TRUE(r.cells.empty());
  }

  if (shot.screen == Screen::kGameOver) {
    EXPECT_EQ(r.tokens_won, shot.tokens_won);
    EXPECT_EQ(r.final_score, shot.final_score);
  }
}

class OtherArtRead : public ::testing::TestWithParam<Shot> {};

TEST_P(OtherArtRead, ReadsWhatTheScreenShows) {
  const Shot& shot = GetParam();
  ExpectReadAsShown(ReadScreenshot(other_art::DrawWindow(shot), {}), shot, 96);
}

// Enlarged as the browser enlarges a page, each screen at one of the usual scalings in turn, the scaling
// told and found by --scale auto: the screens of chromium itself, at every scaling, are read by
// scripts/lib/other-art-browser.sh.
struct ScaledShot {
  Shot shot;
  int32_t dpi = 96;
};
void PrintTo(const ScaledShot& s, std::ostream* out) { *out << s.shot.name << " at " << s.dpi; }

std::vector<ScaledShot> ScaledShots() {
  constexpr int32_t kDpis[] = {120, 144, 168, 192};
  std::vector<ScaledShot> shots;
  for (const Shot& shot : other_art::Shots()) shots.push_back({shot, kDpis[shots.size() % std::size(kDpis)]});
  return shots;
}

class OtherArtReadScaled : public ::testing::TestWithParam<ScaledShot> {};

TEST_P(OtherArtReadScaled, ReadsWhatTheScreenShowsAtItsScaling) {
  const ScaledShot& s = GetParam();
  const Image shown = gamesim::Scaled(other_art::DrawWindow(s.shot), {s.dpi, 96}, gamesim::kBrowserFilter);
  ScreenshotOptions told;
  told.dpi = s.dpi;
  ExpectReadAsShown(ReadScreenshot(shown, told), s.shot, s.dpi);
  ScreenshotOptions any;
  any.try_scales = true;
  EXPECT_EQ(ReadScreenshot(shown, any).dpi, s.dpi) << "--scale auto";
}

std::string NameOf(const ::testing::TestParamInfo<Shot>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(OtherArt, OtherArtRead, ::testing::ValuesIn(other_art::Shots()), NameOf);

INSTANTIATE_TEST_SUITE_P(OtherArt, OtherArtReadScaled, ::testing::ValuesIn(ScaledShots()),
                         [](const ::testing::TestParamInfo<ScaledShot>& info) {
                           return NameOf({info.param.shot, info.index}) + "_at_" + std::to_string(info.param.dpi);
                         });

}  // namespace
}  // namespace corvo
