// The game drawn at a display scaling, as a browser draws it: the page grid found
// where the browser put the page on every screen, and what a pass reads there.
#include <gtest/gtest.h>

#include "game/game_screen.h"
#include "gamesim/browser_host.h"
#include "sim/game_window.h"
#include "support/game_on_desktop.h"
#include "support/play_until.h"

namespace corvo {
namespace {

using gamesim::SimScreen;

// Two rounds of the search regions settle the area on any screen.
constexpr int kSettlePasses = 14;

TEST(DisplayScaling, OnEveryScreenThePageGridLiesWhereTheBrowserPutThePage) {
  for (int32_t dpi : {120, 144, 168, 192}) {
    // The page area's corner in screen pixels, as sixteenths within one page pixel's span.
    const gamesim::DeviceScale s = gamesim::DeviceScale::FromDpi(dpi);
    const Point size = gamesim::BrowserHost::WindowSizeFor(s.Px(848), s.Px(600), s);
    const corvo::Rect area = gamesim::BrowserHost::PageArea(size.x, size.y, s);
    const int32_t span = dpi / 6;
    // The screens whose anchors once put the grid off, or were not found on a grid off: the start screen's
    // button end, the bonus screen's bar, the game-over panel's inexact edges; and the card.
    for (SimScreen target : {SimScreen::kStart, SimScreen::kCard, SimScreen::kWildBonus, SimScreen::kGameOver}) {
      testing::GameOnDesktop g(dpi);
      ASSERT_TRUE(testing::PlayUntil(g.game.MutableGame(), target));
      ASSERT_TRUE(g.Settle(kSettlePasses)) << "dpi " << dpi << ", screen " << int(target);
      EXPECT_EQ(g.screen.capture().Scale().PhaseX(), area.left * 16 % span) << "dpi " << dpi << ", screen " << int(target);
      EXPECT_EQ(g.screen.capture().Scale().PhaseY(), area.top * 16 % span) << "dpi " << dpi << ", screen " << int(target);
    }
  }
}

TEST(DisplayScaling, CardsAndEndOfGameNumbersReadAsTheGameShowsThem) {
  for (int32_t dpi : {120, 144, 168, 192}) {
    testing::GameOnDesktop g(dpi);
    gamesim::SpinmarkGame& game = g.game.MutableGame();
    ASSERT_TRUE(testing::PlayUntil(game, SimScreen::kCard));
    ASSERT_TRUE(game.PressSpin());
    ASSERT_TRUE(g.Settle(kSettlePasses)) << dpi;
    ASSERT_EQ(g.model.ScreenCells.size(), 25u) << dpi;
    for (int i = 0; i < 25; ++i) {
      EXPECT_EQ(g.model.ScreenCells[size_t(i)].value, game.Marked(i) ? 0 : game.Numbers()[size_t(i)])
          << "dpi " << dpi << ", cell " << i;
      EXPECT_EQ(g.model.ScreenCells[size_t(i)].highlighted, game.Highlighted(i)) << "dpi " << dpi << ", cell " << i;
    }
    ASSERT_TRUE(testing::PlayUntil(game, SimScreen::kGameOver));
    ASSERT_TRUE(g.Settle(kSettlePasses)) << dpi;
    ASSERT_EQ(g.screen.tracking.ScreenMode, kScreenGameOver) << dpi;
    EXPECT_EQ(g.screen.ReadTokensWon(), game.Current()->tokens) << dpi;
    EXPECT_EQ(g.screen.ReadFinalScore(), game.Current()->score) << dpi;
  }
}

}  // namespace
}  // namespace corvo
