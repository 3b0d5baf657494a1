/*
 * Checks the window tree of the simulated desktop: stacking order, foreground, parents and
 * children, rectangles and hit testing. Top and Child prepare window descriptions, and the tests
 * add them to a fresh desktop, change them and read the state back. Child rectangles are given in
 * screen coordinates, not relative to the parent. Right and bottom edges lie outside a window.
 */
#include <gtest/gtest.h>

#include "sim/sim_desktop.h"

namespace corvo::sim {
namespace {

NewWindow Top(std::string title, PlatformRect r) {
  NewWindow s;
  s.title = std::move(title);
  s.class_name = "Frame";
  s.rect = r;
  return s;
}

// The parent must already be on the desktop when the window is added; with an unknown one
// AddWindow gives kNoWindow.
NewWindow Child(WindowId parent, PlatformRect r, std::string title = "") {
  NewWindow s;
  s.parent = parent;
  s.rect = r;
  s.title = std::move(title);
  return s;
}

TEST(SimWindows, NewWindowsGoOnTopAndForegroundRaises) {
  SimDesktop d;
  const WindowId a = d.AddWindow(Top("a", {0, 0, 100, 100}));
  const WindowId b = d.AddWindow(Top("b", {0, 0, 100, 100}));
  NewWindow quiet = Top("c", {0, 0, 100, 100});
  // The window still goes on top of the order but leaves the foreground with b, so the two can
  // differ.
  quiet.activate = false;
  const WindowId c = d.AddWindow(quiet);
  EXPECT_EQ(d.TopLevelWindows(), (std::vector<WindowId>{c, b, a}));
  EXPECT_EQ(d.ForegroundWindow(), b);

  // Raising a moves it to the front and keeps the order of the others.
  EXPECT_TRUE(d.SetForegroundWindow(a));
  EXPECT_EQ(d.TopLevelWindows(), (std::vector<WindowId>{a, c, b}));
  EXPECT_EQ(d.ForegroundWindow(), a);

  // Hidden windows are still enumerated, as the platform does.
  d.HideWindow(c);
  EXPECT_EQ(d.TopLevelWindows(), (std::vector<WindowId>{a, c, b}));
  EXPECT_FALSE(d.IsVisible(c));
  EXPECT_FALSE(d.SetForegroundWindow(d.DesktopWindow()));
  EXPECT_FALSE(d.SetForegroundWindow(kNoWindow));
}

// Each step takes the current foreground window away, and the next shown one behind it takes over.
// After a is destroyed only a minimised and a hidden window are left, so there is no foreground
// until c is restored.
TEST(SimWindows, ForegroundPassesToTheFrontMostShownWindow) {
  SimDesktop d;
  const WindowId a = d.AddWindow(Top("a", {0, 0, 100, 100}));
  const WindowId b = d.AddWindow(Top("b", {0, 0, 100, 100}));
  const WindowId c = d.AddWindow(Top("c", {0, 0, 100, 100}));
  d.Minimise(c);
  EXPECT_EQ(d.ForegroundWindow(), b);
  d.HideWindow(b);
  EXPECT_EQ(d.ForegroundWindow(), a);
  d.DestroyWindow(a);
  EXPECT_EQ(d.ForegroundWindow(), kNoWindow);
  d.Restore(c);
  EXPECT_EQ(d.ForegroundWindow(), c);
  EXPECT_FALSE(d.IsMinimised(c));
}

TEST(SimWindows, DescendantsInCreationOrderAndDestroyTakesThemAlong) {
  SimDesktop d;
  const WindowId top = d.AddWindow(Top("top", {10, 10, 500, 500}));
  const WindowId c1 = d.AddWindow(Child(top, {20, 20, 100, 100}));
  const WindowId c2 = d.AddWindow(Child(top, {20, 120, 100, 200}));
  const WindowId g1 = d.AddWindow(Child(c1, {30, 30, 50, 50}));  // created after c2, listed under c1
  // A window is followed by its own descendants before its next sibling, so creation order counts
  // among siblings only.
  EXPECT_EQ(d.Descendants(top), (std::vector<WindowId>{c1, g1, c2}));
  EXPECT_EQ(d.Parent(g1), c1);
  EXPECT_EQ(d.Parent(top), kNoWindow);
  EXPECT_EQ(d.TopLevelWindows(), std::vector<WindowId>{top});  // children are not top-level
  EXPECT_EQ(d.AddWindow(Child(0xdead, {0, 0, 1, 1})), kNoWindow);

  // Destroying a child takes its subtree but leaves its sibling and the parent alone.
  EXPECT_TRUE(d.DestroyWindow(c1));
  EXPECT_FALSE(d.IsWindow(c1));
  EXPECT_FALSE(d.IsWindow(g1));
  EXPECT_TRUE(d.IsWindow(c2));
  EXPECT_EQ(d.Descendants(top), std::vector<WindowId>{c2});

  EXPECT_TRUE(d.DestroyWindow(top));
  EXPECT_FALSE(d.IsWindow(c2));
  EXPECT_TRUE(d.TopLevelWindows().empty());
  EXPECT_FALSE(d.DestroyWindow(top));
  EXPECT_TRUE(d.IsWindow(d.DesktopWindow()));
}

TEST(SimWindows, GoneWindowsReadAsNothing) {
  SimDesktop d;
  NewWindow s = Top("A title", {1, 2, 3, 4});
  s.class_name = "Chrome_WidgetWin_1";
  const WindowId w = d.AddWindow(s);
  struct Case { size_t max_chars; const char* title; const char* class_name; };
  // The limit counts a closing null as the platform's calls do, so 8 leaves seven characters, and
  // both 0 and 1 leave none.
  const Case cases[] = {
      {0, "", ""}, {1, "", ""}, {2, "A", "C"}, {8, "A title", "Chrome_"}, {250, "A title", "Chrome_WidgetWin_1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(d.Title(w, c.max_chars), c.title) << c.max_chars;
    EXPECT_EQ(d.ClassName(w, c.max_chars), c.class_name) << c.max_chars;
  }
  d.DestroyWindow(w);
  // Odd starting values show that a failed WindowRect leaves the caller's rectangle untouched.
  PlatformRect r{9, 9, 9, 9};
  EXPECT_EQ(d.Title(w, 100), "");
  EXPECT_EQ(d.ClassName(w, 100), "");
  EXPECT_FALSE(d.WindowRect(w, r));
  EXPECT_EQ(r, (PlatformRect{9, 9, 9, 9}));
  EXPECT_FALSE(d.IsVisible(w));
  EXPECT_FALSE(d.IsMinimised(w));
  EXPECT_EQ(d.Parent(w), kNoWindow);
  EXPECT_TRUE(d.Descendants(w).empty());
  EXPECT_FALSE(d.ResizeWindow(w, 10, 10));
  EXPECT_FALSE(d.SetForegroundWindow(w));
}

TEST(SimWindows, ChildrenTravelWithTheirParentAndMinimisedReportsTheIconicRect) {
  SimDesktop d;
  const WindowId top = d.AddWindow(Top("top", {100, 100, 400, 300}));
  const WindowId child = d.AddWindow(Child(top, {110, 130, 390, 290}));
  // The top-left goes from (100, 100) to (-50, 20), a shift of (-150, -80). The child shifts by
  // the same amount, from (110, 130) to (-40, 50), and both keep their sizes.
  d.MoveWindow(top, {-50, 20});
  PlatformRect r;
  ASSERT_TRUE(d.WindowRect(top, r));
  EXPECT_EQ(r, (PlatformRect{-50, 20, 250, 220}));
  ASSERT_TRUE(d.WindowRect(child, r));
  EXPECT_EQ(r, (PlatformRect{-40, 50, 240, 210}));

  d.Minimise(top);
  ASSERT_TRUE(d.WindowRect(top, r));
  EXPECT_EQ(r, WindowTree::kIconicRect);
  EXPECT_TRUE(d.IsVisible(top));  // minimised windows keep their visible style
  // The rectangle from before minimising must be kept, as the iconic one says nothing about where
  // to return.
  d.Restore(top);
  ASSERT_TRUE(d.WindowRect(top, r));
  EXPECT_EQ(r, (PlatformRect{-50, 20, 250, 220}));
  ASSERT_TRUE(d.WindowRect(d.DesktopWindow(), r));
  EXPECT_EQ(r, (PlatformRect{0, 0, 1280, 1024}));
}

// The search takes the front-most shown top-level window at the point, then goes down through its
// shown children, later siblings first. Where nothing is shown it gives the desktop.
TEST(SimWindows, WindowFromPointFindsTheDeepestShownWindow) {
  SimDesktop d;
  const WindowId back = d.AddWindow(Top("back", {0, 0, 600, 600}));
  const WindowId page = d.AddWindow(Child(back, {10, 50, 590, 590}));
  const WindowId first = d.AddWindow(Child(page, {100, 100, 200, 200}));
  const WindowId later = d.AddWindow(Child(page, {150, 150, 250, 250}));  // overlaps `first`, on top
  const WindowId hidden = d.AddWindow(Child(page, {300, 300, 350, 350}));
  d.HideWindow(hidden);
  const WindowId cover = d.AddWindow(Top("cover", {400, 0, 700, 100}));
  const WindowId gone = d.AddWindow(Top("gone", {0, 700, 100, 800}));
  d.Minimise(gone);

  struct Case { Point p; WindowId want; };
  // Edges are tried from both sides: (589, 589) is the page's last pixel and (590, 300) is the
  // frame beside it. At (310, 310) the hidden child is passed over for the page, and at (450, 100)
  // the cover has just ended.
  const Case cases[] = {
      {{5, 5}, back},          {{10, 50}, page},        {{589, 589}, page},     {{590, 300}, back},
      {{120, 120}, first},     {{160, 160}, later},     {{249, 249}, later},    {{250, 250}, page},
      {{310, 310}, page},      {{450, 50}, cover},      {{450, 100}, page},     {{650, 50}, cover},
      {{650, 200}, d.DesktopWindow()}, {{50, 750}, d.DesktopWindow()}, {{-1, 0}, d.DesktopWindow()},
  };
  for (const Case& c : cases) EXPECT_EQ(d.WindowFromPoint(c.p), c.want) << c.p.x << "," << c.p.y;

  d.SetForegroundWindow(back);  // now in front of the cover
  // Row 20 is above the page, which starts at 50, so the frame itself is hit. Column 650 is past
  // the frame's right edge at 600, so the cover is still found there.
  EXPECT_EQ(d.WindowFromPoint({450, 20}), back);
  EXPECT_EQ(d.WindowFromPoint({650, 20}), cover);
  // Hiding a parent takes its children out of the search too, though none of them was hidden
  // itself.
  d.HideWindow(back);
  EXPECT_EQ(d.WindowFromPoint({120, 120}), d.DesktopWindow());
}

// A browser-like frame whose page child fills it below a 60-pixel toolbar.
class FrameLayout : public WindowContent {
 public:
  void Paint(Image&) override {}
  // Reads the new rectangle back from the desktop and insets the page by 8 at the left, right and
  // bottom. The page must be set before the first resize, and it can be set only after the frame
  // exists, since the child needs its parent's id.
  void OnResize(SimDesktop& d, WindowId self) override {
    ++resizes;
    PlatformRect r;
    d.WindowRect(self, r);
    d.SetWindowRect(page, {r.left + 8, r.top + 60, r.right - 8, r.bottom - 8});
  }
  WindowId page = kNoWindow;
  int resizes = 0;
};

TEST(SimWindows, ResizeKeepsTheTopLeftAndLetsTheContentLayOutChildren) {
  SimDesktop d;
  auto layout = std::make_shared<FrameLayout>();
  NewWindow init = Top("browser", {100, 50, 1124, 818});
  init.content = layout;
  const WindowId frame = d.AddWindow(init);
  layout->page = d.AddWindow(Child(frame, {108, 110, 1116, 810}));

  // The right edge becomes 100 + 869 = 969 and the bottom 50 + 668 = 718, so the page ends at
  // (961, 710). The count of one also shows that adding the windows did not call OnResize.
  EXPECT_TRUE(d.ResizeWindow(frame, 869, 668));
  PlatformRect r;
  d.WindowRect(frame, r);
  EXPECT_EQ(r, (PlatformRect{100, 50, 969, 718}));
  d.WindowRect(layout->page, r);
  EXPECT_EQ(r, (PlatformRect{108, 110, 961, 710}));
  EXPECT_EQ(layout->resizes, 1);

  d.MoveWindow(frame, {0, 0});  // a move is no resize
  // Asking for the size the window already has does not call the content either. The page has
  // merely travelled with the frame, by (-100, -50).
  d.ResizeWindow(frame, 869, 668);
  EXPECT_EQ(layout->resizes, 1);
  d.WindowRect(layout->page, r);
  EXPECT_EQ(r, (PlatformRect{8, 60, 861, 660}));
  // A negative width becomes 0 and the call still succeeds.
  EXPECT_TRUE(d.ResizeWindow(frame, -5, 0));  // the platform makes no negative sizes
  d.WindowRect(frame, r);
  EXPECT_EQ(r, (PlatformRect{0, 0, 0, 0}));
}

}  // namespace
}  // namespace corvo::sim
