#include "simrun/sim_session.h"

#include <gtest/gtest.h>

namespace corvo::simrun {
namespace {

TEST(SimSession, AtADisplayScalingTheWholeDeskGrowsAndTheGameTakesClicksAtScale) {
  for (int32_t dpi : {96, 144, 192}) {
    SessionOptions options;
    options.dpi = dpi;
    SimSession session(options);
    EXPECT_EQ(session.Game().Scale(), gamesim::DeviceScale::FromDpi(dpi));
    // The game fits the screen and leaves the program's AutoPlay button in view.
    PlatformRect game;
    ASSERT_TRUE(session.desktop.WindowRect(session.Game().Window(), game));
    EXPECT_LE(game.right, session.desktop.ScreenWidth()) << dpi;
    EXPECT_LE(game.bottom, session.desktop.ScreenHeight()) << dpi;
    EXPECT_EQ(session.desktop.WindowFromPoint(session.AutoPlayButtonCentre()), session.view.autoplay_button) << dpi;
    // A person's click on PLAY, where the scaled page shows it, starts the game.
    session.desktop.UserPressButton(sim::MouseButton::Left, session.Game().PageToScreen({388, 440}));
    session.desktop.UserReleaseButton(sim::MouseButton::Left);
    EXPECT_EQ(session.Game().Game().Screen(), gamesim::SimScreen::kCard) << dpi;
  }
}

}  // namespace
}  // namespace corvo::simrun
