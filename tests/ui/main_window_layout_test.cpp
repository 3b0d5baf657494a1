// The main window's geometry rules: status rectangles, the dense-screen size
// and the face a bitmap button shows.
#include "ui/main_window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvo {
namespace {

// Tops and bottoms are measured from the client area's bottom: slot 0 starts 21 above it, at 307
// for a height of 328 and at 75 for 96.
TEST(MainWindowLayout, StatusRectanglesHangFromTheBottomRightCorner) {
  EXPECT_EQ(StatusTextRect(0, 227, 328), (Rect{9, 307, 152, 324}));
  EXPECT_EQ(StatusTextRect(1, 227, 328), (Rect{168, 307, 227, 322}));
  EXPECT_EQ(StatusTextRect(2, 227, 328), (Rect{14, 193, 111, 206}));
  EXPECT_EQ(StatusTextRect(3, 227, 328), (Rect{117, 193, 227, 206}));
  EXPECT_EQ(StatusTextRect(4, 227, 328), (Rect{14, 206, 222, 221}));
  // Collapsed, the counters fall above the client area.
  EXPECT_LT(StatusTextRect(2, 227, 96).bottom, 0);
  EXPECT_EQ(StatusTextRect(0, 227, 96), (Rect{9, 75, 152, 92}));
  // Slots run from 0 to 4; a number outside gives an empty rectangle at the origin and no error.
  for (int slot : {-1, 5}) EXPECT_EQ(StatusTextRect(slot, 227, 328), (Rect{0, 0, 0, 0}));
}

TEST(MainWindowLayout, DenseScreensGrowTheWindowByTheirBand) {
  // The cases sit on both sides of each step: no size up to 96, one for 97 to 120, the next for
  // 121 to 144, and the last from 145. No value means that the window keeps its size.
  struct Case {
    int dpi;
    std::optional<Point> size;
  } cases[] = {{96, std::nullopt}, {72, std::nullopt}, {97, Point{233, 387}},  {120, Point{233, 387}},
               {121, Point{233, 396}}, {144, Point{233, 396}}, {145, Point{233, 455}}, {192, Point{233, 455}}};
  for (const Case& c : cases) EXPECT_EQ(DenseScreenWindowSize(c.dpi, 227, 328), c.size) << c.dpi;
}

TEST(MainWindowLayout, PressedBeatsHoverBeatsDisabled) {
  // The arguments are pressed, hovered and disabled, in that order.
  EXPECT_EQ(ChooseButtonFace(true, true, true), ButtonFace::kPressed);
  EXPECT_EQ(ChooseButtonFace(false, true, true), ButtonFace::kHover) << "hovered while disabled";
  EXPECT_EQ(ChooseButtonFace(false, false, true), ButtonFace::kDisabled);
  EXPECT_EQ(ChooseButtonFace(false, false, false), ButtonFace::kNormal);
}

TEST(MainWindowLayout, CollapseAndExpandAreOneMoveAndItsUndo) {
  // The inputs are the state before the command, and want holds the state after it. The shifts of
  // -232 and 232 cancel out, so collapsing and expanding again brings the controls back to where
  // they were.
  struct Case {
    bool expanded, auto_play;
    CollapseChange want;
  } cases[] = {
      {true, false, {false, -232, false, false, "Expand"}},
      {true, true, {false, -232, false, false, "Expand"}},
      {false, false, {true, 232, true, true, "Collapse"}},
      {false, true, {true, 232, true, false, "Collapse"}},  // Show Hint waits for auto-play to stop
  };
  for (const Case& c : cases) {
    const CollapseChange got = CollapseCommand(c.expanded, c.auto_play);
    // The trace names the row in any failure below. Plain testing means gtest here; a header that
    // declares corvo::testing would hide it, and the name would then need leading colons.
    SCOPED_TRACE(testing::Message() << "expanded " << c.expanded << ", auto-play " << c.auto_play);
    EXPECT_EQ(got.expanded, c.want.expanded);
    EXPECT_EQ(got.shift, c.want.shift);
    EXPECT_EQ(got.panel_shown, c.want.panel_shown);
    EXPECT_EQ(got.show_hint_enabled, c.want.show_hint_enabled);
    // The texts are C strings, so their characters are compared and not their addresses.
    EXPECT_STREQ(got.button_text, c.want.button_text);
  }
  // The display panel does not move; every button does.
  for (const ButtonPlace& place : kButtonLayout)
    EXPECT_NE(std::find(kCollapseMovedControls.begin(), kCollapseMovedControls.end(), place.id),
              kCollapseMovedControls.end());
}

TEST(MainWindowLayout, TrayMenuOpensAboveAndLeftOfThePointer) {
  // The menu's size is taken off the pointer position: 1200 - 100 and 1000 - 60. In the second
  // case that would be (-70, -40), which is raised to 0 on both axes.
  EXPECT_EQ(MenuTopLeftAtPointer({1200, 1000}, {100, 60}, {1280, 1024}), (Point{1100, 940}));
  EXPECT_EQ(MenuTopLeftAtPointer({30, 20}, {100, 60}, {1280, 1024}), (Point{0, 0})) << "kept on the screen";
}

}  // namespace
}  // namespace corvo
