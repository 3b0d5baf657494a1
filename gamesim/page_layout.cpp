/*
 * Places the parts of each screen as rectangles at fixed offsets from an anchor point, and turns a
 * click into the part it landed on. The card, reel and spin rectangles hang on the card's anchor,
 * while the buttons and score boxes take theirs from the caller. HitTest gets the anchor from
 * AnchorOf and tests against these same rectangles, so moving an offset moves the click area along
 * with whatever is painted from it.
 */
#include "gamesim/page_layout.h"

namespace corvo::gamesim {
namespace {

constexpr int32_t kColumnPitch = 72;
constexpr int32_t kRowPitch = 66;

Rect Offset(Point a, int32_t l, int32_t t, int32_t r, int32_t b) { return {a.x + l, a.y + t, a.x + r, a.y + b}; }

// Cells are numbered row by row from the top left, so index must not be negative.
int32_t ColumnOf(int32_t index) { return index % kCardSide; }
int32_t RowOf(int32_t index) { return index / kCardSide; }

// The bar's label decides where its right cap goes; the click area covers
// every label the bar shows.
constexpr int32_t kBonusBarRight = 93;

}  // namespace

Point AnchorOf(SimScreen screen) {
  switch (screen) {
    case SimScreen::kStart:
      return kStartButtonAnchor;
    case SimScreen::kCard:
      return kCardAnchor;
    case SimScreen::kFreeSpinsAward:
    case SimScreen::kFreeSpinsStart:
      return kPopupButtonAnchor;
    case SimScreen::kWildBonus:
      return kBonusBarAnchor;
    case SimScreen::kGameOver:
      return kGameOverAnchor;
  }
  return kCardAnchor;
}

Rect CellReadRect(int32_t index) {
  const int32_t c = ColumnOf(index), r = RowOf(index);
  // Column 1, for example, spans -389 + 72 = -317 to -336 + 72 = -264 from the anchor.
  return Offset(kCardAnchor, -389 + kColumnPitch * c, -136 + kRowPitch * r, -336 + kColumnPitch * c,
                -90 + kRowPitch * r);
}

// The read area grown by 4 each way. Cells become 62 wide and 55 high, less than the pitches of 72
// and 66, so neighbours do not overlap and a click matches one cell at most.
Rect CellRect(int32_t index) {
  const Rect read = CellReadRect(index);
  return {read.left - 4, read.top - 4, read.right + 4, read.bottom + 4};
}

Rect ReelReadRect(int32_t reel) {
  // Uses the card's column pitch, which keeps each reel under its column.
  return Offset(kCardAnchor, -388 + kColumnPitch * reel, 226, -336 + kColumnPitch * reel, 270);
}

Rect ReelWindowRect(int32_t reel) {
  const Rect read = ReelReadRect(reel);
  return {read.left - 5, read.top - 5, read.right + 5, read.bottom + 5};
}

Rect SpinButtonRect() { return Offset(kCardAnchor, -8, 151, 71, 181); }
Rect SpinsPlateRect() { return Offset(kCardAnchor, -36, -5, 5, 60); }
Rect BoardRect() { return Offset(kCardAnchor, -412, -152, 92, 192); }

Rect BlueButtonRect(Point anchor) { return Offset(anchor, -5, -14, 82, 15); }
Rect BonusBarRect(Point anchor) { return Offset(anchor, -16, -13, kBonusBarRight, 13); }
Rect PlayAgainRect(Point anchor) { return Offset(anchor, -3, -13, 156, 17); }
Rect TokensWonRect(Point anchor) { return Offset(anchor, -206, -75, -158, -36); }
Rect FinalScoreRect(Point anchor) { return Offset(anchor, -245, -161, -178, -146); }

PageTarget HitTest(SimScreen screen, Point page) {
  // Returned unchanged when the click hits nothing on this screen.
  PageTarget t;
  const Point anchor = AnchorOf(screen);
  switch (screen) {
    case SimScreen::kCard:
      for (int32_t i = 0; i < kCardCells; ++i)
        if (CellRect(i).Contains(page)) return {PageTarget::Kind::kCell, i};
      if (SpinButtonRect().Contains(page)) t.kind = PageTarget::Kind::kSpin;
      break;
    case SimScreen::kStart:
    case SimScreen::kFreeSpinsAward:
    case SimScreen::kFreeSpinsStart:
      if (BlueButtonRect(anchor).Contains(page)) t.kind = PageTarget::Kind::kPlay;
      break;
    case SimScreen::kWildBonus:
      if (BonusBarRect(anchor).Contains(page)) t.kind = PageTarget::Kind::kCollect;
      break;
    case SimScreen::kGameOver:
      if (PlayAgainRect(anchor).Contains(page)) t.kind = PageTarget::Kind::kPlayAgain;
      break;
  }
  return t;
}

}  // namespace corvo::gamesim
