// Auto-play on a game that moves as a web game does: reels that run before
// they stop, cells that light up a little after, screens that fade, presses
// that arrive late. Nothing may stall, and nothing is pressed for nothing.
#include <gtest/gtest.h>

#include "app/app_rig.h"
#include "gamesim/page_layout.h"

namespace corvo {
namespace {

using gamesim::PageAnimation;
using gamesim::ReelSymbol;
using gamesim::SimScreen;

// A session whose game moves; auto-play at the fastest pace unless told otherwise.
struct MovingRig : testing::AppRig {
  explicit MovingRig(PageAnimation animation, uint64_t seed = 20261215) : testing::AppRig(seed) {
    SetAnimation(animation);
    settings.PlaySpeed = 1;
    settings.AlwaysHint = false;
  }
  gamesim::SpinmarkGame& Rules() { return game.MutableGame(); }
  const gamesim::SessionRecord& Record() { return game.Game().Session(); }
  // The user presses the spin button; the reels show `reels` when they stop.
  void UserSpins(const gamesim::ReelRow& reels) {
    Rules().ScriptSpin(reels);
    const Rect b = gamesim::SpinButtonRect();
    desktop.UserPressButton(sim::MouseButton::Left, game.PageToScreen({b.left + 10, b.top + 10}));
    desktop.UserReleaseButton(sim::MouseButton::Left);
    desktop.UserMoveMouse({1150, 850});
  }
  // Red symbols on every reel but `column`, which shows the number of the card's cell `cell`.
  gamesim::ReelRow OnlyCellLit(int32_t cell) {
    gamesim::ReelRow row;
    row.fill(ReelSymbol::Red());
    row[size_t(cell % kCardColumns)] = ReelSymbol::Number(game.Game().Numbers()[size_t(cell)]);
    return row;
  }
};

TEST(MovingGame, ACellThatLightsUpAfterItsReelStoppedIsStillPlayed) {
  // The last reel stops 1200 ms after the spin and its cell takes 200 ms more to light up. Auto-play's first
  // look comes 1250 ms after the spin: it reads every reel stopped and the cell not yet lit.
  MovingRig rig({1200, 200, 0, 0});
  ASSERT_TRUE(testing::PlayUntil(rig.Rules(), SimScreen::kCard));
  ASSERT_TRUE(rig.Locate());
  constexpr int32_t kCell = 4;  // top row, last column
  rig.UserSpins(rig.OnlyCellLit(kCell));
  rig.view.RunFor(750);
  rig.loop.OnAutoPlay();
  ASSERT_TRUE(rig.view.RunUntil([&] { return rig.Rules().Marked(kCell); }, 20'000, 1))
      << "auto-play stood still before a lit cell";
  EXPECT_EQ(rig.Record().games.back().mistakes, 0);
}

}  // namespace
}  // namespace corvo
