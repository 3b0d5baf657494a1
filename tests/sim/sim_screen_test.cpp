/*
 * Checks what a simulated desktop returns from a screen capture: windows painted back to front,
 * children clipped to their parents, black where no monitor reaches, and frames drawn over
 * windows. Scene builds one fixed arrangement of windows; the tests capture a rectangle of it and
 * compare single pixels with the colour the topmost window should give there. Capture rectangles
 * and drawn frames include their right and bottom edges, while window and monitor rectangles stop
 * one short of them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sim/sim_desktop.h"
#include "tests/sim/recording_content.h"
#include "vision/image.h"

namespace corvo::sim {
namespace {

using testing::RecordingContent;

constexpr Colour kBackground = Rgb(0, 80, 80);
constexpr Colour kCoverFill = Rgb(200, 10, 10);

// Members are initialised before the constructor body runs, so the contents declared below already
// exist when Add hands them to the desktop. Each content has its own number, so that a pixel tells
// which window painted it.
struct Scene {
  Scene() : d(SimDesktop::Options{640, 480, 0, kBackground, false}) {
    a = Add({}, {100, 100, 300, 300}, a_content);
    a_child = Add(a, {110, 110, 150, 150}, child_content);
    a_wide_child = Add(a, {280, 110, 340, 130}, wide_content);  // reaches past a's right edge
    NewWindow cover;
    cover.rect = {200, 200, 400, 400};
    cover.fill = kCoverFill;
    b = d.AddWindow(cover);
    c = Add({}, {600, 400, 700, 500}, edge_content);  // partly off the screen
    NewWindow hidden;
    // Covers the whole screen and is added last, so it would hide everything else if either copy
    // were painted.
    hidden.rect = {0, 0, 640, 480};
    hidden.fill = Rgb(255, 255, 0);
    d.HideWindow(d.AddWindow(hidden));  // neither of these two in front shows
    d.Minimise(d.AddWindow(hidden));
  }
  WindowId Add(WindowId parent, PlatformRect r, std::shared_ptr<RecordingContent> content) {
    NewWindow s;
    s.parent = parent;
    s.rect = r;
    s.content = content;
    return d.AddWindow(s);
  }

  SimDesktop d;
  std::shared_ptr<RecordingContent> a_content = std::make_shared<RecordingContent>(1);
  std::shared_ptr<RecordingContent> child_content = std::make_shared<RecordingContent>(2);
  std::shared_ptr<RecordingContent> wide_content = std::make_shared<RecordingContent>(3);
  std::shared_ptr<RecordingContent> edge_content = std::make_shared<RecordingContent>(4);
  WindowId a, a_child, a_wide_child, b, c;
};

TEST(SimScreen, CaptureComposesWindowsBackToFront) {
  Scene s;
  const Rect area{-5, -5, 645, 485};
  // Five pixels beyond the 640 x 480 screen on each side. With both edges included the width is
  // 645 - (-5) + 1 = 651.
  Image shot;
  ASSERT_TRUE(s.d.CaptureScreen(area, shot));
  ASSERT_EQ(shot.Width(), 651);
  ASSERT_EQ(shot.Height(), 491);

  struct Case { Point screen; Colour want; const char* what; };
  // At takes a point relative to the window's own corner: screen (639, 479) in the window at (600,
  // 400) is (39, 79). Column 299 is the last one of the window that ends at 300, so (300, 120)
  // shows the desktop although the wide child reaches to 340.
  const Case cases[] = {
      {{-1, -1}, Rgb(0, 0, 0), "off the screen"},
      {{640, 479}, Rgb(0, 0, 0), "off the right edge"},
      {{0, 0}, kBackground, "bare desktop"},
      {{100, 100}, s.a_content->At(0, 0), "window's own top-left"},
      {{199, 150}, s.a_content->At(99, 50), "window point"},
      {{299, 199}, s.a_content->At(199, 99), "last column before the cover"},
      {{200, 200}, kCoverFill, "covered part"},
      {{299, 299}, kCoverFill, "covered corner"},
      {{120, 120}, s.child_content->At(10, 10), "child over its parent"},
      {{290, 120}, s.wide_content->At(10, 10), "child inside its parent"},
      {{300, 120}, kBackground, "child clipped to its parent"},
      {{639, 479}, s.edge_content->At(39, 79), "window reaching off the screen"},
      {{350, 350}, kCoverFill, "cover"},
  };
  // Turns a screen point into an image point: (-1, -1) is read at (4, 4).
  for (const Case& c : cases)
    EXPECT_EQ(shot.GetPixel(c.screen.x - area.left, c.screen.y - area.top), c.want) << c.what;

  // The covered window shows again once in front.
  s.d.Activate(s.a);
  // Equal edges make an image of one pixel. That pixel showed the cover's side of the overlap
  // before, and is (199, 199) within the raised window.
  ASSERT_TRUE(s.d.CaptureScreen({299, 299, 299, 299}, shot));
  ASSERT_EQ(shot.Width(), 1);
  EXPECT_EQ(shot.GetPixel(0, 0), s.a_content->At(199, 199));
}

// Monitors need not form a full rectangle. The window moved to (-150, -50) spans three of them,
// and the corner that belongs to none stays black even where the window lies: (-1, 99) is inside
// the window but one row above the left monitor.
TEST(SimScreen, MonitorsLeftOfAndAboveThePrimaryShowTheirPartOfTheDesktop) {
  Scene s;
  s.d.AddMonitor({-300, 100, 0, 400});
  s.d.AddMonitor({0, -200, 640, 0});
  s.d.MoveWindow(s.a, {-150, -50});  // over the corner between all three
  const Rect area{-310, -210, 650, 490};
  Image shot;
  ASSERT_TRUE(s.d.CaptureScreen(area, shot));
  struct Case { Point screen; Colour want; const char* what; };
  const Case cases[] = {
      {{-300, 100}, kBackground, "left monitor's bare corner"},
      {{-1, 120}, s.a_content->At(149, 170), "window on the left monitor"},
      {{-1, 99}, Rgb(0, 0, 0), "between the left and the upper monitor"},
      {{-301, 150}, Rgb(0, 0, 0), "left of the left monitor"},
      {{0, -1}, s.a_content->At(150, 49), "window on the upper monitor"},
      {{639, -200}, kBackground, "upper monitor's far corner"},
      {{0, 0}, s.a_content->At(150, 50), "window on the primary"},
      {{-1, 400}, Rgb(0, 0, 0), "below the left monitor"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shot.GetPixel(c.screen.x - area.left, c.screen.y - area.top), c.want) << c.what;
}

TEST(SimScreen, AbsurdCaptureRectanglesFail) {
  SimDesktop d;
  // Starts with pixels in it, so that Empty shows that a failed capture clears the image.
  Image shot(3, 3);
  EXPECT_FALSE(d.CaptureScreen({10, 10, 9, 20}, shot));
  EXPECT_TRUE(shot.Empty());
  // The width would be 2 to the power of 32, one more than 32 bits can hold.
  EXPECT_FALSE(d.CaptureScreen({INT32_MIN, 0, INT32_MAX, 0}, shot));
  EXPECT_TRUE(shot.Empty());
  ASSERT_TRUE(d.CaptureScreen({5000, 5000, 5001, 5001}, shot));  // wholly off the screen: black
  EXPECT_EQ(shot.GetPixel(1, 1), Rgb(0, 0, 0));
}

TEST(SimScreen, DrawnFramesStayAndTravelWithTheWindow) {
  Scene s;
  const Colour green = Rgb(0, 255, 0);
  // Frame coordinates are relative to the window. The bottom edge at y = 12 runs over the child,
  // while (15, 10) lies inside the frame and still shows the child's pixel (5, 0).
  s.d.DrawFrame(s.a, {5, 5, 20, 12}, green);  // crosses the child at (10..49, 10..49)
  // Repeating a frame adds to the log but not to the overlay: the log ends with three entries, as
  // the unknown window adds none, and the overlay holds one.
  s.d.DrawFrame(s.a, {5, 5, 20, 12}, green);
  s.d.DrawFrame(s.d.DesktopWindow(), {250, 250, 260, 260}, Rgb(255, 0, 0));  // over the cover
  s.d.DrawFrame(0xdead, {0, 0, 1, 1}, green);
  EXPECT_EQ(s.d.FrameLog().size(), 3u);
  EXPECT_EQ(s.d.Overlay(s.a).size(), 1u);

  // With the window at the origin, window and screen coordinates agree, so the points below can be
  // read as either. The desktop's own frame stays where it was drawn.
  s.d.MoveWindow(s.a, {0, 0});
  Image shot;
  ASSERT_TRUE(s.d.CaptureScreen({0, 0, 639, 479}, shot));
  struct Case { Point p; Colour want; };
  const Case cases[] = {
      {{5, 5}, green},   {{20, 5}, green},   {{20, 12}, green}, {{5, 12}, green},
      {{15, 12}, green}, {{15, 10}, s.child_content->At(5, 0)}, {{21, 5}, s.a_content->At(21, 5)},
      {{250, 255}, Rgb(255, 0, 0)}, {{255, 255}, kCoverFill},
  };
  for (const Case& c : cases) EXPECT_EQ(shot.GetPixel(c.p.x, c.p.y), c.want) << c.p.x << "," << c.p.y;
}

}  // namespace
}  // namespace corvo::sim
