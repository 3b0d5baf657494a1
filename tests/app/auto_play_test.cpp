// Auto-play on the simulated desktop in virtual time: whole games, pacing,
// result pick-up, and every rule that ends it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_rig.h"

namespace corvo {
namespace {

// A page that reaches the screen late, as a busy browser's does: what is shown
// is refreshed from the game at most every `lag_ms`.
class LaggingPage : public sim::WindowContent {
 public:
  LaggingPage(sim::SimDesktop& desktop, std::shared_ptr<sim::WindowContent> page, uint32_t lag_ms)
      : desktop_(desktop), page_(std::move(page)), lag_ms_(lag_ms) {}
  void Paint(Image& canvas) override {
    const uint32_t now = desktop_.Clock().Tick();
    // A changed canvas size forces a fresh paint. Otherwise the old picture stays until the lag
    // has passed: with a lag of 900 and a paint at tick 1000, tick 1899 still shows the old one
    // and tick 1900 a new one. The unsigned difference stays right when the tick count wraps.
    if (shown_.Width() != canvas.Width() || shown_.Height() != canvas.Height() || now - painted_at_ >= lag_ms_) {
      shown_ = canvas;
      page_->Paint(shown_);
      painted_at_ = now;
    }
    canvas = shown_;
  }
  // Input goes through without delay, so the game can be a step ahead of the picture that the loop
  // reads.
  void OnMouseButton(Point p, sim::MouseButton b, bool down) override { page_->OnMouseButton(p, b, down); }
  void OnKey(uint16_t vk, bool up) override { page_->OnKey(vk, up); }

 private:
  sim::SimDesktop& desktop_;
  std::shared_ptr<sim::WindowContent> page_;
  uint32_t lag_ms_;
  Image shown_;
  uint32_t painted_at_ = 0;
};

// Each test gets its own rig. The two references point into it, so rig has to be declared first.
struct AutoPlayFixture : ::testing::Test {
  testing::AppRig rig;
  testing::RecordingView& view = rig.view;
  ControlLoop& loop = rig.loop;

