/*
 * Reads button states, card cells, reels and end-of-game numbers from the pixels around the
 * anchor. The rectangles are fixed offsets in page pixels from the anchor or from a template found
 * near it, so the anchor and ButtonRects must be set before any read. DetectButton looks for
 * templates and may swap a search rectangle for the one to click. ReadCard and ReadReels reuse a
 * value while the pixels under it are unchanged and otherwise go through ReadNumber. ReadersReach
 * tells a pass how much to copy, so a newly read rectangle must be added there too.
 */
#include <algorithm>

#include "game/game_screen.h"
#include "vision/region_search.h"
#include "vision/template_catalogue.h"

namespace corvo {
namespace {

constexpr Colour kHighlight = Rgb(51, 102, 255);
constexpr Colour kCardInk = Rgb(254, 254, 254);
constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kWildGreen = Rgb(0, 176, 4);
constexpr Colour kRedSymbol = Rgb(223, 68, 71);
constexpr Colour kDarkBand = Rgb(33, 33, 33);
constexpr Colour kEdgeOrange = Rgb(255, 150, 0);

constexpr int32_t kLargeDigits = 2004;
constexpr int32_t kSmallDigits = 2001;

}  // namespace

// Entries not assigned below keep the single pixel (0, 10), since edges are inclusive. The bar and
// play-again entries are search areas at first, not yet places to click.
std::array<Rect, kButtonRectCount> InitialButtonRects(Point anchor) {
  std::array<Rect, kButtonRectCount> r;
  r.fill({0, 10, 0, 10});
  const int32_t ax = anchor.x;
  const int32_t ay = anchor.y;
  r[kPlayButton] = {ax + 1, ay - 13, ax + 76, ay + 14};
  r[kFreeSpinsButton] = {ax + 6, ay - 11, ax + 77, ay + 10};
  r[kPlaySpinsButton] = {ax + 4, ay - 11, ax + 77, ay + 11};
  r[kSpinButton] = {ax - 8, ay + 151, ax + 71, ay + 181};
  r[kBarButton] = {ax - 24, ay - 21, ax + 96, ay + 24};
  r[kPlayAgainButton] = {ax - 53, ay - 60, ax + 227, ay + 66};
  return r;
}

Rect BarButtonRect(Point bar) { return {bar.x - 5, bar.y - 9, bar.x + 78, bar.y + 11}; }

Rect GameOverSearchRect(Point anchor) { return {anchor.x - 82, anchor.y - 66, anchor.x + 216, anchor.y + 86}; }

Rect PlayAgainButtonRect(Point edge) { return {edge.x + 30, edge.y - 12, edge.x + 152, edge.y + 15}; }

// GameOverTest unpacks these by position: the band, then the patch below the edge point, then the
// one above it. Keep the order.
std::array<Rect, 3> GameOverTestRects(Point edge) {
  return {Rect{edge.x + 35, edge.y - 8, edge.x + 140, edge.y + 10},
          Rect{edge.x + 20, edge.y + 12, edge.x + 30, edge.y + 28},
          Rect{edge.x + 20, edge.y - 23, edge.x + 30, edge.y - 7}};
}

Rect CardPictureRect(Point anchor) { return {anchor.x - 396, anchor.y - 144, anchor.x - 42, anchor.y + 181}; }

// With the anchor at (0, 0) the result is a set of offsets, which PassRect adds to the edges of
// its search region.
Rect ReadersReach() {
  const Point a{0, 0};
  Rect reach{0, 0, 0, 0};
  auto add = [&](const Rect& r) {
    reach = {std::min(reach.left, r.left), std::min(reach.top, r.top), std::max(reach.right, r.right),
             std::max(reach.bottom, r.bottom)};
  };
  // A template found in a searched rectangle may lie at any point of it, and
  // the rectangles read next follow it: their corners bound where they go.
  auto corners = [](const Rect& r) {
    return std::array<Point, 2>{Point{r.left, r.top}, Point{r.right, r.bottom}};
  };
  for (int i = 0; i < kCardCells; ++i) add(CardCellTextRect(a, i));
  for (int i = 0; i < kCardColumns; ++i) add(ReelTextRect(a, i));
  add(CardPictureRect(a));
  add(TokensWonTextRect(a));
  add(FinalScoreTextRect(a));
  const std::array<Rect, kButtonRectCount> buttons = InitialButtonRects(a);
  for (int i = 0; i < kButtonPositions; ++i) add(buttons[size_t(i)]);  // entries 6 and 7 are never read
  for (const Point& p : corners(buttons[kBarButton])) add(BarButtonRect(p));
  for (const Rect& r : GameOverTestRects(a)) add(r);
  add(GameOverSearchRect(a));
  // This sets the right edge of the reach: a panel edge found at x = 216 puts the play-again
  // button as far right as 216 + 152 = 368. The left edge, -396, comes from the card picture.
  for (const Point& p : corners(GameOverSearchRect(a))) {
    add(PlayAgainButtonRect(p));
    for (const Rect& r : GameOverTestRects(p)) add(r);
  }
  return reach;
}

// Needed after each new Anchor: it also puts back the wide search area that DetectButton narrowed
// for the bar button, without which the next search would cover only the old click rectangle.
void GameScreen::SetButtonRects() { ButtonRects = InitialButtonRects(Anchor); }

// Gives 'X' for a button found and '.' for one not found or an unknown position. The tolerance is
// a reference into the tracking state, set for each search and back to 0 at the end.
char GameScreen::DetectButton(int position) {
  int32_t& tolerance = tracking.MatchTolerance;
  Point p;
  auto find = [&](uint16_t id, int entry) { return FindOnPage(id, p, ButtonRects[size_t(entry)], tolerance); };
  bool found = false;
  switch (position) {
    case kPlayButton:
    case kFreeSpinsButton:
    case kPlaySpinsButton: {
      // Indexed by position, so the three button codes must be 0 to 2 in the order of these
      // labels.
      constexpr uint16_t kLabels[] = {template_id::kPlayLabel, template_id::kReeSpLabel, template_id::kAySpLabel};
      tolerance = kTemplateTolerance;
      found = FindOnPage(kLabels[position], p, ButtonRects[size_t(position)], tolerance);
      break;
    }
    case kSpinButton:
      tolerance = kTemplateTolerance;
      found = find(template_id::kDarkLabelSlice, kSpinButton) || find(template_id::kBrightLabelSlice, kSpinButton);
      break;
    case kBarButton:
      tolerance = kTemplateTolerance;
      found = find(template_id::kYellowBarShaded, kBarButton) || find(template_id::kYellowBarFlat, kBarButton);
      // From now on the entry is where the bar button is clicked.
      if (found) ButtonRects[kBarButton] = BarButtonRect(p);
      break;
    case kPlayAgainButton: {
      tolerance = kGameOverTolerance;
      ButtonRects[kPlayAgainButton] = GameOverSearchRect(Anchor);
      found = find(template_id::kGameOverEdgeShaded, kPlayAgainButton) ||
              find(template_id::kGameOverEdgePale, kPlayAgainButton) || find(template_id::kGameOverEdge, kPlayAgainButton);
      found = found && GameOverTest(p);
      if (found) ButtonRects[kPlayAgainButton] = PlayAgainButtonRect(p);
      break;
    }
    default: break;
  }
  tolerance = 0;
  return found ? 'X' : '.';
}

// An edge template alone does not prove the panel. The band must hold at least 50 dark or 50 black
// pixels, counted apart: 49 of each fails. Then one of the two patches must hold at least 10
// orange ones.
bool GameScreen::GameOverTest(Point p) {
  const auto [band, below, above] = GameOverTestRects(p);
  if (CountColourInRegion(capture_, GameWindow, capture_.Shown(kDarkBand), band, 5) < 50 &&
      CountColourInRegion(capture_, GameWindow, capture_.Shown(kBlack), band, 5) < 50) {
    return false;
  }
  if (CountColourInRegion(capture_, GameWindow, capture_.Shown(kEdgeOrange), below, 35) >= 10) return true;
  return CountColourInRegion(capture_, GameWindow, capture_.Shown(kEdgeOrange), above, 35) >= 10;
}

bool GameScreen::RecallRead(LastRead& last, const Rect& r) const {
  return last.pixels.SameAs(capture_.PassImage(), capture_.InPassImage(r));
}

// The pixels come from the current pass image, so call this in the same pass that produced the
// value; otherwise a later recall would pair the value with pixels it was not read from.
void GameScreen::KeepRead(LastRead& last, const Rect& r, int32_t value, bool highlighted) {
  last.pixels.Take(capture_.PassImage(), capture_.InPassImage(r));
  last.value = value;
  last.highlighted = highlighted;
}

void GameScreen::ReadCard() {
  Card& cells = model_.ScreenCells;
  cells.clear();
  for (int i = 0; i < kCardCells; ++i) {
    const Rect cell = CardCellTextRect(Anchor, i);
    mainType m;
    // TargetOf finds a cell again by comparing these exact coordinates with the move point, so
    // both must come from the same offsets.
    m.x = cell.left + 15;
    m.y = cell.top + 15;
    LastRead& last = last_cells_[size_t(i)];
    if (RecallRead(last, cell)) {
      m.value = last.value;
      m.highlighted = last.highlighted;
      cells.push_back(m);
      continue;
    }
    // A lit cell is one with any of the highlight's blue, its digits drawn in it: the same bits give both.
    Reader.Setup(GameWindow, Anchor.x, Anchor.y, kLargeDigits);
    InkRows lit;
    if (Reader.InkIn(cell, capture_.Shown(kHighlight), 5, lit)) {
      m.highlighted = lit.Columns() != 0;
      m.value = ReadNumber(cell, &lit);
    } else {
      // Without ink rows the highlight is counted on its own, and ReadNumber reads the text in the
      // highlight colour itself if the card ink gives nothing.
      m.highlighted = CountColourInRegion(capture_, GameWindow, capture_.Shown(kHighlight), cell, 5) > 0;
      m.value = ReadNumber(cell);
    }
    KeepRead(last, cell, m.value, m.highlighted);
    cells.push_back(m);
  }
}

void GameScreen::ReadReels() {
  Reels& reels = model_.ScreenReels;
  reels.clear();
  for (int i = 0; i < kCardColumns; ++i) {
    const Rect reel = ReelTextRect(Anchor, i);
    LastRead& last = last_reels_[size_t(i)];
    if (RecallRead(last, reel)) {
      reels.push_back(last.value);
      continue;
    }
    int32_t v = ReadNumber(reel);
    // Colours are tested only where no number was read. A reel with neither colour stays 0, which
    // InMotion takes as blank.
    if (v == 0) {
      // The wild's green wins over the red symbol.
      if (CountColourInRegion(capture_, GameWindow, capture_.Shown(kWildGreen), reel, 25) != 0) {
        v = WildReel;
      } else if (CountColourInRegion(capture_, GameWindow, capture_.Shown(kRedSymbol), reel, 25) != 0) {
        v = RedSymbolReel;
      }
    }
    KeepRead(last, reel, v, false);
    // Counts changed pixels even when the value comes out the same, so a running reel that repeats
    // a number still breaks the run of equal looks.
    ++last.changes;
    reels.push_back(v);
  }
}

// Tries the card ink first and the highlight colour only when that gives 0, which stands for no
// number. Ink rows passed in must have been taken from the same rectangle; they replace the second
// text read.
int32_t GameScreen::ReadNumber(const Rect& r, const InkRows* highlight_ink) {
  Reader.Setup(GameWindow, Anchor.x, Anchor.y, kLargeDigits);
  int32_t n = TextRecog::TextToNumber(Reader.ReadText(r.left, r.top, r.right, r.bottom, capture_.Shown(kCardInk),
                                                      capture_.Shown(kBlack), false, 5, 1, true));
  if (n == 0 && highlight_ink) return TextRecog::TextToNumber(Reader.ReadInk(*highlight_ink, 1, true));
  if (n == 0) {
    n = TextRecog::TextToNumber(Reader.ReadText(r.left, r.top, r.right, r.bottom, capture_.Shown(kHighlight),
                                                capture_.Shown(kBlack), false, 5, 1, true));
  }
  return n;
}

// The Reader is shared with the large digits, so each number read selects its own digit set first.
int32_t GameScreen::ReadSmallNumber(const Rect& r) {
  Reader.Setup(GameWindow, Anchor.x, Anchor.y, kSmallDigits);
  return TextRecog::TextToNumber(Reader.ReadText(r.left, r.top, r.right, r.bottom, capture_.Shown(kWhite),
                                                 capture_.Shown(kBlack), false, 25, 1, true));
}

int32_t GameScreen::ReadTokensWon() { return ReadSmallNumber(TokensWonTextRect(Anchor)); }

int32_t GameScreen::ReadFinalScore() { return ReadSmallNumber(FinalScoreTextRect(Anchor)); }

// Cells run row by row. With five columns, index 7 is column 2 of row 1: x from anchor - 245 to
// anchor - 192, y from anchor - 70 to anchor - 24.
Rect CardCellTextRect(Point anchor, int index) {
  const int32_t c = index % kCardColumns;
  const int32_t r = index / kCardColumns;
  return {anchor.x - 389 + 72 * c, anchor.y - 136 + 66 * r, anchor.x - 336 + 72 * c, anchor.y - 90 + 66 * r};
}

// Reels keep the 72-pixel spacing of the card columns; TargetOf relies on reel and column numbers
// matching when it looks for a wild.
Rect ReelTextRect(Point anchor, int reel) {
  return {anchor.x - 388 + 72 * reel, anchor.y + 226, anchor.x - 336 + 72 * reel, anchor.y + 270};
}

Rect TokensWonTextRect(Point anchor) { return {anchor.x - 206, anchor.y - 75, anchor.x - 158, anchor.y - 36}; }

Rect FinalScoreTextRect(Point anchor) { return {anchor.x - 245, anchor.y - 161, anchor.x - 178, anchor.y - 146}; }

void GameScreen::CaptureCardImage(const Rect& r) {
  CardRect = r;
  capture_.CaptureRegionInto(GameWindow, r, CardImage);
}

// Runs after DetectButton, so the bar and play-again pictures show the click rectangle rather than
// the search area. The loop ends at the shorter of the images and the state text.
void GameScreen::CaptureButtonImages(std::string_view state_text) {
  for (size_t i = 0; i < ButtonImages.size() && i < state_text.size(); ++i) {
    // The first picture of each button is kept for the rest of the run.
    if (ShowsButton(state_text, int(i)) && ButtonImages[i].Empty())
      ButtonImages[i] = capture_.CaptureRegion(GameWindow, ButtonRects[i]);
  }
}

}  // namespace corvo
