// Auto-play on a game that moves as a web game does: reels that run before
// they stop, cells that light up a little after, screens that fade, presses
// that arrive late. Nothing may stall, and nothing is pressed for nothing.
#include <gtest/gtest.h>

#include <optional>

#include "app/app_rig.h"
#include "gamesim/page_layout.h"
#include "gamesim/page_motion.h"
#include "gamesim/page_view.h"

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

// A page whose reels run once more when told, as a game that replays its spin: the cells and the buttons stay
// as they are while the reels run through other symbols and stop where they were.
class ReelsRunAgain : public sim::WindowContent {
 public:
  ReelsRunAgain(sim::SimDesktop& desktop, sim::GameWindow& game)
      : desktop_(desktop), game_(game), page_(desktop.Content(game.Page())) {}
  void Run(uint32_t ms) {
    const gamesim::PageView view = gamesim::ViewOf(game_.Game());
    motion_.emplace(PageAnimation{ms, 0, 0, 0}, Now(), view, view, true, 7);
  }
  bool Running() const { return motion_ && motion_->Running(Now()); }
  void Paint(Image& canvas) override {
    // The page area shows the page pixel for pixel at 100 %.
    if (Running() && canvas.Width() == gamesim::kPageWidth && canvas.Height() == gamesim::kPageHeight)
      canvas = motion_->Frame(Now());
    else
      page_->Paint(canvas);
  }
  void OnMouseButton(Point p, sim::MouseButton b, bool down) override { page_->OnMouseButton(p, b, down); }
  void OnKey(uint16_t vk, bool up) override { page_->OnKey(vk, up); }

