// The control loop's timers and commands on the simulated desktop in virtual
// time: watch texts, the foreground keeper, the clock, the commands' timers.
#include <gtest/gtest.h>

#include "app/app_rig.h"

namespace corvo {
namespace {

// Unlike the auto-play fixture, this one does not start the session by itself, so a test can
// change settings, content or windows before Start.
struct ControlLoopFixture : ::testing::Test {
  testing::AppRig rig;
  testing::RecordingView& view = rig.view;
  ControlLoop& loop = rig.loop;

  void StartAndLocate() {
    rig.Start();
    ASSERT_TRUE(view.RunUntil([&] { return view.status[kActivitySlot] == "Monitoring game..."; }, 10'000));
  }
};

TEST_F(ControlLoopFixture, WatchTickTextsFollowTheGame) {
  rig.Start();
  EXPECT_EQ(view.status[kGamesSlot], "Games: 0");
  EXPECT_EQ(view.status[kHiScoreSlot], "HiScore: 0");
  EXPECT_EQ(view.status[kTokensSlot], "Tokens: 0");
  EXPECT_EQ(view.Period(TIMER_WATCH), 500u);
  EXPECT_EQ(view.Period(TIMER_CLOCK_ENABLE), 60'000u);
  view.RunFor(5000);
  EXPECT_EQ(view.status[kActivitySlot], "Monitoring game...");
  EXPECT_TRUE(view.Armed(TIMER_WATCH));
  // Watch ticks 500 ms apart.
  const std::vector<uint64_t> ticks = view.FireTimes(TIMER_WATCH);
  // Five seconds hold ten periods of 500 ms; nine ticks are enough here.
  ASSERT_GE(ticks.size(), 9u);
  // Exact equality means that no tick was dispatched late, since a late dispatch would lengthen
  // the gap before it.
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 500u);

  rig.desktop.DestroyWindow(rig.game.Window());
  view.RunFor(1000);
  EXPECT_EQ(view.status[kActivitySlot], "Game Not Found");
}

TEST_F(ControlLoopFixture, SearchingTextWhileTheWindowShowsNoGame) {
  // The window stays but its page has no content, so there is a window to search and no game to
  // find in it.
  rig.desktop.SetContent(rig.game.Page(), nullptr);
  rig.Start();
  // A new window in front: its zoom is reset once it has been there for three seconds.
  view.RunFor(2000);
  ASSERT_TRUE(rig.screen.HasWindow());
  ASSERT_FALSE(rig.screen.IsLocated());
  EXPECT_EQ(view.status[kActivitySlot], "searching for game area");
  view.RunFor(2000);
  ASSERT_FALSE(rig.screen.IsLocated());
  // The two texts differ only in their first letter: lower case at 2 s, before the three seconds
  // are over, and upper case at 4 s.
  EXPECT_EQ(view.status[kActivitySlot], "Searching for game area");
}

TEST_F(ControlLoopFixture, AlwaysHintRefreshesTheHintOnEveryWatchTick) {
  for (bool always_hint : {true, false}) {
    SCOPED_TRACE(always_hint);
    testing::AppRig r;
    r.settings.AlwaysHint = always_hint;
    r.Start();
    r.view.RunFor(3000);
    EXPECT_FALSE(r.view.game_states.empty());
    if (always_hint) {
      // Equal counts mean that a move was shown for every game state read.
      EXPECT_EQ(r.view.shown_moves.size(), r.view.game_states.size());
      ASSERT_FALSE(r.view.shown_moves.empty());
      EXPECT_EQ(r.view.shown_moves.back(), MoveList{0}) << "the start screen's play button";
    } else {
      EXPECT_TRUE(r.view.shown_moves.empty());
    }
  }
}

TEST_F(ControlLoopFixture, BugReportFormFreezesTheWatch) {
  StartAndLocate();
  rig.desktop.AddWindow(testing::AppRig::Window("Send Bug Report", "libBRDlg", {300, 300, 600, 500}));
  // The log takes every SetStatusText call, even one that repeats the text, so an unchanged size
  // means that nothing was written at all.
  const size_t texts = view.status_log.size();
  const size_t states = view.game_states.size();
  // Without the form this would bring up "Game Not Found" within a second, which makes the frozen
  // log a real test.
  rig.desktop.DestroyWindow(rig.game.Window());
  view.RunFor(3000);
  EXPECT_EQ(view.status_log.size(), texts);
  EXPECT_EQ(view.game_states.size(), states);
  EXPECT_TRUE(view.Armed(TIMER_WATCH));
}

TEST_F(ControlLoopFixture, AutoPlayTogglesItsTimersFaceAndPointer) {
  StartAndLocate();
  rig.settings.PlayTime = 3;
  const Point before = rig.desktop.CursorPos();
  loop.OnAutoPlay();
  EXPECT_TRUE(loop.AutoPlayActive());
  // Starting auto-play moves the pointer up by 25 pixels.
  EXPECT_EQ(rig.desktop.CursorPos(), (Point{before.x, before.y - 25}));
  EXPECT_TRUE(view.stop_face);
  EXPECT_EQ(view.Period(TIMER_PLAY), 500u);
  // PlayTime 3 is eight hours: 8 * 3,600,000 ms.
  EXPECT_EQ(view.Period(TIMER_PLAY_TIME), 28'800'000u);
  EXPECT_EQ(view.Period(TIMER_CLOCK), 1000u);
  EXPECT_EQ(view.Period(TIMER_FOREGROUND), 500u);

  loop.OnAutoPlay();
  EXPECT_FALSE(loop.AutoPlayActive());
  EXPECT_FALSE(view.stop_face);
  for (uint32_t id : {TIMER_PLAY, TIMER_PLAY_TIME, TIMER_CLOCK, TIMER_FOREGROUND}) EXPECT_FALSE(view.Armed(id)) << id;
  EXPECT_TRUE(view.Armed(TIMER_WATCH));
  // A killed timer must add no firings in the next three seconds, long enough for several play
  // ticks.
  const size_t plays = view.FireTimes(TIMER_PLAY).size();
  view.RunFor(3000);
  EXPECT_EQ(view.FireTimes(TIMER_PLAY).size(), plays);
}

TEST_F(ControlLoopFixture, AutoPlayDoesNotStartWithoutTheGameArea) {
  rig.desktop.DestroyWindow(rig.game.Window());
  loop.OnAutoPlay();
  loop.OnPlayHint();
  EXPECT_FALSE(loop.AutoPlayActive());
  EXPECT_FALSE(loop.SinglePlay());
  // Every call of SetAutoPlayFace is logged, even without a change, so an empty list means the
  // button was not touched.
  EXPECT_TRUE(view.faces.empty());
  for (uint32_t id : {TIMER_PLAY, TIMER_PLAY_TIME, TIMER_CLOCK, TIMER_FOREGROUND}) EXPECT_FALSE(view.Armed(id)) << id;
}

TEST_F(ControlLoopFixture, PlayTimeChoosesTheLimitTimer) {
  const struct {
    // In hours the limits are 1, 2, 4, 8, 16 and 24; choice 6 has none and must kill the timer.
    int play_time;
    uint32_t period;  // 0: not armed
  } cases[] = {{0, 3'600'000}, {1, 7'200'000}, {2, 14'400'000}, {3, 28'800'000},
               {4, 57'600'000}, {5, 86'400'000}, {6, 0}};
  for (const auto& c : cases) {
    rig.settings.PlayTime = c.play_time;
    // Arming an odd period first tells three outcomes apart: a new period, 0 for a killed timer,
    // and 1234 for one left alone.
    view.SetTimer(TIMER_PLAY_TIME, 1234);
    loop.ArmPlayTimeTimer();
    EXPECT_EQ(view.Period(TIMER_PLAY_TIME), c.period) << c.play_time;
  }
  for (int odd : {7, -1, 1000}) {
    rig.settings.PlayTime = odd;
    view.SetTimer(TIMER_PLAY_TIME, 1234);
    loop.ArmPlayTimeTimer();
    EXPECT_EQ(view.Period(TIMER_PLAY_TIME), 1234u) << "left as it was for " << odd;
  }
}

TEST_F(ControlLoopFixture, APlayTimeLimitForcesPlayAgainUntilTheTimeIsUp) {
  StartAndLocate();
  rig.settings.PlayTime = 2;
  rig.settings.AlwaysPlayAgain = false;
  loop.OnAutoPlay();
  // The limit writes to the user's setting itself, and the time-up event below sets it to false so
  // that the running game is the last.
  EXPECT_TRUE(rig.settings.AlwaysPlayAgain);
  loop.OnTimer(TIMER_PLAY_TIME);
  EXPECT_FALSE(rig.settings.AlwaysPlayAgain);
  EXPECT_FALSE(view.Armed(TIMER_PLAY_TIME));

  // "Never Stop" leaves the setting as the user chose it.
  testing::AppRig r;
  r.settings.PlayTime = 6;
  r.settings.AlwaysPlayAgain = false;
  ASSERT_TRUE(r.Locate());
  r.loop.OnAutoPlay();
  EXPECT_FALSE(r.settings.AlwaysPlayAgain);
}

TEST_F(ControlLoopFixture, ClockStaysEmptyForTheFirstMinuteThenCountsAndFreezes) {
  StartAndLocate();
  loop.OnAutoPlay();
  view.RunFor(5000);
  EXPECT_EQ(view.status[kClockSlot], "");
  loop.OnAutoPlay();
  // With the 5 s above this makes 61 s since the session was located, past the 60,000 ms of the
  // enabling timer that Start armed. Auto-play is off meanwhile, so the next start counts from
  // zero.
  view.RunFor(56'000);
  ASSERT_TRUE(loop.ClockEnabled);
  EXPECT_FALSE(view.Armed(TIMER_CLOCK_ENABLE)) << "one-shot";

  loop.OnAutoPlay();
  view.RunFor(1000);
  EXPECT_EQ(view.status[kClockSlot], "00:00:01");
  view.RunFor(6000);
  // Clicks without pumping delay a tick now and then, never by a whole second.
  const int64_t elapsed = testing::AppRig::kStartSeconds + int64_t(view.Now() / 1000) - loop.AutoPlayStartTime;
  // One second and then six more have run, so at least 7 whole seconds have passed. For 7 the
  // clock may show the text for 7 or for 6.
  ASSERT_GE(elapsed, 7);
  const std::string shown = view.status[kClockSlot];
  EXPECT_TRUE(shown == ClockText(elapsed) || shown == ClockText(elapsed - 1)) << shown << " after " << elapsed;
  // Stopping kills the clock timer, and the last text must stay as it is.
  loop.OnAutoPlay();
  view.RunFor(5000);
  EXPECT_EQ(view.status[kClockSlot], shown);
}

TEST_F(ControlLoopFixture, ForegroundKeeperWaitsOutTheGraceAndTheHeldButton) {
  StartAndLocate();
  loop.OnAutoPlay();
  view.RunFor(1000);
  const uint64_t covered = view.Now();
  rig.desktop.Activate(rig.main_window);
  // Steps of 1 ms are needed to measure the return closely. The three second grace ends between
  // two keeper ticks 500 ms apart, which gives the range of 3000 to 3500 ms.
  ASSERT_TRUE(view.RunUntil([&] { return rig.desktop.ForegroundWindow() == rig.game.Window(); }, 10'000, 1));
  const uint64_t back = view.Now() - covered;
  EXPECT_GE(back, 3000u);
  EXPECT_LE(back, 3500u);

  // Held over the AutoPlay button, which no hold stops, the keeper waits.
  rig.desktop.UserPressButton(sim::MouseButton::Left, rig.AutoPlayButtonCentre());
  ASSERT_EQ(rig.desktop.ForegroundWindow(), rig.main_window);
  // Eight seconds is far beyond the grace and one tick, so only the held button can explain why
  // the game has not come back.
  view.RunFor(8000);
  EXPECT_EQ(rig.desktop.ForegroundWindow(), rig.main_window);
  EXPECT_TRUE(loop.AutoPlayActive());
  rig.desktop.UserReleaseButton(sim::MouseButton::Left);
  // From the release there is room for the 3000 ms grace, one 500 ms tick and 100 ms of slack.
  EXPECT_TRUE(view.RunUntil([&] { return rig.desktop.ForegroundWindow() == rig.game.Window(); }, 3600, 1));
}

TEST_F(ControlLoopFixture, TrayHideIsOneShot) {
  view.SetTimer(TIMER_TRAY_HIDE, 100);
  view.RunFor(1000);
  // Left armed, a 100 ms timer would fire about ten times in this second, so a count of one shows
  // that the handler kills it.
  EXPECT_EQ(view.tray_hides, 1);
  EXPECT_FALSE(view.Armed(TIMER_TRAY_HIDE));
  // Unknown ids are ignored: nothing armed, shown or hidden.
  const size_t armings = view.armings.size(), texts = view.status_log.size();
  loop.OnTimer(999);
  EXPECT_EQ(view.armings.size(), armings);
  EXPECT_EQ(view.status_log.size(), texts);
  EXPECT_EQ(view.tray_hides, 1);
}

TEST_F(ControlLoopFixture, TrayHideOnlyWithTheIconInPlace) {
  for (bool accepted : {true, false}) {
    SCOPED_TRACE(accepted);
    testing::AppRig r;
    r.view.tray_icon_accepted = accepted;
    r.view.SetTimer(TIMER_TRAY_HIDE, 100);
    r.view.RunFor(1000);
    EXPECT_EQ(r.view.tray_icon_shows, 1);
    EXPECT_EQ(r.view.tray_hides, accepted ? 1 : 0) << "no icon: the window stays minimised";
    // The timer goes even when the icon is refused, so there is no second attempt.
    EXPECT_FALSE(r.view.Armed(TIMER_TRAY_HIDE));
  }
}

TEST_F(ControlLoopFixture, ShowHintDrawsTheWorkersCellWithinOnePoll) {
  rig.settings.AlwaysHint = false;
  StartAndLocate();
  // This drives the game directly and not through mouse input, so the loop knows nothing of the
  // new screen until a watch tick finds it.
  ASSERT_TRUE(rig.ToCardWithMarks());
  // The watch finds the card screen's anchor.
  ASSERT_TRUE(view.RunUntil([&] { return rig.screen.tracking.ScreenMode == kScreenCard; }, 5000));
  const size_t clicks = rig.desktop.InputLog().size();
  loop.OnShowHint();
  ASSERT_TRUE(view.Armed(TIMER_HINT_RESULT));
  // AlwaysHint is off, so the first move in the list must come from OnShowHint.
  ASSERT_TRUE(view.RunUntil([&] { return !view.shown_moves.empty(); }, 1000, 1));
  EXPECT_EQ(view.shown_moves.back(), MoveList{kMarkCellMove});
  EXPECT_LE(view.Now() - rig.worker_done_at, 20u);
  EXPECT_FALSE(view.Armed(TIMER_HINT_RESULT));
  EXPECT_EQ(rig.desktop.InputLog().size(), clicks) << "a hint never touches the game";
}

TEST_F(ControlLoopFixture, ShowHintWhoseComputationFindsNoCellShowsNothing) {
  rig.settings.AlwaysHint = false;
  StartAndLocate();
  ASSERT_TRUE(rig.ToCardWithMarks());
  ASSERT_TRUE(view.RunUntil([&] { return rig.screen.tracking.ScreenMode == kScreenCard; }, 5000));
  loop.OnShowHint();
  ASSERT_TRUE(view.Armed(TIMER_HINT_RESULT));
  // The worker's copy of the card loses its lit cells before it chooses.
  rig.desktop.After(1, [&] {
    // Only the worker's copy is changed; the game and its picture keep their lit cells. The empty
    // result therefore comes from the computation and not from the screen.
    for (mainType& cell : rig.model.EngineCells) cell.highlighted = false;
  });
  // The poll has to end even when there is no cell to show, or the timer would stay armed.
  ASSERT_TRUE(view.RunUntil([&] { return !view.Armed(TIMER_HINT_RESULT); }, 1000, 1));
  EXPECT_LE(view.Now() - rig.worker_done_at, 20u);
  EXPECT_FALSE(rig.model.MovePoint.IsMove());
  EXPECT_TRUE(view.shown_moves.empty()) << "no mark for a cell nobody chose";
}

TEST_F(ControlLoopFixture, PlayHintMarksTheWorkersCellThenStops) {
  rig.settings.PlaySpeed = 1;
  rig.settings.AlwaysHint = false;
  StartAndLocate();
  ASSERT_TRUE(rig.ToCardWithMarks());
  ASSERT_TRUE(view.RunUntil([&] { return rig.screen.tracking.ScreenMode == kScreenCard; }, 5000));
  const gamesim::SessionTotals before = rig.game.Game().Session().Totals();
  loop.OnPlayHint();
  ASSERT_TRUE(view.RunUntil([&] { return !loop.AutoPlayActive(); }, 5000, 1));
  // The cell was clicked from the play-result timer, within a poll of the worker's end.
  const std::vector<uint64_t> results = view.FireTimes(TIMER_PLAY_RESULT);
  ASSERT_FALSE(results.empty());
  EXPECT_LE(results.back() - rig.worker_done_at, 20u);
  const gamesim::SessionTotals after = rig.game.Game().Session().Totals();
  // Exactly one more mark and no new mistake: the click reached a lit cell, and only once.
  EXPECT_EQ(after.marks, before.marks + 1);
  EXPECT_EQ(after.mistakes, before.mistakes);
  EXPECT_FALSE(loop.SinglePlay());
  EXPECT_TRUE(loop.ReadyForStep);
  EXPECT_FALSE(view.Armed(TIMER_PLAY));
  view.RunFor(3000);
  EXPECT_EQ(rig.game.Game().Session().Totals().marks, after.marks) << "one move only";
}

TEST_F(ControlLoopFixture, HintCommandsWaitForAPendingComputation) {
  StartAndLocate();
  // Stands for a computation still under way. Both hint commands must then return without arming
  // anything.
  loop.ReadyForStep = false;
  loop.OnShowHint();
  loop.OnPlayHint();
  EXPECT_FALSE(loop.AutoPlayActive());
  EXPECT_FALSE(view.Armed(TIMER_HINT_RESULT));
  // AutoPlay still starts, and its play ticks skip the step.
  loop.OnAutoPlay();
  EXPECT_TRUE(loop.AutoPlayActive());
  const size_t states = view.game_states.size();
  view.RunFor(3000);
  // Three seconds cover several play ticks, and none of them may read the game while the step is
  // not ready.
  EXPECT_EQ(view.game_states.size(), states);
  loop.OnAutoPlay();
  // No worker ran that could set this back, so the test does it by hand.
  loop.ReadyForStep = true;
  // Virtual time is not run between here and the checks, so the added entries come from OnShowHint
  // and not from a watch tick.
  const size_t hints = view.shown_moves.size();
  loop.OnShowHint();
  // Read and shown at once: the PLAY button needs no computation.
  EXPECT_EQ(view.game_states.size(), states + 1);
  ASSERT_EQ(view.shown_moves.size(), hints + 1);
  EXPECT_EQ(view.shown_moves.back(), MoveList{kPlayButton});
}

TEST_F(ControlLoopFixture, PlayHintPlaysOneMoveWithoutMovingThePointer) {
  StartAndLocate();
  const Point pointer = rig.desktop.CursorPos();
  const int32_t presses = rig.game.Game().Session().clicks;
  loop.OnPlayHint();
  EXPECT_TRUE(loop.AutoPlayActive());
  EXPECT_TRUE(loop.SinglePlay());
  EXPECT_EQ(rig.desktop.CursorPos(), pointer);
  ASSERT_TRUE(view.RunUntil([&] { return !loop.AutoPlayActive(); }, 5000));
  EXPECT_EQ(rig.game.Game().Session().clicks, presses + 1);
  EXPECT_FALSE(loop.SinglePlay());
  // One switch to STOP and one back, with no further calls in between.
  EXPECT_EQ(view.faces, (std::vector<bool>{true, false}));
}

TEST_F(ControlLoopFixture, PlayHintGivesUpAfterThreeSecondsWithNothingToPlay) {
  rig.settings.PlaySpeed = 1;
  rig.settings.AlwaysHint = false;
  StartAndLocate();
  ASSERT_TRUE(rig.ToCardWithMarks());
  // The watch finds the card screen's anchor.
  ASSERT_TRUE(view.RunUntil([&] { return rig.screen.tracking.ScreenMode == kScreenCard; }, 5000));
  // No worker can start: the engine offers nothing for the marks pending.
  rig.refuse_workers = true;
  // Marks are pending but cannot be computed, so the press count must stay at this value.
  const int32_t presses = rig.game.Game().Session().clicks;
  const uint64_t pressed = view.Now();
  loop.OnPlayHint();
  ASSERT_TRUE(loop.AutoPlayActive());
  ASSERT_TRUE(view.RunUntil([&] { return !loop.AutoPlayActive(); }, 10'000, 1));
  EXPECT_GE(view.Now() - pressed, 3000u);
  // The three seconds are checked on play ticks, so the bound adds the 500 ms first delay and one
  // 301 ms unit, 3801 ms in all.
  EXPECT_LE(view.Now() - pressed, 3000u + 500u + 301u);
  EXPECT_EQ(rig.game.Game().Session().clicks, presses);
  EXPECT_FALSE(view.stop_face);
}

}  // namespace
}  // namespace corvo
