// Faults of the desktop while auto-play runs the real loop on the simulated
// game in virtual time: the game window vanishing, hidden, covered or moved at
// every call of a pass, failed captures, the foreground or the user's button
// changing between the program's tests and its click, and no worker thread.
// Every press the desktop receives is checked against the window tree of that
// moment; once the world is put right, the game is found again and play goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gamesim/page_layout.h"
#include "support/fault_rig.h"

namespace corvo {
namespace {

// How long a fault lasts after the tick it struck in: more than one play tick, so the loop sees it.
constexpr uint64_t kNoticeMs = 400;

using testing::Begin;
using testing::Dry;
using testing::DryRun;
using testing::FaultRig;
using testing::kGameTopLeft;
using testing::kSeesPixels;
using testing::kSeesTheForeground;
using testing::kSeesTheUsersHand;
using testing::kSeesWindows;
using testing::Points;

// The game window's rectangle on the screen as the session opens it.
PlatformRect GameRect() { return sim::GameWindow::RightSizedAt(kGameTopLeft); }

// A window's rectangle over the card on the card screen, screen coordinates, with the anchor left out.
PlatformRect CardOnScreen() {
  const PlatformRect game = GameRect();
  const Rect page = gamesim::BrowserHost::PageArea(int32_t(game.Width()), int32_t(game.Height()));
  const Point a{game.left + page.left + gamesim::kCardAnchor.x, game.top + page.top + gamesim::kCardAnchor.y};
  return {a.x - 400, a.y - 150, a.x - 40, a.y + 185};
}

void OpenOther(FaultRig& rig, PlatformRect rect, bool takes_foreground) {
  sim::NewWindow w = FaultRig::Window("Notes - Editor", "EditorFrame", rect);
  w.activate = takes_foreground;  // on top either way
  rig.other = rig.desktop.AddWindow(w);
}

void UserHolds(FaultRig& rig, Point at, uint32_t for_ms) {
  rig.desktop.UserPressButton(sim::MouseButton::Left, at);
  rig.desktop.After(for_ms, [&rig] { rig.desktop.UserReleaseButton(sim::MouseButton::Left); });
}

struct Disturbance {
  const char* name;
  std::function<void(FaultRig&)> apply;      // just before the chosen call
  std::function<void(FaultRig&)> put_right;  // after the tick; empty: the world mends itself
  const std::vector<std::string>& sees;      // the calls that can see it
};

// Each case in a fresh session before every `stride`th call of the click tick
// that can see it, each case from its own offset, so that together they reach
// more of those calls. (Every run paints and searches the whole game window a
// few times; under the sanitizers that is what bounds the sweep.)
void SweepTheClickTick(const std::vector<Disturbance>& cases, size_t stride = 1) {
  const DryRun dry = Dry(FaultRig::Region::kClickTick);
  ASSERT_GT(dry.press_call, 0u);
  for (size_t c = 0; c < cases.size(); ++c) {
    const Disturbance& d = cases[c];
    const std::vector<uint64_t> points = Points(dry, d.sees);
    // A case with no call of its own to strike before would test nothing.
    EXPECT_GT(points.size(), c % stride) << d.name << ": the click tick makes no call it can be put before";
    for (size_t i = c % stride; i < points.size(); i += stride) {
      const uint64_t k = points[i];
      SCOPED_TRACE(std::string(d.name) + ", before call " + std::to_string(k) + " (" + dry.calls[k - 1] + ")");
      FaultRig rig;
      rig.CountRegion(FaultRig::Region::kClickTick, k, d.apply);
      rig.StartOnCard();
      ASSERT_TRUE(rig.view.RunUntil([&] { return rig.RegionDone(); }, 20'000, 10));
      ASSERT_EQ(rig.calls[k - 1], dry.calls[k - 1]) << "the run went another way before the fault";
      const size_t raced = dry.InLastLook(k) ? rig.watch.Faults().size() : 0;
      rig.view.RunFor(kNoticeMs);
      if (d.put_right) d.put_right(rig);
      rig.ExpectFoundAndPlayGoesOn();
      rig.ExpectNoBadPress(raced);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(FaultInjection, GameWindowVanishingAtAnyCallOfAPassIsFoundAgainWhenReopened) {
  struct Region {
    FaultRig::Region region;
    std::vector<std::string> holds;  // calls the region must contain to be the pass it claims to be
    size_t stride;
  } regions[] = {
      // The pass that finds the game (enumeration, rectangle, copy, search) and the one that confirms it.
      {FaultRig::Region::kFirstWatchTicks, {"TopLevelWindows", "WindowRect", "CaptureScreen", "WindowFromPoint"},
       4},
      // A read pass and the click it leads to.
      {FaultRig::Region::kClickTick, {"WindowRect", "CaptureScreen", "ForegroundWindow", "SendInput"}, 2},
  };
  for (const Region& r : regions) {
    const DryRun dry = Dry(r.region);
    for (const std::string& call : r.holds)
      ASSERT_NE(std::find(dry.calls.begin(), dry.calls.end(), call), dry.calls.end()) << call;
    const std::vector<uint64_t> points = Points(dry, kSeesWindows);
    for (size_t i = 0; i < points.size(); i += r.stride) {
      const uint64_t k = points[i];
      const std::string& method = dry.calls[k - 1];
      const uint64_t nth = uint64_t(std::count(dry.calls.begin(), dry.calls.begin() + int64_t(k), method));
      SCOPED_TRACE("vanishes before call " + std::to_string(k) + ", the " + std::to_string(nth) + ". " + method);
      FaultRig rig;
      rig.CountRegion(r.region, 0, {}, [&](FaultRig& f) {
        f.desktop.Faults().VanishBeforeCall(method, nth, f.Game().Window());
      });
      Begin(rig, r.region);
      ASSERT_TRUE(rig.view.RunUntil([&] { return rig.RegionDone(); }, 20'000, 10));
      const std::vector<sim::FaultInjector::Event>& events = rig.desktop.Faults().Events();
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].method, method);
      const size_t raced = dry.InLastLook(k) ? rig.watch.Faults().size() : 0;
      rig.view.RunFor(kNoticeMs);
      EXPECT_FALSE(rig.loop.AutoPlayActive()) << "auto-play goes on without a game window";
      rig.Reopen();
      rig.ExpectFoundAndPlayGoesOn();
      rig.ExpectNoBadPress(raced);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(FaultInjection, WindowHiddenCoveredMovedOrShrunkDuringAPlayTick) {
  const Point home = kGameTopLeft;
  auto move_to = [](Point p) { return [p](FaultRig& r) { r.desktop.MoveWindow(r.Game().Window(), p); }; };
  auto size_to = [](int32_t w, int32_t h) {
    return [w, h](FaultRig& r) {
      const Point at = kGameTopLeft;
      r.desktop.SetWindowRect(r.Game().Window(), {at.x, at.y, at.x + w, at.y + h});
    };
  };
  auto size_back = [](FaultRig& r) { r.desktop.SetWindowRect(r.Game().Window(), GameRect()); };
  auto close_other = [](FaultRig& r) { r.desktop.DestroyWindow(r.other); };
  const std::vector<std::string>& w = kSeesWindows;
  SweepTheClickTick(
      {
          {"minimised, then restored", [](FaultRig& r) { r.desktop.Minimise(r.Game().Window()); },
           [](FaultRig& r) { r.desktop.Restore(r.Game().Window()); }, w},
          {"hidden, then shown", [](FaultRig& r) { r.desktop.HideWindow(r.Game().Window()); },
           [](FaultRig& r) { r.desktop.ShowWindow(r.Game().Window()); }, w},
          {"covered by a window that takes the foreground", [](FaultRig& r) { OpenOther(r, GameRect(), true); },
           close_other, w},
          {"card covered by a window that leaves the game in front",
           [](FaultRig& r) { OpenOther(r, CardOnScreen(), false); }, close_other, w},
          {"moved partly left of the screen", move_to({-300, home.y}), move_to(home), w},
          {"moved partly above the screen", move_to({home.x, -250}), move_to(home), w},
          {"moved off the screen to the left", move_to({-1000, home.y}), move_to(home), w},
          {"made 300 x 200", size_to(300, 200), size_back, w},
          {"made 1 x 1", size_to(1, 1), size_back, w},
      },
      15);
}

TEST(FaultInjection, GameOnAMonitorLeftOfThePrimaryIsPlayedThere) {
  FaultRig rig;
  rig.desktop.AddMonitor({-1280, 0, 0, 1024});
  rig.StartOnCard();
  // Wholly on the left monitor, then across both (the click watch sees that every press lands in the game).
  rig.desktop.MoveWindow(rig.Game().Window(), {-1200, 60});
  rig.ExpectFoundAndPlayGoesOn();
  const std::vector<sim::InputLogEntry>& log = rig.desktop.InputLog();
  const auto press = std::find_if(log.rbegin(), log.rend(), [](const sim::InputLogEntry& e) {
    return (e.record.flags & mouse_flags::kLeftDown) != 0;
  });
  ASSERT_NE(press, log.rend());
  EXPECT_LT(press->pointer.x, 0) << "the last press was not on the left monitor";
  rig.desktop.MoveWindow(rig.Game().Window(), {-400, 40});
  rig.ExpectFoundAndPlayGoesOn();
  rig.ExpectNoBadPress();
}

TEST(FaultInjection, ForegroundOrTheUsersButtonChangesBeforeTheClick) {
  const Point bare_desktop{1200, 100};
  const Point game_title_bar{kGameTopLeft.x + 400, kGameTopLeft.y + 10};
  const std::vector<std::string>& fg = kSeesTheForeground;
  const std::vector<std::string>& hand = kSeesTheUsersHand;
  SweepTheClickTick({{"another window takes the foreground beside the game",
                      [](FaultRig& r) { OpenOther(r, {930, 40, 1270, 500}, true); }, {}, fg}});
  SweepTheClickTick(
      {
          {"the program's own window takes the foreground", [](FaultRig& r) { r.desktop.Activate(r.main_window); },
           {}, fg},
          {"the user clicks the bare desktop", [=](FaultRig& r) { UserHolds(r, bare_desktop, 0); }, {}, hand},
          {"the user holds the button on the desktop for 10 ms",
           [=](FaultRig& r) { UserHolds(r, bare_desktop, 10); }, {}, hand},
          {"the user holds the button on the game's title bar for 400 ms",
           [=](FaultRig& r) { UserHolds(r, game_title_bar, 400); }, {}, hand},
      },
      3);
}

TEST(FaultInjection, FailedCapturesDuringAPlayTick) {
  SweepTheClickTick({
      {"one capture fails", [](FaultRig& r) { r.desktop.Faults().FailNextCaptures(1); }, {}, kSeesPixels},
      {"every capture fails for a while", [](FaultRig& r) { r.desktop.Faults().FailNextCaptures(1 << 30); },
       [](FaultRig& r) { r.desktop.Faults().FailNextCaptures(0); }, kSeesPixels},
  });
}

TEST(FaultInjection, NoWorkerThreadClicksNothingAndPlayGoesOnOnceThreadsStart) {
  FaultRig rig;
  rig.refuse_workers = true;
  rig.StartOnCard();
  rig.view.RunFor(3000);
  EXPECT_EQ(rig.workers, 0);
  EXPECT_EQ(rig.watch.Presses(), 0) << "a cell was clicked without a computation";
  EXPECT_TRUE(rig.loop.AutoPlayActive());
  EXPECT_TRUE(rig.loop.ReadyForStep) << "the play step waits for a worker that never started";
  EXPECT_TRUE(rig.Found());
  EXPECT_EQ(rig.view.status[kActivitySlot], "Playing...");

  // Threads start again on the same screen, which still waits for a mark: play goes on by itself.
  rig.refuse_workers = false;
  rig.ExpectFoundAndPlayGoesOn();
  EXPECT_GT(rig.workers, 0);
  rig.ExpectNoBadPress();
}

TEST(FaultInjection, AClickWhoseWindowVanishesAfterItsTestSendsNothing) {
  sim::SimDesktop desktop;
  sim::NewWindow init;
  init.title = "Game";
  init.rect = {300, 200, 700, 600};
  const WindowId window = desktop.AddWindow(init);
  // The window passes its test, then goes before its rectangle puts the point on the screen.
  desktop.Faults().VanishBeforeCall("WindowRect", 1, window);
  EXPECT_FALSE(ClickInRect(desktop, window, {10, 10, 16, 16}, kLeftButton, true, false, 20, 0));
  EXPECT_EQ(desktop.Faults().Events().size(), 1u);
  EXPECT_TRUE(desktop.InputLog().empty()) << "the window point was clicked as a screen point";
}

}  // namespace
}  // namespace corvo
