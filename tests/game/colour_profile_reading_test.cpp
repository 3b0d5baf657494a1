// The game shown by a browser that converts its colours into the display's
// profile, as on a wide-gamut monitor: read at 100 % and at 150 %, and found
// in sRGB when the browser does not convert after all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/game_on_desktop.h"
#include "support/play_until.h"
#include "vision/colour_profile.h"

namespace corvo {
namespace {

using gamesim::SimScreen;

// Profiles of the spaces a browser can be told to draw into, made by LittleCMS (tests/colour_tools).
std::vector<uint8_t> ProfileBytes(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(CORVO_SOURCE_DIR) / "tests" / "game" / "colour_profiles" / name;
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `monitor`: what the system names for the monitor; `drawn`: what the browser converts into (none: sRGB).
struct ConvertingGame : testing::GameOnDesktop {
  ConvertingGame(int32_t dpi, const std::vector<uint8_t>& monitor, const std::vector<uint8_t>& drawn)
      : GameOnDesktop(dpi) {
    desktop.SetColourProfile(monitor);
    ColourProfile profile;
    std::string why;
    if (!drawn.empty() && ColourProfile::Parse(drawn, profile, why)) game.Host().SetDisplayColours(DisplayColours(profile));
  }
};

// Three rounds of the search regions: one in the display's colours, one in sRGB, and the pass that settles.
constexpr int kSettlePasses = 20;

TEST(ColourProfileReading, TheCardAndTheEndOfGameReadAsTheGameShowsThemThroughTheDisplaysProfile) {
  const std::vector<uint8_t> damaged(200, 7);
  struct Case {
    const char* what;
    std::vector<uint8_t> monitor, drawn;
    bool in_srgb;  // found only by looking in sRGB
  };
  const Case cases[] = {
      {"wide gamut", ProfileBytes("display-p3-d65.icc"), ProfileBytes("display-p3-d65.icc"), false},
      {"gamma 1.8", ProfileBytes("generic-rgb.icc"), ProfileBytes("generic-rgb.icc"), false},
      {"a browser that does not convert", ProfileBytes("display-p3-d65.icc"), {}, true},
      {"a profile that cannot be used", damaged, {}, false},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.monitor.empty()) << c.what;
    for (int32_t dpi : {96, 144}) {
      SCOPED_TRACE(::testing::Message() << c.what << " at " << dpi);
      ConvertingGame g(dpi, c.monitor, c.drawn);
      gamesim::SpinmarkGame& game = g.game.MutableGame();
      ASSERT_TRUE(testing::PlayUntil(game, SimScreen::kCard));
      ASSERT_TRUE(game.PressSpin());
      ASSERT_TRUE(g.Settle(kSettlePasses));
      EXPECT_EQ(g.screen.ReadingSrgb(), c.in_srgb);
      ASSERT_EQ(g.model.ScreenCells.size(), 25u);
      for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(g.model.ScreenCells[size_t(i)].value, game.Marked(i) ? 0 : game.Numbers()[size_t(i)]) << "cell " << i;
        EXPECT_EQ(g.model.ScreenCells[size_t(i)].highlighted, game.Highlighted(i)) << "cell " << i;
      }
      ASSERT_TRUE(testing::PlayUntil(game, SimScreen::kGameOver));
      ASSERT_TRUE(g.Settle(kSettlePasses));
      EXPECT_EQ(g.screen.ReadTokensWon(), game.Current()->tokens);
      EXPECT_EQ(g.screen.ReadFinalScore(), game.Current()->score);
    }
  }
}

}  // namespace
}  // namespace corvo
