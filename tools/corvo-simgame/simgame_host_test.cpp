/*
 * Tests the option parser and the window host without a real window. The host is driven in window
 * coordinates and, where the page moves, by a clock variable the test advances by hand, so no test
 * waits for real time. Expected pictures come from a second page with the same seed that is given
 * the same clicks, compared at the page area's offset in the window.
 */
#include "tools/corvo-simgame/simgame_host.h"

#include <gtest/gtest.h>

#include "gamesim/page_layout.h"
#include "gamesim/virtual_keys.h"
#include "tools/corvo-simgame/simgame_options.h"

namespace corvo::simgame {
namespace {

using gamesim::PointerButton;

Point Centre(const Rect& r) { return {int32_t(r.left + r.Width() / 2), int32_t(r.top + r.Height() / 2)}; }

TEST(SimGameOptions, ReadsEveryOptionAndRefusesBadOnes) {
  SimGameOptions o;
  std::string error;
  ASSERT_TRUE(ParseSimGameOptions({}, o, error));
  EXPECT_EQ(o.seed, 1u);
  EXPECT_EQ(o.at, (Point{20, 20}));
  EXPECT_EQ(o.title, "Spinmark - Play Free Online Games");
  EXPECT_TRUE(o.record_path.empty());
  // The seed is 2^64 - 1, the largest its type holds; a negative position is valid, as a screen
  // can lie left of the main one.
  ASSERT_TRUE(ParseSimGameOptions({"--at", "-1200", "5", "--seed", "18446744073709551615", "--record", "C:\\r.txt",
                                   "--title", "Two words"},
                                  o, error));
  EXPECT_EQ(o.at, (Point{-1200, 5}));
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.record_path, "C:\\r.txt");
  EXPECT_EQ(o.title, "Two words");
  EXPECT_FALSE(o.no_game);
  EXPECT_TRUE(o.scale.IsOne());
  // Parsing into the same object again starts from the defaults, not from the last result.
  ASSERT_TRUE(ParseSimGameOptions({"--no-game", "--seed", "3", "--scale", "1.75"}, o, error));
  EXPECT_TRUE(o.no_game);
  EXPECT_EQ(o.seed, 3u);
  // 1.75 times the standard 96 DPI is 168.
  EXPECT_EQ(o.scale, gamesim::DeviceScale::FromDpi(168));
  EXPECT_FALSE(o.animation.Moves());
  ASSERT_TRUE(ParseSimGameOptions({"--animate", "--click-latency-ms", "400", "--seed", "4"}, o, error));
  EXPECT_EQ(o.animation, (gamesim::PageAnimation{1200, 200, 300, 400}));
  EXPECT_EQ(o.seed, 4u);

