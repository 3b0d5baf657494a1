// Clicks where the program clicks reach the right part of the page.
#include <gtest/gtest.h>

#include "gamesim/page_layout.h"
#include "gamesim/spinmark_page.h"

namespace corvo::gamesim {
namespace {

using Kind = PageTarget::Kind;

// Tries every pixel of r, edges included. A failed ASSERT leaves only this helper, so the caller
// goes on with its next case.
void ExpectEverywhere(SimScreen screen, const Rect& r, Kind kind, const char* what) {
  for (int32_t y = r.top; y <= r.bottom; ++y)
    for (int32_t x = r.left; x <= r.right; ++x)
      ASSERT_EQ(HitTest(screen, {x, y}).kind, kind) << what << " at " << x << "," << y;
}

TEST(SpinmarkInput, TheProgramsClickAreasHitTheirTargets) {
  // Cells: within 3 pixels of (left + 15, top + 15) of the cell's reading rectangle.
  for (int32_t i = 0; i < kCardCells; ++i) {
    const Rect read = CellReadRect(i);
    // Tries 49 points per cell; checking the index as well catches a point that lands in a
    // neighbouring cell.
    for (int32_t dy = -3; dy <= 3; ++dy)
      for (int32_t dx = -3; dx <= 3; ++dx) {
        const PageTarget t = HitTest(SimScreen::kCard, {read.left + 15 + dx, read.top + 15 + dy});
        ASSERT_EQ(t.kind, Kind::kCell);
        ASSERT_EQ(t.cell, i);
      }
  }
  struct Case {
    SimScreen screen;
    Rect area;  // from the anchor, as the program computes it
    Kind kind;
    const char* what;
  };
  // Offsets are inclusive and may be negative: for PLAY, an anchor at (100, 50) would give x from
  // 101 to 176 and y from 37 to 64.
  const Case cases[] = {
      {SimScreen::kStart, {1, -13, 76, 14}, Kind::kPlay, "PLAY"},
      {SimScreen::kFreeSpinsAward, {6, -11, 77, 10}, Kind::kPlay, "FREE SPINS"},
      {SimScreen::kFreeSpinsStart, {4, -11, 77, 11}, Kind::kPlay, "PLAY SPINS"},
      {SimScreen::kCard, {-8, 151, 71, 181}, Kind::kSpin, "spin"},
      {SimScreen::kWildBonus, {-5, -9, 78, 11}, Kind::kCollect, "COLLECT"},
      {SimScreen::kGameOver, {30, -12, 152, 15}, Kind::kPlayAgain, "PLAY AGAIN"},
  };
  for (const Case& c : cases) {
    const Point a = AnchorOf(c.screen);
    ExpectEverywhere(c.screen, {a.x + c.area.left, a.y + c.area.top, a.x + c.area.right, a.y + c.area.bottom}, c.kind,
                     c.what);
    EXPECT_EQ(HitTest(c.screen, {2, 2}).kind, Kind::kNothing) << c.what;
  }
  // A cell's place on another screen is not a cell.
  const Point cell{CellReadRect(0).left + 15, CellReadRect(0).top + 15};
  EXPECT_EQ(HitTest(SimScreen::kStart, cell).kind, Kind::kNothing);
  EXPECT_EQ(HitTest(SimScreen::kWildBonus, cell).kind, Kind::kNothing);
}

// An offset of 38 lies about the middle of the PLAY area's 1 to 76, well away from its edges.
Point PlayPoint(SimScreen s) { return {AnchorOf(s).x + 38, AnchorOf(s).y}; }

TEST(SpinmarkInput, PageActsOnPrimaryPresses) {
  SpinmarkPage page(5);
  const Image before = page.Picture();
  // Neither a secondary press nor a primary release may act or be counted; both come before the
  // real click, while the start screen can still show a change.
  page.MouseButton(PlayPoint(SimScreen::kStart), PointerButton::kSecondary, true);
  page.MouseButton(PlayPoint(SimScreen::kStart), PointerButton::kPrimary, false);
  EXPECT_EQ(page.Game().Screen(), SimScreen::kStart);
  EXPECT_EQ(page.Game().Session().clicks, 0);
  page.Click(PlayPoint(SimScreen::kStart));
  EXPECT_EQ(page.Game().Screen(), SimScreen::kCard);
  EXPECT_FALSE(page.Picture() == before);

  // All red lights no cell, which is what makes the later click on cell 7 a mistake instead of a
  // mark.
  page.Game().ScriptSpin(
      {ReelSymbol::Red(), ReelSymbol::Red(), ReelSymbol::Red(), ReelSymbol::Red(), ReelSymbol::Red()});
  const Rect spin = SpinButtonRect();
  // The corner pixel counts as part of the button because the rectangle's bottom edge is
  // inclusive.
  page.Click({spin.left, spin.bottom});
  EXPECT_EQ(page.Game().RegularSpinsLeft(), page.Game().Rules().spins_per_game - 1);
  page.Click({CellReadRect(7).left + 15, CellReadRect(7).top + 15});
  EXPECT_EQ(page.Game().Current()->mistakes, 1);
  page.Click({1, 1});
  // PLAY, spin, the cell and the empty corner make four. A click that hits nothing is still
  // counted, but is no mistake.
  EXPECT_EQ(page.Game().Session().clicks, 4);
  EXPECT_EQ(page.Game().Current()->mistakes, 1);
}

}  // namespace
}  // namespace corvo::gamesim
