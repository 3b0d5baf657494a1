/*
 * Checks how the simulated desktop handles input: where pointer moves land, which window gets a
 * click or a key, and what the button state and input log show. Input arrives either as
 * InputRecords through SendInput, which are logged, or through the User... calls that stand for a
 * person's hand, which are not. RecordingContent objects sit behind the windows and keep what
 * reached them, so tests compare both the desktop's view and the window's.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sim/sim_desktop.h"
#include "tests/sim/recording_content.h"

namespace corvo::sim {
namespace {

using testing::RecordingContent;
using Click = RecordingContent::Click;
using Key = RecordingContent::Key;

// The record the program sends to put the pointer on a screen pixel.
InputRecord AbsoluteMove(SimDesktop& d, Point p) {
  // Scales so that pixel 0 gives 0 and the last pixel gives 65535; the cast drops the fraction. On
  // a screen 1280 wide, pixel 1 is 65535 / 1279 = 51.24, sent as 51, and the desktop must still
  // turn that into pixel 1.
  return InputRecord::Mouse(mouse_flags::kMove | mouse_flags::kAbsolute,
                            int32_t(65535.0 / (d.ScreenWidth() - 1) * p.x),
                            int32_t(65535.0 / (d.ScreenHeight() - 1) * p.y));
}

// The caller keeps its own shared pointer to the content to read the records later. With no parent
// given the window is top-level and, being newest, lies in front.
WindowId AddWindow(SimDesktop& d, PlatformRect r, std::shared_ptr<WindowContent> content, WindowId parent = kNoWindow) {
  NewWindow s;
  s.rect = r;
  s.parent = parent;
  s.content = std::move(content);
  return d.AddWindow(s);
}

TEST(SimInput, AbsoluteMoveLandsOnEveryPixel) {
  const Point sizes[] = {{1280, 1024}, {1920, 1080}};
  for (const Point size : sizes) {
    SimDesktop d(SimDesktop::Options{size.x, size.y});
    for (int32_t i = 0; i < std::max(size.x, size.y); ++i) {
      // Walks the diagonal and then along the last row, so every column and every row is hit
      // without trying each pair. At 1280 x 1024, y stays at 1023 from i = 1023 on.
      const Point p{std::min(i, size.x - 1), std::min(i, size.y - 1)};
      d.SendInput(AbsoluteMove(d, p));
      ASSERT_EQ(d.CursorPos(), p) << size.x << "x" << size.y;
      ASSERT_EQ(d.InputLog().back().pointer, p);
    }
    // The far corner must come out as exactly 65535; a product a hair below it would be cut to
    // 65534.
    EXPECT_EQ(AbsoluteMove(d, {size.x - 1, size.y - 1}), InputRecord::Mouse(0x8001, 65535, 65535));
  }
}

TEST(SimInput, MonitorsBesideThePrimaryTakeVirtualDeskMovesAndKeepThePointer) {
  SimDesktop d(SimDesktop::Options{1280, 1024});
  d.AddMonitor({-1920, 0, 0, 1080});
  d.AddMonitor({0, -600, 800, 0});
  // The box around all three monitors: 3200 wide and 1680 high, with its origin left of and above
  // the primary's 0,0.
  ASSERT_EQ(d.VirtualScreen(), (PlatformRect{-1920, -600, 1280, 1080}));
  // The platform scales 0..65535 down over the virtual screen; the middle of a pixel lands on it.
  auto virtual_move = [](Point p) {
    // Shifts the point so the box starts at 0, then aims at the pixel's middle. For x = 0, 1920.5
    // * 65536 / 3200 is cut to 39331, which scales back to 1920.46, so pixel 1920 of the box and 0
    // on the desk. Without the half, x = 1 would be cut to 39342, scale back to 1920.996 and land
    // one pixel short.
    return InputRecord::Mouse(mouse_flags::kMove | mouse_flags::kAbsolute | mouse_flags::kVirtualDesk,
                              int32_t((p.x + 1920 + 0.5) * 65536.0 / 3200), int32_t((p.y + 600 + 0.5) * 65536.0 / 1680));
  };
  for (const Point p : {Point{-1920, 0}, Point{-1, 1079}, Point{-960, 540}, Point{0, -600}, Point{799, -1},
                        Point{1279, 1023}, Point{0, 0}}) {
    ASSERT_TRUE(d.OnAMonitor(p)) << p.x << "," << p.y;
    d.SendInput(virtual_move(p));
    EXPECT_EQ(d.CursorPos(), p);
  }
  struct Case { Point at; InputRecord record; Point want; };
  // A target on no monitor is pulled to the nearest monitor point. From 900,10 the move aims at
  // 900,-40: the upper monitor ends at x = 799, so 900,0 is closer.
  const Case cases[] = {
      {{5, 500}, InputRecord::Mouse(mouse_flags::kMove, -100, 0), {-95, 500}},        // across onto the left one
      {{-5, 1070}, InputRecord::Mouse(mouse_flags::kMove, 0, 100), {-5, 1079}},       // the left one is taller
      {{900, 10}, InputRecord::Mouse(mouse_flags::kMove, 0, -50), {900, 0}},          // nothing above there
      {{-1900, 5}, InputRecord::Mouse(mouse_flags::kMove, -50, -50), {-1920, 0}},     // the far corner
      {{10, 10}, virtual_move({-100, -10}), {-100, 0}},                                // a gap: to the nearest edge
  };
  for (const Case& c : cases) {
    // Sets the starting point, so the rows do not depend on one another.
    d.UserMoveMouse(c.at);
    d.SendInput(c.record);
    EXPECT_EQ(d.CursorPos(), c.want) << c.at.x << "," << c.at.y;
  }
  // Inside the virtual screen's box but on no monitor. The next point is one past the primary,
  // whose right edge is exclusive.
  EXPECT_FALSE(d.OnAMonitor({-100, -10}));
  EXPECT_FALSE(d.OnAMonitor({1280, 0}));
}

TEST(SimInput, RelativeAndOutOfRangeMovesClampToTheScreen) {
  SimDesktop d;
  struct Case { InputRecord record; Point want; };
  // One desktop serves all rows, so each starts where the last ended: 30,40 moved by -100,5 gives
  // 0,45. The INT32_MAX row needs the sum to be clamped without overflowing, and absolute values
  // outside 0..65535 end at the screen edge.
  const Case cases[] = {
      {InputRecord::Mouse(mouse_flags::kMove | mouse_flags::kAbsolute, 0, 0), {0, 0}},
      {InputRecord::Mouse(mouse_flags::kMove, 30, 40), {30, 40}},
      {InputRecord::Mouse(mouse_flags::kMove, -100, 5), {0, 45}},
      {InputRecord::Mouse(mouse_flags::kMove, INT32_MAX, INT32_MAX), {1279, 1023}},
      {InputRecord::Mouse(mouse_flags::kMove | mouse_flags::kAbsolute, -7, 70000), {0, 1023}},
      {InputRecord::Mouse(mouse_flags::kAbsolute, 0, 0), {0, 1023}},  // no move flag: no move
  };
  for (const Case& c : cases) {
    d.SendInput(c.record);
    EXPECT_EQ(d.CursorPos(), c.want) << c.record.dx << "," << c.record.dy;
  }
}

TEST(SimInput, ClicksReachTheWindowUnderThePointerInItsCoordinates) {
  SimDesktop d(SimDesktop::Options{1280, 1024, 5000});
  auto frame = std::make_shared<RecordingContent>(1);
  auto page = std::make_shared<RecordingContent>(2);
  auto other = std::make_shared<RecordingContent>(3);
  const WindowId f = AddWindow(d, {100, 100, 900, 700}, frame);
  const WindowId p = AddWindow(d, {108, 160, 892, 692}, page, f);
  const WindowId o = AddWindow(d, {800, 0, 1000, 200}, other);  // covers part of the frame, in front

  struct Case { Point screen; WindowId window; std::shared_ptr<RecordingContent> content; Point local; };
  // The order matters. At first 850,150 belongs to `o`; the click on the page then raises the
  // frame, and the same point reaches the frame at 750,50. Local points are the screen point less
  // the window's corner: 891,691 on the page is 783,531, its last pixel.
  const Case cases[] = {
      {{850, 150}, o, other, {50, 150}},  // `o` is in front until a click activates the frame
      {{108, 160}, p, page, {0, 0}},
      {{891, 691}, p, page, {783, 531}},
      {{500, 130}, f, frame, {400, 30}},
      {{850, 150}, f, frame, {750, 50}},
      {{850, 210}, p, page, {742, 50}},
  };
  for (const Case& c : cases) {
    c.content->clicks.clear();
    // Leaves just this row's move, press and release in the log, which the indexes 1 and 2 below
    // rely on.
    d.ClearInputLog();
    d.SendInput(AbsoluteMove(d, c.screen));
    d.SendInput(InputRecord::Mouse(mouse_flags::kLeftDown));
    d.Sleep(10);
    d.SendInput(InputRecord::Mouse(mouse_flags::kLeftUp));
    EXPECT_EQ(c.content->clicks,
              (std::vector<Click>{{c.local, MouseButton::Left, true}, {c.local, MouseButton::Left, false}}))
        << c.screen.x << "," << c.screen.y;
    ASSERT_EQ(d.InputLog().size(), 3u);
    EXPECT_EQ(d.InputLog()[1].record, InputRecord::Mouse(mouse_flags::kLeftDown));
    EXPECT_EQ(d.InputLog()[1].window, c.window);
    EXPECT_EQ(d.InputLog()[1].pointer, c.screen);
    EXPECT_EQ(d.InputLog()[2].tick, d.InputLog()[1].tick + 10);
    // A click brings the clicked window's top-level window to the foreground.
    EXPECT_EQ(d.ForegroundWindow(), d.Windows().TopLevelOf(c.window));
  }
  // `moves` is not cleared between rows, so its last entry is the move of the last row.
  EXPECT_EQ(page->moves.back(), (Point{742, 50}));

  d.ClearInputLog();
  // Outside all three windows, so the press is logged against the desktop window.
  d.SendInput(AbsoluteMove(d, {1200, 900}));
  d.SendInput(InputRecord::Mouse(mouse_flags::kMiddleDown));
  EXPECT_EQ(d.InputLog().back().window, d.DesktopWindow());
  EXPECT_EQ(d.ForegroundWindow(), f);  // the desktop takes no activation
}

TEST(SimInput, KeysGoToTheForegroundWindow) {
  SimDesktop d;
  auto back = std::make_shared<RecordingContent>(1);
  auto front = std::make_shared<RecordingContent>(2);
  const WindowId b = AddWindow(d, {0, 0, 500, 500}, back);
  // Both windows cover the same area, so only the foreground order decides who gets the keys.
  const WindowId f = AddWindow(d, {0, 0, 500, 500}, front);

  d.SendInput(InputRecord::Key(vk::kControl, false));
  EXPECT_TRUE(d.IsKeyDown(vk::kControl));
  d.SendInput(InputRecord::Key(vk::kZero, false));
  d.SendInput(InputRecord::Key(vk::kZero, true));
  d.SendInput(InputRecord::Key(vk::kControl, true));
  EXPECT_FALSE(d.IsKeyDown(vk::kControl));
  EXPECT_EQ(front->keys,
            (std::vector<Key>{{vk::kControl, false}, {vk::kZero, false}, {vk::kZero, true}, {vk::kControl, true}}));
  EXPECT_TRUE(back->keys.empty());
  EXPECT_EQ(d.InputLog().back().window, f);

  d.SetForegroundWindow(b);
  d.SendInput(InputRecord::Key(vk::kZero, false));
  EXPECT_EQ(back->keys, (std::vector<Key>{{vk::kZero, false}}));

  // With both windows minimised nothing is in the foreground: the key is still logged, but under
  // kNoWindow, and no content receives it.
  d.Minimise(b);
  d.Minimise(f);
  d.SendInput(InputRecord::Key(vk::kZero, true));
  EXPECT_EQ(d.InputLog().back().window, kNoWindow);
  EXPECT_EQ(back->keys.size(), 1u);
  // A key code far beyond the usual range must simply read as up.
  EXPECT_FALSE(d.IsKeyDown(0xFFFF));
}

TEST(SimInput, HeldUserButtonShowsAsThePhysicalButton) {
  struct Case {
    bool swapped;
    uint32_t record;           // sent through SendInput
    MouseButton seen;          // what the window is told
    uint16_t down_key;         // what GetAsyncKeyState reports down
  };
  // Records and key state name the physical button, while the window is told the button after
  // swapping. With swapped buttons, a left press therefore reaches the window as Right, yet
  // kLButton is the key held down. The middle button is not affected.
  const Case cases[] = {
      {false, mouse_flags::kLeftDown, MouseButton::Left, vk::kLButton},
      {false, mouse_flags::kRightDown, MouseButton::Right, vk::kRButton},
      {true, mouse_flags::kLeftDown, MouseButton::Right, vk::kLButton},
      {true, mouse_flags::kRightDown, MouseButton::Left, vk::kRButton},
      {true, mouse_flags::kMiddleDown, MouseButton::Middle, 0x04},
  };
  for (const Case& c : cases) {
    // No row releases its button, so each needs a fresh desktop to start with all of them up.
    SimDesktop d(SimDesktop::Options{1280, 1024, 0, 0, c.swapped});
    auto content = std::make_shared<RecordingContent>(1);
    AddWindow(d, {0, 0, 400, 400}, content);
    EXPECT_EQ(d.ButtonsSwapped(), c.swapped);
    d.SendInput(AbsoluteMove(d, {40, 30}));
    d.SendInput(InputRecord::Mouse(c.record));
    ASSERT_EQ(content->clicks.size(), 1u);
    EXPECT_EQ(content->clicks[0], (Click{{40, 30}, c.seen, true})) << c.swapped << " " << c.record;
    for (uint16_t key : {vk::kLButton, vk::kRButton, uint16_t(0x04)})
      EXPECT_EQ(d.IsKeyDown(key), key == c.down_key) << c.swapped << " " << c.record << " key " << key;
  }

  SimDesktop d(SimDesktop::Options{1280, 1024, 0, 0, true});
  auto content = std::make_shared<RecordingContent>(1);
  AddWindow(d, {0, 0, 400, 400}, content);
  // The user's calls take the physical button too: the left one is pressed, and the window is told
  // Right.
  d.UserPressButton(MouseButton::Left, {12, 34});
  EXPECT_TRUE(d.IsKeyDown(vk::kLButton));
  EXPECT_FALSE(d.IsKeyDown(vk::kRButton));
  EXPECT_EQ(d.CursorPos(), (Point{12, 34}));
  d.Sleep(5000);
  EXPECT_TRUE(d.IsKeyDown(vk::kLButton));  // held for as long as the user holds it
  d.UserReleaseButton(MouseButton::Left);
  EXPECT_FALSE(d.IsKeyDown(vk::kLButton));
  EXPECT_EQ(content->clicks,
            (std::vector<Click>{{{12, 34}, MouseButton::Right, true}, {{12, 34}, MouseButton::Right, false}}));
  EXPECT_TRUE(d.InputLog().empty());  // the user's hand is no SendInput
}

}  // namespace
}  // namespace corvo::sim
