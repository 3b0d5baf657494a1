/*
 * Checks that a simulated game window lays out, draws and takes clicks correctly when the page is
 * enlarged. A GameWindow is put on a SimDesktop, its page rectangle and screen picture are
 * compared with the unscaled page, and clicks are aimed in page coordinates that PageToScreen
 * turns into screen points.
 */
#include "sim/game_window.h"

#include <gtest/gtest.h>

#include "gamesim/page_layout.h"
#include "gamesim/page_scaler.h"

namespace corvo::sim {
namespace {

using gamesim::BrowserHost;
using gamesim::DeviceScale;
using gamesim::SimScreen;

TEST(GameWindow, DrawsAtTheDesktopsScalingAndTakesClicksThere) {
  for (int32_t dpi : {96, 120, 144, 168, 192}) {
    // Large enough for the biggest case: at 192 DPI the page alone takes 1696 x 1200 pixels.
    SimDesktop desktop(SimDesktop::Options{2400, 1800});
    // Must come before the window is made, since the window takes its scale from the desktop at
    // that point.
    desktop.SetDpi(dpi);
    const DeviceScale s = DeviceScale::FromDpi(dpi);
    GameWindow game(desktop, GameWindow::RightSizedAt({30, 20}, desktop), 5);
    ASSERT_EQ(game.Scale(), s);
    // The page child covers exactly the page: 848 x 600 CSS pixels.
    PlatformRect page;
    ASSERT_TRUE(desktop.WindowRect(game.Page(), page));
    EXPECT_EQ((Point{int32_t(page.Width()), int32_t(page.Height())}), BrowserHost::PageSizeAt(s)) << dpi;
    // What the screen shows there is the page's picture, enlarged by the browser's filter.
    Image shot;
    // Capture rectangles include their last row and column, while window rectangles end one past
    // them, hence Inclusive.
    ASSERT_TRUE(desktop.CaptureScreen(page.Inclusive(), shot));
    const Image expected = gamesim::Scaled(game.GamePage().Picture(), {s.Units(), DeviceScale::kUnit},
                                           gamesim::kBrowserFilter);
    EXPECT_TRUE(shot == expected) << dpi;
    // A person clicks a little left of PLAY (nothing), then on its left end.
    const Point miss = game.PageToScreen({gamesim::kStartButtonAnchor.x - 8, gamesim::kStartButtonAnchor.y});
    desktop.UserPressButton(MouseButton::Left, miss);
    desktop.UserReleaseButton(MouseButton::Left);
    EXPECT_EQ(game.Game().Screen(), SimScreen::kStart) << dpi;
    const Point play = game.PageToScreen({gamesim::kStartButtonAnchor.x + 2, gamesim::kStartButtonAnchor.y});
    EXPECT_EQ(desktop.WindowFromPoint(play), game.Page());
    desktop.UserPressButton(MouseButton::Left, play);
    desktop.UserReleaseButton(MouseButton::Left);
    EXPECT_EQ(game.Game().Screen(), SimScreen::kCard) << dpi;
  }
}

TEST(GameWindow, AScaleSetByTheCallerLaysThePageOutAgain) {
  SimDesktop desktop;
  GameWindow game(desktop, GameWindow::RightSizedAt({0, 0}, DeviceScale::Of(1.5)), 5);
  // A rectangle sized for 1.5 does not set the scale by itself; until SetScale the window stays at
  // one.
  EXPECT_TRUE(game.Scale().IsOne());
  game.SetScale(DeviceScale::Of(1.5));
  PlatformRect window, page;
  ASSERT_TRUE(desktop.WindowRect(game.Window(), window));
  ASSERT_TRUE(desktop.WindowRect(game.Page(), page));
  // 848 x 600 times 1.5 gives 1272 x 900. Around it the window keeps 3 pixels left, right and
  // below and 150 above: 3 + 1272 + 3 = 1278 and 150 + 900 + 3 = 1053.
  EXPECT_EQ(page, (PlatformRect{3, 150, 3 + 1272, 150 + 900}));
  EXPECT_EQ(window, (PlatformRect{0, 0, 1278, 1053}));
}

}  // namespace
}  // namespace corvo::sim