  // Speed 1 makes the play unit 301 ms. Waiting for the monitoring text means the game area has
  // been found, without which OnAutoPlay does not start. A failed assertion here makes the test
  // body be skipped.
  void SetUp() override {
    rig.settings.PlaySpeed = 1;
    rig.settings.AlwaysHint = false;
    rig.Start();
    ASSERT_TRUE(view.RunUntil([&] { return view.status[kActivitySlot] == "Monitoring game..."; }, 10'000));
  }
  const gamesim::SessionTotals Totals() { return rig.game.Game().Session().Totals(); }
  // Starts auto-play and lets it run until the game has taken `clicks` presses.
  void PlayUntilClicks(int32_t clicks) {
    loop.OnAutoPlay();
    // A failed assertion in this helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(loop.AutoPlayActive());
    ASSERT_TRUE(view.RunUntil([&] { return rig.game.Game().Session().clicks >= clicks; }, 120'000));
  }
};

TEST_F(AutoPlayFixture, PlaysWholeGamesAndCountsThemAsTheGameDoes) {
  constexpr int kGames = 3;
  loop.OnAutoPlay();
  // The status text is awaited as well as the game's own count, because the loop learns of a
  // finished game only by reading the screen. The condition is tested about once per virtual
  // second, for at most 1,800,000 ms.
  ASSERT_TRUE(view.RunUntil([&] { return Totals().games_finished >= kGames && view.status[kGamesSlot] ==
                                                                                   "Games: " + std::to_string(kGames); },
                            kGames * 600'000ull, 1000));
  // The same command stops auto-play, so the totals read below no longer move.
  loop.OnAutoPlay();
  const gamesim::SessionRecord& session = rig.game.Game().Session();
  int32_t high = 0;
  // A further game may already have begun; its unfinished score must stay out of the expected high
  // score.
  for (const gamesim::GameRecord& g : session.games)
    if (g.finished) high = std::max(high, g.score);
  const gamesim::SessionTotals totals = Totals();
  EXPECT_EQ(totals.games_finished, kGames);
  EXPECT_EQ(totals.mistakes, 0);
  EXPECT_EQ(view.status[kHiScoreSlot], "HiScore: " + std::to_string(high));
  EXPECT_EQ(view.status[kTokensSlot], "Tokens: " + std::to_string(totals.tokens));
  EXPECT_EQ(loop.stats.GamesCount, kGames);
}

TEST_F(AutoPlayFixture, PlayTicksKeepThePacingUnitAndResultsArePickedUpWithinAPoll) {
  for (int speed : {1, 4, 10}) {
    SCOPED_TRACE(speed);
    testing::AppRig r;
    r.settings.PlaySpeed = speed;
    r.settings.AlwaysHint = false;
    r.worker_ms = 37;
    ASSERT_TRUE(r.Locate());
    const uint64_t start = r.view.Now();
    r.loop.OnAutoPlay();
    const uint32_t unit = uint32_t(speed) * 301u;
    // The result is ignored here because the assertion on the worker count below reports a
    // timeout.
    r.view.RunUntil([&] { return r.workers >= 6; }, 600'000);
    ASSERT_GE(r.workers, 6);
    r.loop.OnAutoPlay();

    const std::vector<uint64_t> plays = r.view.FireTimes(TIMER_PLAY);
    ASSERT_GE(plays.size(), 3u);
    EXPECT_EQ(plays[0], start + 500);
    // A lower bound is enough: DispatchDue counts the next period from the moment of dispatch, so
    // a late pump can widen a gap but not shorten it. The units are 301, 1204 and 3010 ms.
    for (size_t i = 1; i < plays.size(); ++i) EXPECT_GE(plays[i] - plays[i - 1], unit);
    std::vector<uint32_t> periods;
    for (const auto& arming : r.view.armings)
      if (arming.id == TIMER_PLAY) periods.push_back(arming.ms);
    // As many armings as firings shows that play ticks are armed anew and do not just repeat. The
    // first arming is the 500 ms start delay, the later ones are the unit.
    ASSERT_GE(periods.size(), plays.size());
    EXPECT_EQ(periods[0], 500u);
    for (size_t i = 1; i < periods.size(); ++i) EXPECT_EQ(periods[i], unit);
  }
}

TEST_F(AutoPlayFixture, EveryComputationIsPlayedWithinOnePollOfTheWorkersEnd) {
  rig.worker_ms = 53;
  std::vector<uint64_t> worker_ends;
  uint64_t last = 0;
  loop.OnAutoPlay();
  for (int i = 0; i < 40000 && worker_ends.size() < 8; ++i) {
    view.RunFor(1);
    // Running in steps of 1 ms lets each change of worker_done_at be noted as one finished
    // computation.
    if (rig.worker_done_at != last) {
      last = rig.worker_done_at;
      worker_ends.push_back(last);
    }
  }
  ASSERT_GE(worker_ends.size(), 8u);
  // Leaves time for the poll that follows the last recorded end.
  view.RunFor(40);
  const std::vector<uint64_t> results = view.FireTimes(TIMER_PLAY_RESULT);
  for (uint64_t end : worker_ends) {
    // Firing times are recorded in ascending order, so this finds the first poll at or after the
    // end. For an end at 1053 and polls at 1040 and 1060 it gives 1060, which is 7 ms later.
    auto next = std::lower_bound(results.begin(), results.end(), end);
    ASSERT_NE(next, results.end());
    EXPECT_LE(*next - end, 20u);
  }
}

TEST_F(AutoPlayFixture, StoppedDuringAComputationItsResultIsNotPlayed) {
  rig.worker_ms = 200;
  loop.OnAutoPlay();
  // A worker time of 200 ms and steps of 1 ms let the test stop auto-play while the computation is
  // still running.
  ASSERT_TRUE(view.RunUntil([&] { return rig.model.EngineBusy.load() && rig.screen.tracking.ScreenMode == kScreenCard; },
                            120'000, 1));
  loop.OnAutoPlay();
  ASSERT_FALSE(loop.AutoPlayActive());
  const int32_t clicks = rig.game.Game().Session().clicks;
  ASSERT_TRUE(view.RunUntil([&] { return !rig.model.EngineBusy.load(); }, 1000, 1));
  view.RunFor(5000);
  // Without a chosen cell the unchanged click count would prove nothing about dropping the result.
  EXPECT_TRUE(rig.model.MovePoint.IsMove()) << "the worker did choose a cell";
  EXPECT_EQ(rig.game.Game().Session().clicks, clicks);
  EXPECT_TRUE(loop.ReadyForStep);
  EXPECT_FALSE(view.Armed(TIMER_PLAY));
  EXPECT_FALSE(view.Armed(TIMER_PLAY_RESULT));
  // And it starts again from there.
  loop.OnAutoPlay();
  EXPECT_TRUE(view.RunUntil([&] { return rig.game.Game().Session().clicks > clicks; }, 10'000));
}

TEST(AutoPlayOnASlowScreen, NothingIsClickedAgainBeforeTheGameRedraws) {
  testing::AppRig rig;
  rig.settings.PlaySpeed = 1;
  rig.settings.AlwaysHint = false;
  const WindowId page = rig.game.Page();
  // The present content is fetched before it is replaced, so the wrapper draws the real page. With
  // a lag of 900 ms and a unit of 301 ms, several play ticks can meet the same old picture.
  rig.desktop.SetContent(page, std::make_shared<LaggingPage>(rig.desktop, rig.desktop.Content(page), 900));
  ASSERT_TRUE(rig.Locate());
  rig.loop.OnAutoPlay();
  ASSERT_TRUE(rig.view.RunUntil([&] { return rig.game.Game().Session().Totals().games_finished >= 2; }, 1'800'000,
                                1000));
  EXPECT_EQ(rig.game.Game().Session().Totals().mistakes, 0);
}

TEST_F(AutoPlayFixture, GameOverStopsWhenPlayAgainIsOff) {
  // A play time limit would turn AlwaysPlayAgain back on when auto-play starts, so this test needs
  // the setting without a limit.
  rig.settings.PlayTime = kPlayTimeNeverStop;
  rig.settings.AlwaysPlayAgain = false;
  loop.OnAutoPlay();
  ASSERT_TRUE(view.RunUntil([&] { return !loop.AutoPlayActive(); }, 1'200'000, 1000));
  EXPECT_EQ(rig.game.Game().Screen(), gamesim::SimScreen::kGameOver);
  EXPECT_EQ(Totals().games_finished, 1);
  EXPECT_EQ(Totals().games_started, 1);
  EXPECT_EQ(view.status[kGamesSlot], "Games: 1");
  EXPECT_TRUE(loop.ReadyForStep);
}

TEST_F(AutoPlayFixture, PlayTimeUpEndsWithTheRunningGame) {
  rig.settings.PlayTime = 0;
  rig.settings.AlwaysPlayAgain = false;
  loop.OnAutoPlay();
  EXPECT_EQ(view.Period(TIMER_PLAY_TIME), 3'600'000u);
  // The second game starts although AlwaysPlayAgain was set to false, because the limit forces it
  // on. The wait is capped at 20 virtual minutes, well inside the hour, so the time-up event below
  // is sent by hand.
  ASSERT_TRUE(view.RunUntil([&] { return Totals().games_started == 2; }, 1'200'000, 1000));
  // The hour is up during the second game.
  loop.OnTimer(TIMER_PLAY_TIME);
  ASSERT_TRUE(view.RunUntil([&] { return !loop.AutoPlayActive(); }, 1'200'000, 1000));
  EXPECT_EQ(Totals().games_finished, 2);
  EXPECT_EQ(Totals().games_started, 2);
}

TEST_F(AutoPlayFixture, AGoneGameWindowStopsAtTheNextPlayTick) {
  PlayUntilClicks(3);
  rig.desktop.DestroyWindow(rig.game.Window());
  const uint64_t gone = view.Now();
  ASSERT_TRUE(view.RunUntil([&] { return !loop.AutoPlayActive(); }, 5000, 1));
  // One play unit of 301 ms until the next tick, plus 20 ms of slack.
  EXPECT_LE(view.Now() - gone, 301u + 20u);
  // Gives the 500 ms watch time to write its own text after the stop.
  view.RunFor(1000);
  EXPECT_EQ(view.status[kActivitySlot], "Game Not Found");
  EXPECT_FALSE(loop.AutoPlayActive());
}

TEST_F(AutoPlayFixture, HoldingThePrimaryButtonStillForThreeSecondsStops) {
  struct Case {
    const char* name;
    sim::MouseButton button;
    bool on_autoplay_button;
    bool move_at_2s;
    bool stops;
  } cases[] = {
      {"still hold", sim::MouseButton::Left, false, false, true},
      {"moved 20 px at 2 s", sim::MouseButton::Left, false, true, true},
      {"over the AutoPlay button", sim::MouseButton::Left, true, false, false},
      {"secondary button", sim::MouseButton::Right, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::AppRig r;
    r.settings.PlaySpeed = 1;
    ASSERT_TRUE(r.Locate());
    r.loop.OnAutoPlay();
    r.view.RunFor(2000);
    const Point at = c.on_autoplay_button ? r.AutoPlayButtonCentre() : Point{1150, 850};
    r.desktop.UserPressButton(c.button, at);
    const uint64_t pressed = r.view.Now();
    // The moment from which three still seconds are counted. A move at 2 s resets it, so that case
    // may stop no sooner than 5 s after the press.
    uint64_t restart = pressed;
    if (c.move_at_2s) {
      r.view.RunFor(2000);
      r.desktop.UserMoveMouse({at.x + 20, at.y});
      restart = r.view.Now();
    }
    ASSERT_TRUE(r.view.RunUntil([&] { return r.view.Now() - restart >= 2900; }, 10'000, 1));
    EXPECT_TRUE(r.loop.AutoPlayActive()) << "stopped too early";
    // The cases that must not stop run into this time limit, so the result is judged by the next
    // line and not here.
    r.view.RunUntil([&] { return !r.loop.AutoPlayActive(); }, 6000, 1);
    EXPECT_EQ(!r.loop.AutoPlayActive(), c.stops);
    if (c.stops) {
      // The first play tick at least 3 s after the measure restarted, which is at most one unit late.
      EXPECT_GE(r.view.Now() - restart, 3000u);
      // With a unit of 301 ms the latest accepted stop is 3602 ms after the restart.
      EXPECT_LE(r.view.Now() - restart, 3000u + 2 * 301u);
    }
    r.desktop.UserReleaseButton(c.button);
  }
}

}  // namespace
}  // namespace corvo
