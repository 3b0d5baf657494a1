/*
 * Composes frames of the display panel in memory and checks single pixels to see which layer is on
 * top: skin, card, button picture or marker. The fixture owns the card, its rectangle, the
 * buttons, the move point and the settings, and the display reads them where they are, so a test
 * can change them after the display is built. A test usually sets the state text and the move
 * point, calls ShowMoves to place the mark, and then calls ComposeFrame. Composing is not a pure
 * read: while a state is set, each frame moves the blink on.
 */
#include "ui/corvo_display.h"

#include <gtest/gtest.h>

namespace corvo {
namespace {

// Skin, card and marker block have different colours, so one pixel tells the layers apart. None of
// them is white, which is drawn as transparent.
constexpr Colour kSkin = Rgb(20, 30, 40);
constexpr Colour kRed = Rgb(220, 0, 0);
constexpr Colour kCard = Rgb(0, 90, 0);
constexpr int32_t kW = 212, kH = 177;  // the panel at 96 pixels per inch

Image Filled(int32_t w, int32_t h, Colour c) {
  Image img(w, h);
  img.Fill(c);
  return img;
}

// A 23 x 23 marker: a red 7 x 7 centre block (10..16) on white.
Image Marker() {
  Image m = Filled(23, 23, Rgb(255, 255, 255));
  // The block covers 8 to 14 both ways, so pixel 11 is its middle. MarkerAt reads just that one:
  // the marker's top-left lies at mark - 12, and mark - 1 is 11 further on.
  for (int32_t y = 8; y < 15; ++y)
    for (int32_t x = 8; x < 15; ++x) m.SetPixel(x, y, kRed);
  return m;
}

// The display is declared last because it is built from the members above it, which must exist by
// then and outlive it.
struct DisplayFixture : ::testing::Test {
  Image card;
  Rect card_rect{100, 50, 299, 199};  // 200 x 150: natural size
  std::array<Image, kButtonRectCount> buttons;
  SharedPoint move_point;
  Settings settings;
  int invalidations = 0;
  CorvoDisplay display{DisplaySources{card, card_rect, buttons, move_point, settings}, Filled(227, 328, kSkin),
                       Marker()};