 private:
  uint64_t Now() const { return desktop_.Clock().ElapsedMs(); }
  sim::SimDesktop& desktop_;
  sim::GameWindow& game_;
  std::shared_ptr<sim::WindowContent> page_;
  std::optional<gamesim::PageMotion> motion_;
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

TEST(MovingGame, NothingIsPressedWhileTheReelsRun) {
  // Reels that stop one after another under a spin button greyed out while they run: the cells under the
  // first two reels to stop are lit while the others still run, and a press on them then is one the game
  // ignores.
  PageAnimation animation{1200, 0, 0, 0};
  animation.spin_button_dims = true;
  MovingRig rig(animation);
  ASSERT_TRUE(testing::PlayUntil(rig.Rules(), SimScreen::kCard));
  for (int32_t row = 0; row < 3; ++row) {
    gamesim::ReelRow reels;
    reels.fill(ReelSymbol::Red());
    for (int32_t column : {0, 1})
      reels[size_t(column)] = ReelSymbol::Number(rig.Rules().Numbers()[size_t(row * kCardColumns + column)]);
    rig.Rules().ScriptSpin(reels);
  }
  ASSERT_TRUE(rig.Locate());
  rig.loop.OnAutoPlay();
  ASSERT_TRUE(rig.view.RunUntil([&] { return rig.Record().games.back().marks >= 6; }, 60'000, 10));
  rig.loop.OnAutoPlay();
  EXPECT_EQ(rig.Record().ignored_clicks, 0);
  EXPECT_EQ(rig.Record().games.back().mistakes, 0);
}

TEST(MovingGame, ACellIsNotClickedAgainWhileItsClickIsOnItsWay) {
  // Presses reach the game 600 ms late, later than the next step's looks at the fastest pace. The first cell
  // is clicked while the last column's cell still fades in; by the next step that cell is lit, so the page has
  // changed, but the first cell still looks as it did: clicked again, the second click would be a mistake.
  MovingRig rig({1200, 600, 0, 600});
  ASSERT_TRUE(testing::PlayUntil(rig.Rules(), SimScreen::kCard));
  ASSERT_TRUE(rig.Locate());
  gamesim::ReelRow row;
  row.fill(ReelSymbol::Red());
  row[0] = ReelSymbol::Number(rig.Rules().Numbers()[0]);
  row[4] = ReelSymbol::Number(rig.Rules().Numbers()[4]);
  rig.UserSpins(row);
  rig.loop.OnAutoPlay();
  ASSERT_TRUE(rig.view.RunUntil([&] { return rig.Rules().Marked(0) && rig.Rules().Marked(4); }, 20'000, 1));
  rig.loop.OnAutoPlay();
  rig.view.RunFor(1000);  // whatever was still on its way has arrived
  EXPECT_EQ(rig.Record().games.back().mistakes, 0);
}

TEST(MovingGame, APopupsButtonIsPressedOnceThoughItsScreenBeginsToFadeALevelAtATime) {
  // COLLECT is pressed; 400 ms later the game takes it and the card fades in, its first frames a level or two
  // from the popup, which its readers still see. A second press then would land on the card 400 ms later.
  PageAnimation animation{0, 0, 400, 400};
  animation.screen_fade_eases_in = true;
  for (const uint64_t seed : {1u, 2u, 3u}) {
    MovingRig rig(animation, seed);
    ASSERT_TRUE(testing::PlayUntil(rig.Rules(), SimScreen::kCard));
    rig.Start();  // the watch follows the game from screen to screen
    ASSERT_TRUE(rig.Locate());
    gamesim::ReelRow wilds;
    wilds.fill(ReelSymbol::Red());
    wilds[1] = wilds[3] = ReelSymbol::Wild();
    rig.UserSpins(wilds);
    ASSERT_TRUE(rig.view.RunUntil([&] { return rig.screen.tracking.ScreenMode == kScreenBar; }, 10'000)) << seed;
    const int32_t marks = rig.Record().games.back().marks;
    rig.loop.OnAutoPlay();
    // The collect press, then one mark in each wild column.
    ASSERT_TRUE(rig.view.RunUntil([&] { return rig.Record().games.back().marks == marks + 2; }, 20'000, 1)) << seed;
    rig.loop.OnAutoPlay();
    rig.view.RunFor(1500);  // whatever was still on its way has arrived
    const Rect bar = gamesim::BonusBarRect(gamesim::kBonusBarAnchor);
    const Point top_left = rig.game.PageToScreen({bar.left, bar.top});
    const Point bottom_right = rig.game.PageToScreen({bar.right, bar.bottom});
    int32_t collect_presses = 0;
    for (const sim::InputLogEntry& e : rig.desktop.InputLog())
      collect_presses += e.record.kind == InputRecord::Kind::Mouse && (e.record.flags & mouse_flags::kLeftDown) &&
                         e.pointer.x >= top_left.x && e.pointer.x <= bottom_right.x && e.pointer.y >= top_left.y &&
                         e.pointer.y <= bottom_right.y;
    EXPECT_EQ(collect_presses, 1) << seed;
    EXPECT_EQ(rig.Record().games.back().mistakes, 0) << seed;
    EXPECT_EQ(rig.Record().ignored_clicks, 0) << seed;
  }
}

TEST(MovingGame, AReelStillRunningIsNeverTakenForStopped) {
  // A long spin whose strips show the numbers they stop on, again and again: while they run, their reads
  // agree look after look, and only their pixels tell that they move. A press on the spin button then is
  // one a game might act on.
  PageAnimation animation{3000, 0, 0, 0};
  animation.strip_repeats = true;
  MovingRig rig(animation);
  ASSERT_TRUE(testing::PlayUntil(rig.Rules(), SimScreen::kCard));
  ASSERT_TRUE(rig.Locate());
  rig.loop.OnAutoPlay();
  ASSERT_TRUE(rig.view.RunUntil([&] { return rig.Rules().SpinsLeft() == 0; }, 120'000, 10));
  rig.loop.OnAutoPlay();
  EXPECT_EQ(rig.Record().ignored_clicks, 0);
  EXPECT_EQ(rig.Record().games.back().mistakes, 0);
}

TEST(MovingGame, TheWorkersCellWaitsUntilTheScreenStandsStill) {
  // The reels start to run again while the worker thinks: its cell is clicked only once they have stopped.
  testing::AppRig rig;
  rig.settings.PlaySpeed = 1;
  rig.settings.AlwaysHint = false;
  rig.worker_ms = 300;
  ASSERT_TRUE(rig.ToCardWithMarks());
  auto reels = std::make_shared<ReelsRunAgain>(rig.desktop, rig.game);
  rig.desktop.SetContent(rig.game.Page(), reels);
  ASSERT_TRUE(rig.Locate());
  const gamesim::SessionRecord& record = rig.game.Game().Session();
  const int32_t marks = record.games.back().marks;
  rig.loop.OnAutoPlay();
  ASSERT_TRUE(rig.view.RunUntil([&] { return rig.model.EngineBusy.load(); }, 10'000, 1));
  const int32_t clicks = record.clicks;
  reels->Run(1500);
  ASSERT_TRUE(rig.view.RunUntil([&] { return record.clicks != clicks || !reels->Running(); }, 5000, 1));
  EXPECT_EQ(record.clicks, clicks) << "clicked while the reels ran";
  ASSERT_TRUE(rig.view.RunUntil([&] { return record.games.back().marks > marks; }, 10'000, 1));
  rig.loop.OnAutoPlay();
  EXPECT_EQ(record.games.back().mistakes, 0);
}

}  // namespace
}  // namespace corvo
