/*
 * Checks the faults a test can plan on the simulated desktop: failing captures, a window that
 * disappears, a hook before each call and a refused foreground change. Each test builds a fresh
 * World, arms a fault through Faults(), makes ordinary desktop calls and then compares their
 * results, and mostly the recorded events, with what was planned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim_desktop.h"
#include "vision/image.h"

namespace corvo::sim {
namespace {

using Kind = FaultInjector::Kind;

// Two separate top-level windows of one colour. `other` is added last and so starts in front. The
// clock starts at 1000, which is the tick the expected events carry.
struct World {
  World() {
    NewWindow s;
    s.rect = {100, 100, 300, 300};
    s.fill = Rgb(9, 9, 9);
    game = d.AddWindow(s);
    s.rect = {500, 500, 600, 600};
    other = d.AddWindow(s);
  }
  SimDesktop d{SimDesktop::Options{640, 640, 1000}};
  WindowId game, other;
};

TEST(SimFaults, TheNextCapturesFailWithImagesOfTheRequestedSize) {
  World w;
  w.d.Faults().FailNextCaptures(2);
  Image shot;
  for (int i = 0; i < 2; ++i) {
    // Both corners count, so 150..159 by 150..154 is 10 x 5. A failed capture still hands back an
    // image of that size, in black.
    EXPECT_FALSE(w.d.CaptureScreen({150, 150, 159, 154}, shot));
    ASSERT_EQ(shot.Width(), 10);
    ASSERT_EQ(shot.Height(), 5);
    EXPECT_EQ(shot.GetPixel(0, 0), Rgb(0, 0, 0));
    // Moves the clock so that the two events can be told apart: 1000 and 1007.
    w.d.Sleep(7);
  }
  EXPECT_TRUE(w.d.CaptureScreen({150, 150, 159, 154}, shot));
  EXPECT_EQ(shot.GetPixel(0, 0), Rgb(9, 9, 9));
  EXPECT_EQ(w.d.Faults().Events(), (std::vector<FaultInjector::Event>{
                                       {Kind::CaptureFailed, 1000, "CaptureScreen", 0},
                                       {Kind::CaptureFailed, 1007, "CaptureScreen", 0}}));
}

TEST(SimFaults, AWindowVanishesBeforeTheChosenCall) {
  World w;
  NewWindow init;
  init.rect = {110, 110, 120, 120};
  init.parent = w.game;
  const WindowId child = w.d.AddWindow(init);
  // Counts calls of this one method: the first WindowRect succeeds, and the window goes just
  // before the second runs, so that call already fails. The IsWindow call between them does not
  // count.
  w.d.Faults().VanishBeforeCall("WindowRect", 2, w.game);
  PlatformRect r;
  EXPECT_TRUE(w.d.WindowRect(w.game, r));
  EXPECT_TRUE(w.d.IsWindow(w.game));
  EXPECT_FALSE(w.d.WindowRect(w.game, r));
  EXPECT_FALSE(w.d.IsWindow(w.game));
  // A child goes with its parent.
  EXPECT_FALSE(w.d.IsWindow(child));
  EXPECT_EQ(w.d.TopLevelWindows(), std::vector<WindowId>{w.other});
  EXPECT_EQ(w.d.Faults().Events(),
            (std::vector<FaultInjector::Event>{{Kind::WindowVanished, 1000, "WindowRect", w.game}}));
  EXPECT_EQ(w.d.Faults().CallCount("WindowRect"), 2u);
}

TEST(SimFaults, TheHookSeesEveryCallAndCanChangeTheWorldBetweenTwo) {
  World w;
  std::vector<std::string> calls;
  w.d.Faults().SetBeforeCallHook([&](std::string_view method) {
    calls.emplace_back(method);
    // Runs before the capture takes its picture, so the capture uses the rectangle read earlier on
    // a desktop that has changed since. The move made in here adds no entry to `calls`.
    if (method == "CaptureScreen") w.d.MoveWindow(w.game, {0, 0});  // the window moves during a pass
  });
  PlatformRect r;
  w.d.WindowRect(w.game, r);
  Image shot;
  w.d.CaptureScreen(r.Inclusive(), shot);
  EXPECT_EQ(calls, (std::vector<std::string>{"WindowRect", "CaptureScreen"}));
  // The window now covers 0..199 both ways. Shot pixel 0,0 is screen 100,100, inside it; pixel
  // 150,150 is screen 250,250, outside.
  EXPECT_EQ(shot.GetPixel(0, 0), Rgb(9, 9, 9));      // still overlaps the moved window
  EXPECT_NE(shot.GetPixel(150, 150), Rgb(9, 9, 9));  // the old place is bare desktop now
}

TEST(SimFaults, RefusedForegroundChangesNothing) {
  World w;
  // Stays in force until switched off, unlike the capture fault, which counts down.
  w.d.Faults().SetRefuseForeground(true);
  EXPECT_FALSE(w.d.SetForegroundWindow(w.game));
  EXPECT_EQ(w.d.ForegroundWindow(), w.other);
  EXPECT_EQ(w.d.TopLevelWindows().front(), w.other);
  EXPECT_EQ(w.d.Faults().Events(),
            (std::vector<FaultInjector::Event>{{Kind::ForegroundRefused, 1000, "SetForegroundWindow", w.game}}));
  w.d.Faults().SetRefuseForeground(false);
  EXPECT_TRUE(w.d.SetForegroundWindow(w.game));
  EXPECT_EQ(w.d.ForegroundWindow(), w.game);
}

}  // namespace
}  // namespace corvo::sim
