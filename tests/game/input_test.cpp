/*
 * Checks clicks, pointer moves, coordinate conversion, button state and timed waits against a fake
 * desktop that records the input sent to it. Tests set up the screen size, cursor or swapped
 * buttons on the fixture's desktop, call the function under test, then look at the recorded input,
 * the result or the tick count. A window point first gains the window's origin, 100 and 50 here,
 * and is then scaled so that the screen's last pixel becomes 65535. Loops clear the record before
 * each call because the checks index it from the start.
 */
#include "game/input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/fake_desktop.h"

namespace corvo {
namespace {

using testing::FakeDesktop;

struct InputFixture : ::testing::Test {
  FakeDesktop desktop;
  WindowId game = desktop.AddWindow({{100, 50, 900, 650}, "Spinmark", "Chrome_WidgetWin_1"});
  // The fixed seed makes the random click points and hold times repeat from run to run.
  RandomGenerator random{7};
};

TEST_F(InputFixture, ClickSendsMovePressReleaseAndRestoreThePressCarryingItsPoint) {
  desktop.screen = Image(1920, 1080);
  desktop.cursor = {5, 6};
  ASSERT_TRUE(ClickInRect(desktop, game, {10, 10, 16, 16}, kLeftButton, true, false, 20, 0, random));
  ASSERT_EQ(desktop.inputs.size(), 4u);
  const InputRecord& move = desktop.inputs[0];
  EXPECT_EQ(move.flags, mouse_flags::kMove | mouse_flags::kAbsolute);
  // The press and release repeat the point, so a late pointer update cannot move them.
  const uint32_t at = mouse_flags::kMove | mouse_flags::kAbsolute;
  EXPECT_EQ(desktop.inputs[1], InputRecord::Mouse(mouse_flags::kLeftDown | at, move.dx, move.dy));
  EXPECT_EQ(desktop.inputs[2], InputRecord::Mouse(mouse_flags::kLeftUp | at, move.dx, move.dy));
  EXPECT_EQ(desktop.inputs[3], InputRecord::Mouse(mouse_flags::kMove | mouse_flags::kAbsolute,
                                                  int32_t(65535.0 / 1919 * 5), int32_t(65535.0 / 1079 * 6)));
  // 8 to 15 ms held, then 20 ms before the pointer goes back.
  EXPECT_GE(desktop.ticks, 28u);
  EXPECT_LE(desktop.ticks, 35u);
}

TEST_F(InputFixture, ClickPointStaysInsideAndOffTheFarEdges) {
  desktop.screen = Image(1024, 1024);  // 65535 / 1023 per pixel: exact to recover
  for (int i = 0; i < 400; ++i) {
    desktop.inputs.clear();
    ASSERT_TRUE(ClickInRect(desktop, game, {10, 10, 16, 16}, kLeftButton, false, false, 0, 0, random));
    // A pixel is about 64 units, so rounding undoes the truncation: window x 10 is screen x 110,
    // sent as 7046, which gives 109.99 back and so 110.
    const int32_t x = int32_t(std::lround(desktop.inputs[0].dx * 1023 / 65535.0)) - 100;
    const int32_t y = int32_t(std::lround(desktop.inputs[0].dy * 1023 / 65535.0)) - 50;
    EXPECT_GE(x, 10);
    // The far edge, 16, is excluded, so 15 is the last column a click may use.
    EXPECT_LE(x, 15);
    EXPECT_GE(y, 10);
    EXPECT_LE(y, 15);
  }
}

TEST_F(InputFixture, EmptyRectangleClicksItsCornerInsteadOfDividingByZero) {
  desktop.screen = Image(1024, 1024);
  ASSERT_TRUE(ClickInRect(desktop, game, {0, 10, 0, 10}, kLeftButton, false, false, 0, 0, random));
  EXPECT_EQ(desktop.inputs[0].dx, int32_t(65535.0 / 1023 * 100));
  // Top and bottom are both 10, so the only row is 50 + 10 = 60 on the screen.
  EXPECT_EQ(desktop.inputs[0].dy, int32_t(65535.0 / 1023 * 60));
}

TEST_F(InputFixture, ButtonCodesAndSwappedButtons) {
  struct Case { int button; bool swapped; uint32_t down; uint32_t up; };
  // The button names a role and the flags a physical button, so swapping exchanges left and right
  // but leaves the middle one alone.
  const Case cases[] = {
      {kLeftButton, false, mouse_flags::kLeftDown, mouse_flags::kLeftUp},
      {kLeftButton, true, mouse_flags::kRightDown, mouse_flags::kRightUp},
      {kRightButton, true, mouse_flags::kLeftDown, mouse_flags::kLeftUp},
      {kMiddleButton, true, mouse_flags::kMiddleDown, mouse_flags::kMiddleUp},
      {kRightButton, false, mouse_flags::kRightDown, mouse_flags::kRightUp},
  };
  for (const Case& c : cases) {
    desktop.inputs.clear();
    desktop.swapped = c.swapped;
    ASSERT_TRUE(ClickInRect(desktop, game, {0, 0, 5, 5}, c.button, false, true, 0, 0, random));
    ASSERT_EQ(desktop.inputs.size(), 5u) << "move and two clicks";
    const uint32_t at = mouse_flags::kMove | mouse_flags::kAbsolute;
    EXPECT_EQ(desktop.inputs[1].flags, c.down | at) << c.button << c.swapped;
    EXPECT_EQ(desktop.inputs[2].flags, c.up | at);
    // Index 4 is the release of the second click; with no pointer restore asked for, nothing
    // follows it.
    EXPECT_EQ(desktop.inputs[4].flags, c.up | at);
  }
}

TEST_F(InputFixture, VanishedWindowIsNotClicked) {
  desktop.windows.erase(game);
  EXPECT_FALSE(ClickInRect(desktop, game, {0, 0, 5, 5}, kLeftButton, true, false, 20, 0, random));
  EXPECT_TRUE(desktop.inputs.empty());
}

TEST_F(InputFixture, AbsoluteMoveScaling) {
  desktop.screen = Image(1920, 1080);
  struct Case { Point p; int32_t dx; int32_t dy; };
  // The scale divides by the size less one, so pixel 1919 reaches exactly 65535; 960 gives
  // 32784.57, truncated to 32784.
  const Case cases[] = {{{1919, 1079}, 65535, 65535}, {{0, 0}, 0, 0},
                        {{960, 540}, int32_t(65535.0 / 1919 * 960), int32_t(65535.0 / 1079 * 540)}};
  for (const Case& c : cases) {
    desktop.inputs.clear();
    MovePointerAbsolute(desktop, c.p);
    EXPECT_EQ(desktop.inputs[0].dx, c.dx);
    EXPECT_EQ(desktop.inputs[0].dy, c.dy);
  }
  // On a one-pixel screen the size less one is zero, so the move must give 0 without dividing by
  // it.
  desktop.screen = Image(1, 1);
  MovePointerAbsolute(desktop, {0, 0});
  EXPECT_EQ(desktop.inputs.back().dx, 0);
}

TEST_F(InputFixture, PointInWindowIncludesBothEnds) {
  // The window is 800 x 600.
  EXPECT_TRUE(IsPointInWindow(desktop, game, {800, 600}));
  // Both ends count: 800 is accepted although the last pixel column of an 800 wide window is 799.
  EXPECT_TRUE(IsPointInWindow(desktop, game, {0, 0}));
  EXPECT_FALSE(IsPointInWindow(desktop, game, {801, 0}));
  EXPECT_FALSE(IsPointInWindow(desktop, game, {-1, 0}));
  EXPECT_FALSE(IsPointInWindow(desktop, 9999, {1, 1}));
  Point p{3, 4};
  WindowToScreen(desktop, game, p);
  EXPECT_EQ(p, (Point{103, 54}));
}

TEST_F(InputFixture, UserMouseDownReadsThePhysicalButtonOfTheRole) {
  // The right button is the secondary one until the buttons are swapped, then it is the primary
  // one.
  desktop.keys_down = {vk::kRButton};
  EXPECT_FALSE(UserMouseDown(desktop));
  EXPECT_TRUE(UserMouseDown(desktop, true));
  desktop.swapped = true;
  EXPECT_TRUE(UserMouseDown(desktop));
  EXPECT_FALSE(UserMouseDown(desktop, true));
}

TEST_F(InputFixture, WaitPumpingSurvivesTheTickWrap) {
  // This is 16 ticks before the wrap, so a 40 ms wait ends at tick 24. Comparing the clock with
  // that end would stop at once; the elapsed difference has to be used.
  desktop.ticks = 0xFFFFFFF0u;
  WaitPumping(desktop, 40);
  EXPECT_EQ(desktop.ticks, 0xFFFFFFF0u + 40u);
  const uint32_t before = desktop.ticks;
  WaitPumping(desktop, 0);
  EXPECT_EQ(desktop.ticks, before);
  EXPECT_FLOAT_EQ(PointDistance(0, 0, 3, 4), 5.0f);
}

}  // namespace
}  // namespace corvo
