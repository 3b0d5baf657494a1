// The game drawn at a display scaling, as a browser draws it: the page grid found
// where the browser put the page on every screen, and what a pass reads there.
#include <gtest/gtest.h>

#include "game/game_screen.h"
#include "gamesim/browser_host.h"
#include "sim/game_window.h"
#include "support/play_until.h"

namespace corvo {
namespace {

using gamesim::SimScreen;

struct ScaledGame {
  explicit ScaledGame(int32_t dpi) : desktop(Options(dpi)), game(desktop, Rect(), 7311), screen(desktop, model) {}
  static sim::SimDesktop::Options Options(int32_t dpi) {
    sim::SimDesktop::Options o;
    o.screen_width = 2400;
    o.screen_height = 1600;
    o.dpi = dpi;
    return o;
  }
  PlatformRect Rect() const { return sim::GameWindow::RightSizedAt({10, 20}, desktop); }
  // Passes until the area is settled on the screen the game shows now: two rounds of the search regions.
  bool Settle() {
    game.MutableGame();  // the page draws what the game shows now
    for (int pass = 0; pass < 14; ++pass) {
      screen.ReadGameState();
      if (screen.tracking.AreaSettled && screen.tracking.ScreenMode != kScreenNone) return true;
    }
    return false;
  }

  sim::SimDesktop desktop;
  sim::GameWindow game;
  GameModel model;
  GameScreen screen;
};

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
      ScaledGame g(dpi);
      ASSERT_TRUE(testing::PlayUntil(g.game.MutableGame(), target));
      ASSERT_TRUE(g.Settle()) << "dpi " << dpi << ", screen " << int(target);
      EXPECT_EQ(g.screen.capture().Scale().PhaseX(), area.left * 16 % span) << "dpi " << dpi << ", screen " << int(target);
      EXPECT_EQ(g.screen.capture().Scale().PhaseY(), area.top * 16 % span) << "dpi " << dpi << ", screen " << int(target);
    }
  }
}

TEST(DisplayScaling, CardsAndEndOfGameNumbersReadAsTheGameShowsThem) {
  for (int32_t dpi : {120, 144, 168, 192}) {
    ScaledGame g(dpi);
    gamesim::SpinmarkGame& game = g.game.MutableGame();
    ASSERT_TRUE(testing::PlayUntil(game, SimScreen::kCard));
    ASSERT_TRUE(game.PressSpin());
    ASSERT_TRUE(g.Settle()) << dpi;
    ASSERT_EQ(g.model.ScreenCells.size(), 25u) << dpi;
    for (int i = 0; i < 25; ++i) {
      EXPECT_EQ(g.model.ScreenCells[size_t(i)].value, game.Marked(i) ? 0 : game.Numbers()[size_t(i)])
          << "dpi " << dpi << ", cell " << i;
      EXPECT_EQ(g.model.ScreenCells[size_t(i)].highlighted, game.Highlighted(i)) << "dpi " << dpi << ", cell " << i;
    }
    ASSERT_TRUE(testing::PlayUntil(game, SimScreen::kGameOver));
    ASSERT_TRUE(g.Settle()) << dpi;
    ASSERT_EQ(g.screen.tracking.ScreenMode, kScreenGameOver) << dpi;
    EXPECT_EQ(g.screen.ReadTokensWon(), game.Current()->tokens) << dpi;
    EXPECT_EQ(g.screen.ReadFinalScore(), game.Current()->score) << dpi;
  }
}

}  // namespace
}  // namespace corvo
