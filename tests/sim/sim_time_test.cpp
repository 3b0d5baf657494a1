/*
 * Checks the virtual clock of the simulated desktop: time moves when something sleeps, scheduled
 * events run at their own tick on the way, and the 32-bit tick count may wrap to zero in between.
 * The last test runs the program's own wait on that clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input.h"
#include "sim/sim_desktop.h"

namespace corvo::sim {
namespace {

using corvo::WaitPumping;  // the program's own wait, on the simulated desktop

TEST(SimTime, SleepAdvancesTheTickCountThroughItsWrapAround) {
  SimDesktop d(SimDesktop::Options{1280, 1024, 0xFFFFFFF0u});
  EXPECT_EQ(d.TickCount(), 0xFFFFFFF0u);
  // 0xFFFFFFF0 + 0x20 wraps to 0x10, while the elapsed time goes on counting from the start.
  d.Sleep(0x20);
  EXPECT_EQ(d.TickCount(), 0x10u);
  EXPECT_EQ(d.Clock().ElapsedMs(), 0x20u);
  d.PumpMessages();
  EXPECT_EQ(d.TickCount(), 0x10u);  // pumping takes no time
}

TEST(SimTime, ScheduledEventsRunAtTheirOwnTimeDuringASleep) {
  SimDesktop d(SimDesktop::Options{1280, 1024, 0xFFFFFF00u});
  NewWindow init;
  init.rect = {0, 0, 500, 500};
  const WindowId w = d.AddWindow(init);
  std::vector<std::pair<std::string, uint32_t>> ran;
  auto note = [&](std::string what) { ran.push_back({std::move(what), d.TickCount()}); };

  // A smaller number than the starting tick still means later: 0x10 is 0x110 ms after 0xFFFFFF00.
  d.At(0x10, [&] { note("hide"); d.HideWindow(w); });  // past the wrap-around
  // The chained event is due at the same tick but is queued behind the second one, so it runs
  // after it.
  d.At(0xFFFFFF80u, [&] { note("first"); d.After(0, [&] { note("chained"); }); });
  d.At(0xFFFFFF80u, [&] { note("second"); });
  d.After(0, [&] { note("now"); });

  d.PumpMessages();
  EXPECT_EQ(ran, (std::vector<std::pair<std::string, uint32_t>>{{"now", 0xFFFFFF00u}}));
  // Stops at tick 0x0F, one millisecond before the window is hidden.
  d.Sleep(0x10F);
  EXPECT_TRUE(d.IsVisible(w));
  d.Sleep(1);
  EXPECT_FALSE(d.IsVisible(w));
  EXPECT_EQ(ran, (std::vector<std::pair<std::string, uint32_t>>{
                     {"now", 0xFFFFFF00u}, {"first", 0xFFFFFF80u}, {"second", 0xFFFFFF80u},
                     {"chained", 0xFFFFFF80u}, {"hide", 0x10u}}));
  EXPECT_EQ(d.Clock().PendingEvents(), 0u);
}

TEST(SimTime, WaitPumpingRunsThePumpHookEveryMillisecond) {
  SimDesktop d(SimDesktop::Options{1280, 1024, 0xFFFFFF00u});
  int pumped = 0;
  d.SetPumpHook([&] { ++pumped; });
  WaitPumping(d, 300);
  EXPECT_EQ(pumped, 300);
  EXPECT_EQ(d.TickCount(), 0xFFFFFF00u + 300u);

  // A hook that waits itself (a timer handler inside a wait) moves time on
  // for the outer wait too, never back.
  int depth = 0;
  // Just the first call sleeps. Its 50 ms and one step of the outer wait make 51, which is already
  // past the 20 asked for, so the wait ends there.
  d.SetPumpHook([&] {
    if (depth++ == 0) d.Sleep(50);
  });
  const uint32_t before = d.TickCount();
  WaitPumping(d, 20);
  EXPECT_EQ(d.TickCount() - before, 51u);
  WaitPumping(d, 0);
  EXPECT_EQ(d.TickCount() - before, 51u);
}

}  // namespace
}  // namespace corvo::sim