  // Among these are a seed one past the 64-bit limit, a position past 32767, scales outside 1 to
  // 3, numbers with trailing letters and options whose values run out.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--speed", "1"}, {"7"},        {"--seed"},         {"--seed", "-1"},       {"--seed", "18446744073709551616"},
      {"--seed", "1x"}, {"--at", "1"}, {"--at", "1", "y"}, {"--at", "40000", "0"}, {"--record", ""},
      {"--title"},      {"--scale", "0.9"}, {"--scale", "3.5"}, {"--scale", "1.5x"}, {"--scale"},
      {"--spin-ms"},    {"--spin-ms", "x"}, {"--screen-fade-ms", "10001"},
  };
  for (const auto& args : bad) {
    SimGameOptions kept;
    // Differs from the default 1, so a parser that wrote into the options before failing would
    // show.
    kept.seed = 9;
    error.clear();
    EXPECT_FALSE(ParseSimGameOptions(args, kept, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
    EXPECT_EQ(kept.seed, 9u) << args[0];
  }
}

TEST(SimGameHost, FrameFollowsTheWindowAndShowsThePageInItsArea) {
  SimGameHost host(1, "t");
  const Point size = SimGameHost::RightWindowSize();
  EXPECT_EQ(host.WindowSize(), size);
  const Rect area = host.PageArea();
  EXPECT_EQ(area.Width(), 848);
  EXPECT_EQ(area.Height(), 600);
  EXPECT_EQ(host.ChildToWindow({0, 0}), (Point{area.left, area.top}));

  gamesim::SpinmarkPage reference(1);
  const Image& page = reference.Picture();
  // Frame() returns the host's own image, which later calls repaint or replace, so the colour to
  // compare with after the press has to be copied out first.
  const Image* frame = &host.Frame();
  ASSERT_EQ(frame->Width(), size.x);
  ASSERT_EQ(frame->Height(), size.y);
  for (const Point p : {Point{0, 0}, Point{847, 599}, Point{400, 440}})
    EXPECT_EQ(frame->GetPixel(area.left + p.x, area.top + p.y), page.GetPixel(p.x, p.y));

  // After PLAY the frame shows the card, not the start screen it was painted with.
  const Colour before = frame->GetPixel(area.left + 581, area.top + 250);
  host.MouseButton(host.ChildToWindow({420, 440}), PointerButton::kPrimary, true);
  reference.Click({420, 440});
  frame = &host.Frame();
  EXPECT_EQ(frame->GetPixel(area.left + 581, area.top + 250), reference.Picture().GetPixel(581, 250));
  EXPECT_NE(frame->GetPixel(area.left + 581, area.top + 250), before);

  host.Resize(600, 400);
  EXPECT_EQ(host.Frame().Width(), 600);
  EXPECT_EQ(host.Frame().Height(), 400);
  host.Resize(0, 0);  // minimised
  EXPECT_TRUE(host.Frame().Empty());

  // At width 0 no point passes x < width, so even the corner is no caption.
  EXPECT_FALSE(host.IsCaption({0, 0}));
  host.Resize(size.x, size.y);
  EXPECT_TRUE(host.IsCaption({0, 0}));
  EXPECT_TRUE(host.IsCaption({size.x - 1, gamesim::BrowserHost::kTitleBarHeight - 1}));
  EXPECT_FALSE(host.IsCaption({10, gamesim::BrowserHost::kTitleBarHeight}));
  EXPECT_FALSE(host.IsCaption({size.x, 0}));
}

TEST(SimGameHost, AtAScaleTheWindowAndItsInputGrow) {
  const gamesim::DeviceScale s = gamesim::DeviceScale::Of(1.5);
  SimGameHost host(1, "t", false, s);
  EXPECT_EQ(host.WindowSize(), (Point{1278, 1053}));
  // 848 and 600 times 1.5 are 1272 and 900; the rectangle is inclusive, so its far edges lie 1271
  // and 899 further on.
  EXPECT_EQ(host.PageArea(), (Rect{3, 150, 3 + 1271, 150 + 899}));
  EXPECT_TRUE(host.IsCaption({600, 50}));
  EXPECT_FALSE(host.IsCaption({600, 51}));
  // PLAY's left end at 1.5 times its page point; a press left of it does nothing.
  host.MouseButton(host.ChildToWindow({(386 - 8) * 3 / 2, 440 * 3 / 2}), PointerButton::kPrimary, true);
  EXPECT_EQ(host.Record().games.size(), 0u);
  // PLAY starts at 386 * 1.5 = 579: the press above lands at 567, this one at 388 * 1.5 = 582.
  host.MouseButton(host.ChildToWindow({(386 + 2) * 3 / 2, 440 * 3 / 2}), PointerButton::kPrimary, true);
  EXPECT_EQ(host.Record().games.size(), 1u);
}

TEST(SimGameHost, AMovingPageTakesPressesLateAndRedrawsUntilItStandsStill) {
  uint64_t now = 5000;
  SimGameHost host(1, "t", false, {}, gamesim::PageAnimation::Preset(), [&] { return now; });
  // A copy, since later calls repaint the host's image. The call also notes the painted revision,
  // which the first Tick() below needs to find nothing new.
  const Image start = host.Frame();
  EXPECT_FALSE(host.MouseButton(host.ChildToWindow({420, 440}), PointerButton::kPrimary, true))
      << "the press is on its way";
  EXPECT_TRUE(host.Changing());
  bool redraw = true;
  // The press takes 150 ms: at 149 nothing has changed, and one more brings it to the game.
  now += 149;
  EXPECT_FALSE(host.Tick(redraw));
  EXPECT_FALSE(redraw);
  now += 1;
  EXPECT_TRUE(host.Tick(redraw)) << "PLAY reached the game: a game started";
  EXPECT_EQ(host.Record().games.size(), 1u);
  // The card fades in over 300 ms, a new picture every frame or so; then the page stands still.
  int frames = 0;
  // 40 steps of 16 ms are 640 ms, well past the fade, and bound the loop should the page never
  // settle. 300 / 16 gives about 18 frames, so asking for 15 leaves some room.
  for (int step = 0; step < 40 && host.Changing(); ++step) {
    now += 16;
    host.Tick(redraw);
    if (redraw) {
      ++frames;
      // Painting is what lets Changing() become false; without it the painted revision would stay
      // behind the page's.
      host.Frame();
    }
  }
  EXPECT_GE(frames, 15);
  EXPECT_FALSE(host.Changing());
  // A motion that ends between a frame and the next look still has its last picture painted.
  host.MouseButton(host.ChildToWindow(Centre(gamesim::SpinButtonRect())), PointerButton::kPrimary, true);
  now += 150 + 600;  // the spin arrives, and its reels run; one frame of them
  host.Tick(redraw);
  host.Frame();
  now += 2000;
  // The reels have stopped by now, yet the last painted frame is from mid-spin, so its revision is
  // behind.
  EXPECT_TRUE(host.Changing()) << "the still picture after the spin is not shown yet";
  host.Tick(redraw);
  EXPECT_TRUE(redraw);
  host.Frame();
  EXPECT_FALSE(host.Changing());
  host.Tick(redraw);
  EXPECT_FALSE(redraw);
  gamesim::SpinmarkPage still(1);
  still.Click({420, 440});
  const Rect area = host.PageArea();
  EXPECT_EQ(host.Frame().GetPixel(area.left + 581, area.top + 250), still.Picture().GetPixel(581, 250));
  EXPECT_NE(host.Frame().GetPixel(area.left + 581, area.top + 250), start.GetPixel(area.left + 581, area.top + 250));
}

TEST(SimGameHost, WithNoGameThePageIsBlankButPressesAreStillCounted) {
  SimGameHost host(1, "Notes", true);
  const Rect area = host.PageArea();
  const Image& frame = host.Frame();
  for (int32_t y = area.top; y <= area.bottom; y += 7)
    for (int32_t x = area.left; x <= area.right; x += 7) ASSERT_EQ(frame.GetPixel(x, y), Rgb(255, 255, 255));
  EXPECT_NE(frame.GetPixel(5, 5), Rgb(255, 255, 255)) << "the browser's frame is drawn";
  // True although the page shows only white: the blank is painted over the frame, and the input
  // path does not look at it.
  EXPECT_TRUE(host.MouseButton(host.ChildToWindow({420, 440}), PointerButton::kPrimary, true));
  EXPECT_EQ(host.Record().clicks, 1);
}

TEST(SimGameHost, ReportsEveryInputThatChangedTheRecordAndNoOther) {
  SimGameHost host(3, "t");
  const Point play = host.ChildToWindow({420, 440});
  struct Step {
    const char* what;
    bool mouse;
    Point at;
    PointerButton button;
    uint16_t key;
    bool down;
    bool changed;
  };
  // The steps share one host and run in order: 0 is pressed while Control from the step before is
  // still held. Of the presses on the page only the primary ones count, PLAY and the blank spot,
  // hence two clicks below.
  const Step steps[] = {
      {"title bar press", true, {100, 10}, PointerButton::kPrimary, 0, true, false},
      {"secondary press on PLAY", true, play, PointerButton::kSecondary, 0, true, false},
      {"middle press on PLAY", true, play, PointerButton::kMiddle, 0, true, false},
      {"PLAY", true, play, PointerButton::kPrimary, 0, true, true},
      {"release", true, play, PointerButton::kPrimary, 0, false, false},
      {"Control down", false, {}, PointerButton::kPrimary, gamesim::kVkControl, true, false},
      {"0 with Control", false, {}, PointerButton::kPrimary, gamesim::kVkZero, true, true},
      {"0 up", false, {}, PointerButton::kPrimary, gamesim::kVkZero, false, false},
      {"blank page press", true, host.ChildToWindow({5, 5}), PointerButton::kPrimary, 0, true, true},
  };
  for (const Step& s : steps) {
    const bool changed = s.mouse ? host.MouseButton(s.at, s.button, s.down) : host.Key(s.key, !s.down);
    EXPECT_EQ(changed, s.changed) << s.what;
  }
  EXPECT_EQ(host.Record().games.size(), 1u);
  EXPECT_EQ(host.Record().clicks, 2);
  EXPECT_EQ(host.Record().zoom_resets, 1);
}

}  // namespace
}  // namespace corvo::simgame