  void SetUp() override {
    card = Filled(200, 150, kCard);
    // The red part is 100 plus the index, so a pixel of the panel also shows which button was
    // drawn.
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i] = Filled(30, 20, Rgb(uint8_t(100 + i), 0, 200));
    display.SetInvalidateHandler([this] { ++invalidations; });
  }
  // The marker's centre is drawn 1 pixel up-left of the mark (top-left at mark - 12).
  static bool MarkerAt(const Image& f, Point mark) { return f.GetPixel(mark.x - 1, mark.y - 1) == kRed; }
};

TEST_F(DisplayFixture, AlwaysHintBlinksOnOddFramesAndEndsAfterSeven) {
  display.SetGameState("........");
  move_point.Set({card_rect.left + 40, card_rect.top + 30});
  display.ShowMoves({7});
  // The move point is in screen coordinates and the mark in panel coordinates. The card is drawn
  // at (1, 6), so 40 right and 30 down on the card become (41, 36).
  const Point mark{41, 36};
  EXPECT_EQ(display.HintMark(), mark);
  for (int frame = 1; frame <= 10; ++frame) {
    const Image f = display.ComposeFrame(kW, kH);
    const bool want = frame <= 7 && frame % 2 == 1;
    EXPECT_EQ(MarkerAt(f, mark), want) << "frame " << frame;
    if (!want) {
      EXPECT_EQ(f.GetPixel(mark.x - 1, mark.y - 1), kCard) << "frame " << frame;
    }
  }
  // Once the seven frames are used up the mark is withdrawn, not just left dark.
  EXPECT_EQ(display.HintMark(), (Point{-1, -1}));
}

TEST_F(DisplayFixture, WithoutAlwaysHintTheMarkShowsOnOneFrame) {
  settings.AlwaysHint = false;
  display.SetGameState("........");
  display.ShowMoves({1, 7});
  // The first move decides: 1 has a fixed place at (60, 80), and the 7 after it, which would use
  // the move point, is not looked at.
  EXPECT_TRUE(MarkerAt(display.ComposeFrame(kW, kH), {60, 80}));
  EXPECT_FALSE(MarkerAt(display.ComposeFrame(kW, kH), {60, 80}));
}

TEST_F(DisplayFixture, SameHintAgainRestartsTheWindowButKeepsThePhase) {
  display.SetGameState("........");
  display.ShowMoves({0});
  display.ComposeFrame(kW, kH);  // shown; phase now "dark"
  display.ShowMoves({0});
  // The same mark again sets the frame count back to 0 but leaves the phase as it was. The next
  // frame is therefore dark, and the marker shows on frames 2, 4 and 6; frame 8 lies past the
  // seven.
  EXPECT_EQ(display.PaintCount(), 0);
  EXPECT_TRUE(display.BlinkPhase());
  int shown = 0;
  for (int frame = 1; frame <= 8; ++frame) shown += MarkerAt(display.ComposeFrame(kW, kH), {60, 60});
  EXPECT_EQ(shown, 3);  // frames 2, 4, 6
  display.ShowMoves({1});
  EXPECT_FALSE(display.BlinkPhase());
  EXPECT_EQ(display.PreviousMarks(), (Point{60, 80}));
}

TEST_F(DisplayFixture, MarkPlacementByFirstMove) {
  // A first move of 7 takes the move point relative to the card, scales it if the card is larger
  // than 210 x 160, and adds (1, 6). For 355 wide, 94 * 210 / 355 + 1 is 56.61, giving 56. Moves
  // 0, 1 and 5 have fixed places whatever the point is; the cases without a usable mark give (-1,
  // -1).
  struct Case {
    Rect rect;
    Point move;
    MoveList moves;
    Point mark;
  } cases[] = {
      {{100, 50, 519, 369}, {200, 150}, {7}, {51, 56}},  // 420 x 320 halves
      // The card area of the game, 355 x 326: the sums 56.61 and 49.68 are cut, not rounded,
      // and -0.77 and -0.38 cut toward zero.
      {{100, 50, 454, 375}, {194, 139}, {7}, {56, 49}},
      {{100, 50, 454, 375}, {97, 37}, {7}, {0, 0}},
      {{100, 50, 299, 199}, {200, 150}, {7}, {101, 106}},
      {{100, 50, 299, 199}, {-1, -1}, {7}, {-1, -1}},
      {{100, 50, 299, 199}, {200, 150}, {}, {-1, -1}},
      {{100, 50, 299, 199}, {200, 150}, {0, 7}, {60, 60}},
      {{100, 50, 299, 199}, {200, 150}, {1}, {60, 80}},
      {{100, 50, 299, 199}, {200, 150}, {5}, {60, 60}},
      {{100, 50, 299, 199}, {200, 150}, {8}, {-1, -1}},   // no such button
      {{100, 50, 299, 199}, {200, 150}, {-3}, {-1, -1}},
      {{300, 50, 299, 199}, {200, 150}, {7}, {-1, -1}},   // inverted card area
  };
  for (const Case& c : cases) {
    card_rect = c.rect;
    move_point.Set(c.move);
    invalidations = 0;
    display.ShowMoves(c.moves);
    EXPECT_EQ(display.HintMark(), c.mark) << c.rect.right << " " << c.moves.size();
    // Every call asks for exactly one repaint, also when there is no mark, since an older one may
    // have to be wiped off.
    EXPECT_EQ(invalidations, 1);
  }
}

TEST_F(DisplayFixture, LargeCardIsShrunkAndTheMarkLandsOnIt) {
  card_rect = {100, 50, 519, 369};
  card = Filled(420, 320, kCard);
  move_point.Set({200, 150});
  display.SetGameState("........");
  display.ShowMoves({7});
  const Image f = display.ComposeFrame(kW, kH);
  // Halved, the card is 210 x 160 and starts at (1, 6), so its last pixel is (210, 165). The
  // pixels beside these corners must already be skin.
  EXPECT_EQ(f.GetPixel(1, 6), kCard);
  EXPECT_EQ(f.GetPixel(210, 165), kCard);
  EXPECT_EQ(f.GetPixel(211, 165), kSkin);
  EXPECT_EQ(f.GetPixel(210, 166), kSkin);
  EXPECT_EQ(f.GetPixel(0, 6), kSkin);
  EXPECT_TRUE(MarkerAt(f, {51, 56}));
  EXPECT_EQ(f.GetPixel(39 + 8, 44 + 8), kRed);  // top-left of the red block, marker at (39, 44)
}

TEST_F(DisplayFixture, StateTextChoosesButtonOrCard) {
  // The first X wins, as in the text with two of them, and its position is the button's index. An
  // X at position 6 has no button picture and leaves the card showing, and texts shorter than
  // eight characters are accepted.
  struct Case {
    const char* text;
    int button;  // -1: the card
  } cases[] = {{"....X...", 4}, {".X.X....", 1}, {"......X.", -1}, {"........", -1}, {"X", 0}, {"..", -1}};
  for (const Case& c : cases) {
    display.SetGameState(c.text);
    const Image f = display.ComposeFrame(kW, kH);
    if (c.button < 0) {
      EXPECT_EQ(f.GetPixel(150, 100), kCard) << c.text;
      continue;
    }
    const Point at = CorvoDisplay::ButtonImagePos[size_t(c.button)];
    EXPECT_EQ(f.GetPixel(at.x, at.y), buttons[size_t(c.button)].GetPixel(0, 0)) << c.text;
    EXPECT_EQ(f.GetPixel(at.x - 1, at.y), kSkin) << c.text;
    EXPECT_EQ(f.GetPixel(150, 100), kSkin) << c.text;  // no card under a button
  }
}

TEST_F(DisplayFixture, EmptyStateShowsOnlyTheSkinAndKeepsTheBlink) {
  // SetGameState is not called here, so the state text is still empty. Such a frame is not counted
  // as painted, and the hint keeps its full run for when a state arrives.
  display.ShowMoves({0});
  const Image f = display.ComposeFrame(kW, kH);
  EXPECT_EQ(f, Filled(kW, kH, kSkin));
  EXPECT_EQ(display.PaintCount(), 0);
  EXPECT_FALSE(display.BlinkPhase());
  EXPECT_TRUE(display.ComposeFrame(0, 10).Empty());
}

TEST_F(DisplayFixture, WhiteCardPartsShowTheSkinAndEdgeMarkersClip) {
  card.SetPixel(10, 10, Rgb(255, 255, 255));
  move_point.Set({card_rect.left, card_rect.top});
  display.SetGameState("........");
  display.ShowMoves({7});
  const Image f = display.ComposeFrame(kW, kH);
  // Card pixel (10, 10) lands at (11, 16) on the panel, and being white it lets the skin through.
  EXPECT_EQ(f.GetPixel(11, 16), kSkin);
  // Mark (1, 6): the marker's top-left is off the panel; its red block is cut, not moved.
  EXPECT_EQ(f.GetPixel(0, 2), kRed);
  // The marker starts at (-11, -6), so its block spans -3 to 3 across and 2 to 8 down. (3, 8) is
  // the last red pixel, and (4, 9) falls on the marker's white part, where the card shows through.
  EXPECT_EQ(f.GetPixel(3, 8), kRed);
  EXPECT_EQ(f.GetPixel(4, 9), kCard);
}

}  // namespace
}  // namespace corvo
