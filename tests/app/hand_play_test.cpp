// A game the player plays by hand while the program only watches: with
// auto-play off, the watch ticks alone count it once its game-over screen
// stands still, with the game's own score and tokens.
#include <gtest/gtest.h>

#include <optional>

#include "app/app_rig.h"
#include "gamesim/page_layout.h"

namespace corvo {
namespace {

using gamesim::PageAnimation;
using gamesim::SimScreen;

Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Where the player presses next on the page: a lit cell, else the screen's button; nothing once the game is over.
std::optional<Point> NextPress(const gamesim::SpinmarkGame& g) {
  switch (g.Screen()) {
    case SimScreen::kCard:
      for (int32_t c = 0; c < kCardCells; ++c)
        if (g.Highlighted(c)) return Centre(gamesim::CellRect(c));
      return Centre(gamesim::SpinButtonRect());
    case SimScreen::kWildBonus: return Centre(gamesim::BonusBarRect(gamesim::AnchorOf(g.Screen())));
    case SimScreen::kGameOver: return std::nullopt;
    default: return Centre(gamesim::BlueButtonRect(gamesim::AnchorOf(g.Screen())));
  }
}

TEST(HandPlay, AGamePlayedToItsEndIsCountedByTheWatchAlone) {
  struct Case {
    const char* name;
    PageAnimation animation;
  };
  const Case cases[] = {{"a still game", {}}, {"a game that moves", PageAnimation::Preset()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::AppRig rig;
    rig.SetAnimation(c.animation);
    rig.settings.AlwaysHint = false;
    rig.Start();
    ASSERT_TRUE(rig.view.RunUntil([&] { return rig.view.status[kActivitySlot] == "Monitoring game..."; }, 10'000));
    gamesim::SpinmarkPage& page = rig.game.GamePage();
    // The player presses, waits for the page to stand still, and looks at it a moment before the next press.
    for (int press = 0; press < 500; ++press) {
      const std::optional<Point> at = NextPress(rig.game.Game());
      if (!at) break;
      rig.desktop.UserPressButton(sim::MouseButton::Left, rig.game.PageToScreen(*at));
      rig.desktop.UserReleaseButton(sim::MouseButton::Left);
      rig.desktop.UserMoveMouse({1150, 850});
      ASSERT_TRUE(rig.view.RunUntil([&] { return !page.Changing(); }, 10'000, 1));
      rig.view.RunFor(300);
    }
    const gamesim::GameRecord& game = *rig.game.Game().Current();
    ASSERT_TRUE(game.finished);
    ASSERT_EQ(game.mistakes, 0) << "the player's own presses";
    // The player looks at the end: the watch finds the new screen within a round of its search regions, one a
    // tick, and counts it once it read the same two ticks running.
    rig.view.RunFor(6000);
    EXPECT_FALSE(rig.loop.AutoPlayActive());
    EXPECT_TRUE(rig.view.FireTimes(TIMER_PLAY).empty()) << "only the watch ran";
    EXPECT_EQ(rig.view.status[kGamesSlot], "Games: 1");
    EXPECT_EQ(rig.view.status[kHiScoreSlot], "HiScore: " + std::to_string(game.score));
    EXPECT_EQ(rig.view.status[kTokensSlot], "Tokens: " + std::to_string(game.tokens));
    EXPECT_GT(game.tokens, 0);
  }
}

}  // namespace
}  // namespace corvo
