// The card screen: title, the orange board with the card and its control
// column, the reels under the columns and the spin button.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "gamesim/page_layout.h"
#include "gamesim/screen_painters.h"

namespace corvo::gamesim {
namespace {

// The colours the program reads from this screen.
constexpr Colour kNumberInk = Rgb(254, 254, 254);
// Cell numbers take this colour when the cell is highlighted and not yet marked. Other cell
// numbers, and the numbers on the reels, use kNumberInk.
constexpr Colour kHighlightInk = Rgb(51, 102, 255);
constexpr Colour kWildGreen = Rgb(0, 176, 4);
constexpr Colour kRedSymbol = Rgb(223, 68, 71);
constexpr Colour kPlateOrange = Rgb(250, 171, 89);

constexpr Colour kBoardInteriorTop = Rgb(52, 22, 64);
constexpr Colour kBoardInteriorBottom = Rgb(30, 12, 42);
constexpr Colour kBrown = Rgb(80, 34, 8);

// The mask is rendered first because its width is needed to centre it and its height to place the
// subtitle 6 pixels below.
void PaintTitle(Canvas& canvas) {
  const LetterStyle title{20, 30, 4, 10, true, 2};
  const InkMask mask = RenderLetters("SPINMARK", title);
  const int32_t x = (kPageWidth - mask.width) / 2, y = 20;
  // The shadow is a copy of the title with outline and ink merged into one value, so it shows as a
  // single flat silhouette. It has to be drawn before the title, which then covers all but the 3
  // pixels sticking out to the right and below.
  InkMask shadow = mask;
  for (uint8_t& b : shadow.bits) b = b ? 1 : 0;
  canvas.DrawMask(shadow, x + 3, y + 3, Rgb(16, 4, 28), Rgb(16, 4, 28));
  canvas.DrawMaskGradient(mask, x, y, Rgb(255, 244, 170), Rgb(255, 140, 64), Rgb(74, 18, 96));
  DrawLettersCentred(canvas, "SLOT  BINGO", {6, 8, 2, 6, false, 0}, kPageWidth / 2, y + mask.height + 6,
                     Rgb(196, 168, 255));
}

// The board is built from back to front, each layer covering the middle of the one before, so the
// order of the calls matters. Corner radii shrink by as much as the rectangle is inset (22 and 3
// pixels in gives 19, 11 and 2 pixels in gives 9), which keeps the borders equally wide round the
// corners.
void PaintBoard(Canvas& canvas) {
  const Rect b = BoardRect();
  canvas.RoundRect({b.left + 4, b.top + 6, b.right + 4, b.bottom + 6}, 22, Rgb(10, 4, 20), Rgb(10, 4, 20));
  canvas.RoundRect(b, 22, kBrown, kBrown);
  canvas.RoundRect({b.left + 3, b.top + 3, b.right - 3, b.bottom - 3}, 19, Rgb(252, 156, 56), Rgb(206, 92, 20));
  // A lighter lip along the top of the frame.
  canvas.RoundRect({b.left + 14, b.top + 4, b.right - 14, b.top + 6}, 1, Rgb(255, 196, 112), Rgb(255, 178, 88));
  const Rect inner{b.left + 15, b.top + 15, b.right - 15, b.bottom - 15};
  canvas.RoundRect({inner.left - 2, inner.top - 2, inner.right + 2, inner.bottom + 2}, 11, kBrown, kBrown);
  canvas.RoundRect(inner, 9, kBoardInteriorTop, kBoardInteriorBottom);
}

// A cell has three looks: marked, lit or plain. Being marked wins over being highlighted, so a
// cell with both flags gets the dark background and the disc, without the glow.
void PaintCell(Canvas& canvas, const CardView& card, int32_t i) {
  const Rect cell = CellRect(i);
  const Rect read = CellReadRect(i);
  const bool marked = card.marked[size_t(i)];
  const bool lit = card.highlighted[size_t(i)] && !marked;
  if (lit) {
    canvas.RoundRect({cell.left - 2, cell.top - 2, cell.right + 2, cell.bottom + 2}, 9, Rgb(255, 222, 96),
                     Rgb(240, 170, 40));
    canvas.RoundRect(cell, 7, Rgb(224, 238, 255), Rgb(166, 202, 255));
    canvas.RoundFrame(cell, 7, 1, Rgb(120, 160, 230));
  } else {
    canvas.RoundRect(cell, 7, Rgb(100, 82, 128), Rgb(60, 44, 80));
    canvas.RoundRect({cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}, 6, Rgb(36, 30, 56), Rgb(4, 4, 12));
  }
  if (marked) {
    const int32_t cx = int32_t(cell.left + cell.Width() / 2), cy = int32_t(cell.top + cell.Height() / 2);
    canvas.Disc(cx + 1, cy + 2, 22, Rgb(12, 2, 16));
    canvas.Disc(cx, cy, 22, Rgb(140, 14, 78));
    canvas.Disc(cx, cy, 19, Rgb(214, 36, 118));
    canvas.Disc(cx - 6, cy - 7, 6, Rgb(240, 112, 170));
    // A marked cell ends here, so its number is not drawn at all.
    return;
  }
  DrawDigitsCentred(canvas, card.numbers[size_t(i)], DigitFace::kLarge, read, lit ? kHighlightInk : kNumberInk);
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first lies at
// -90 degrees, which is straight up because y grows downward: with centre (0, 0) and outer 18 it
// is (0, -18).
std::vector<std::pair<double, double>> Star(double cx, double cy, double outer, double inner) {
  std::vector<std::pair<double, double>> pts;
  for (int32_t k = 0; k < 10; ++k) {
    const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
    const double r = (k % 2 == 0) ? outer : inner;
    pts.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  return pts;
}

// Three stars on top of each other: a dark rim 2.5 pixels larger, the flat green body and a small
// highlight shifted up and to the left. For size 18 the body has radii 18 and 8.1.
void PaintWild(Canvas& canvas, int32_t cx, int32_t cy, int32_t size) {
  canvas.Polygon(Star(cx + 0.5, cy + 0.5, size + 2.5, (size + 2.5) * 0.45), Rgb(0, 84, 2));
  canvas.Polygon(Star(cx + 0.5, cy + 0.5, size, size * 0.45), kWildGreen);
  canvas.Polygon(Star(cx - 0.5, cy - 1.5, size * 0.4, size * 0.18), Rgb(110, 226, 110));
}

void PaintRedSymbol(Canvas& canvas, int32_t cx, int32_t cy, int32_t radius) {
  canvas.Disc(cx, cy, radius + 2, Rgb(110, 20, 24));
  canvas.Disc(cx, cy, radius, kRedSymbol);
  // Here a is how far each bar of the cross reaches along x and y, and t shifts its corners
  // sideways to give it thickness. Radius 16 gives a = 8 and t = 2.56, so the farthest corners lie
  // 10.56 and 5.44 from the centre, well inside the disc.
  const double a = radius * 0.5, t = radius * 0.16;
  canvas.Polygon(
      {{cx - a - t, cy - a + t}, {cx - a + t, cy - a - t}, {cx + a + t, cy + a - t}, {cx + a - t, cy + a + t}},
      Rgb(96, 14, 18));
  // The second bar is a polygon of its own. Under the even-odd rule, one path crossing itself
  // would leave a hole where the bars meet.
  canvas.Polygon(
      {{cx + a - t, cy - a - t}, {cx + a + t, cy - a + t}, {cx - a + t, cy + a + t}, {cx - a - t, cy + a - t}},
      Rgb(96, 14, 18));
}

// One symbol centred on (cx, cy), the middle of its reel's read rectangle `read`.
void PaintReelSymbol(Canvas& canvas, const ReelSymbol& s, const Rect& read, int32_t cx, int32_t cy) {
  // Numbers are placed by `read`, the other kinds by (cx, cy). A caller that moves a symbol must
  // shift both by the same amount.
  switch (s.kind) {
    case ReelSymbol::Kind::kNumber:
      DrawDigitsCentred(canvas, s.number, DigitFace::kLarge, read, kNumberInk);
      break;
    case ReelSymbol::Kind::kWild:
      PaintWild(canvas, cx, cy, 18);
      break;
    case ReelSymbol::Kind::kRed:
      PaintRedSymbol(canvas, cx, cy, 16);
      break;
    case ReelSymbol::Kind::kBlank:
      canvas.Fill({cx - 9, cy - 1, cx + 9, cy + 1}, Rgb(74, 74, 90));
      break;
  }
}

// The black fill comes first, then ten shaded rows at each end. Both gradients reach black on
// their inner side, so they join the middle without a visible step.
void PaintReelDrum(Canvas& canvas, const Rect& w) {
  canvas.Fill(w, Rgb(0, 0, 0));
  // The drum curves away at its top and bottom.
  canvas.VerticalGradient({w.left, w.top, w.right, w.top + 9}, Rgb(64, 64, 76), Rgb(0, 0, 0));
  canvas.VerticalGradient({w.left, w.bottom - 9, w.right, w.bottom}, Rgb(0, 0, 0), Rgb(64, 64, 76));
}

// A running reel: two symbols of its strip, one window height apart, seen
// through the window only. They are drawn on a picture of the window's size,
// which clips them, and that picture goes into the window.
void PaintRunningReel(Canvas& canvas, const ReelRun& run, const Rect& w, const Rect& read) {
  Image drum(int32_t(w.Width()), int32_t(w.Height()));
  Canvas local(drum);
  // Rectangles include their right and bottom edges, hence the minus one.
  const Rect at{0, 0, drum.Width() - 1, drum.Height() - 1};
  PaintReelDrum(local, at);
  const int32_t pitch = drum.Height();
  // The read rectangle is in page coordinates; taking off the window's corner turns it into
  // coordinates of the drum picture.
  const Rect local_read{read.left - w.left, read.top - w.top, read.right - w.left, read.bottom - w.top};
  const int32_t cx = int32_t(local_read.left + local_read.Width() / 2), cy = int32_t(local_read.top + local_read.Height() / 2);
  // The next symbol sits one window height above the shown one, so both move down together as the
  // offset grows. With a pitch of 60 and an offset of 20, the shown symbol is 20 rows below its
  // resting place and the next one 40 rows above it. At offset 60 the next one would be exactly in
  // place.
  for (const auto& [symbol, dy] : {std::pair{run.shown, run.offset}, std::pair{run.next, run.offset - pitch}}) {
    const Rect moved{local_read.left, local_read.top + dy, local_read.right, local_read.bottom + dy};
    PaintReelSymbol(local, symbol, moved, cx, cy + dy);
  }
  // Every pixel is copied, background included, so the window needs no painting beforehand and the
  // gold frame around it stays untouched.
  for (int32_t y = 0; y < drum.Height(); ++y)
    for (int32_t x = 0; x < drum.Width(); ++x) canvas.Set(w.left + x, w.top + y, drum.GetPixel(x, y));
}

void PaintReels(Canvas& canvas, const CardView& card) {
  const Rect housing{kCardAnchor.x - 404, kCardAnchor.y + 206, kCardAnchor.x - 40, kCardAnchor.y + 290};
  canvas.RoundRect({housing.left + 3, housing.top + 4, housing.right + 3, housing.bottom + 4}, 14, Rgb(8, 2, 16),
                   Rgb(8, 2, 16));
  canvas.RoundRect(housing, 14, Rgb(40, 40, 52), Rgb(40, 40, 52));
  canvas.RoundRect({housing.left + 2, housing.top + 2, housing.right - 2, housing.bottom - 2}, 12, Rgb(176, 176, 196),
                   Rgb(84, 84, 102));
  for (int32_t i = 0; i < kReels; ++i) {
    const Rect w = ReelWindowRect(i);
    const Rect read = ReelReadRect(i);
    // Three fills, each one pixel smaller on every side, leave a frame of three one-pixel rings.
    // The drum then covers the window itself.
    canvas.Fill({w.left - 3, w.top - 3, w.right + 3, w.bottom + 3}, Rgb(120, 86, 20));
    canvas.Fill({w.left - 2, w.top - 2, w.right + 2, w.bottom + 2}, Rgb(224, 176, 70));
    canvas.Fill({w.left - 1, w.top - 1, w.right + 1, w.bottom + 1}, Rgb(96, 64, 12));
    // While a reel runs, its picture comes from `runs` alone; the symbol in `reels` is drawn only
    // once it has stopped.
    if (card.runs[size_t(i)].running) {
      PaintRunningReel(canvas, card.runs[size_t(i)], w, read);
      continue;
    }
    PaintReelDrum(canvas, w);
    const int32_t cx = int32_t(read.left + read.Width() / 2), cy = int32_t(read.top + read.Height() / 2);
    PaintReelSymbol(canvas, card.reels[size_t(i)], read, cx, cy);
  }
}

// The SPINS plate: light orange, three bands round its edge, the top-right
// corner cut off diagonally. That corner is the card screen's anchor.
void PaintSpinsPlate(Canvas& canvas, const CardView& card) {
  const Rect p = SpinsPlateRect();
  constexpr int32_t kChamfer = 5;
  const Colour bands[] = {Rgb(92, 42, 12), Rgb(236, 126, 30), Rgb(120, 58, 18)};
  for (int32_t y = p.top; y <= p.bottom; ++y)
    for (int32_t x = p.left; x <= p.right; ++x) {
      // Distance from the diagonal cut, negative beyond it. On the top row x = right - 5 gives 0
      // and is painted, while the five pixels to its right are skipped. Each row below skips one
      // fewer, and from the sixth row on none are.
      const int32_t diagonal = (y - p.top) - (x - (p.right - kChamfer));
      if (diagonal < 0) continue;
      // Counting the diagonal as a fifth edge makes the bands follow the cut. Since d cannot be
      // negative here, 0 to 2 index `bands` and anything deeper is plain plate; the 3 must match
      // the number of bands.
      const int32_t d = std::min({y - p.top, p.bottom - y, x - p.left, p.right - x, diagonal});
      canvas.Set(x, y, d < 3 ? bands[d] : kPlateOrange);
    }
  DrawLettersCentred(canvas, "SPINS", {5, 7, 1, 3, false, 0}, int32_t(p.left + p.Width() / 2) - 1, p.top + 12, kBrown);
  DrawDigitsCentred(canvas, card.spins_left, DigitFace::kCounter13Bold,
                    {p.left + 3, p.top + 24, p.right - 3, p.bottom - 4}, kBrown);
}

// `ink` colours only the label. The value is pure white on every plate, one step away from
// kNumberInk in each channel.
void PaintCounterPlate(Canvas& canvas, const Rect& r, std::string_view label, int32_t value, Colour top, Colour bottom,
                       Colour rim, Colour ink) {
  canvas.RoundRect(r, 8, rim, rim);
  canvas.RoundRect({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, 6, top, bottom);
  DrawLettersCentred(canvas, label, {5, 7, 1, 3, false, 0}, int32_t(r.left + r.Width() / 2), r.top + 7, ink);
  DrawDigitsCentred(canvas, value, DigitFace::kCounter13Bold, {r.left + 4, r.top + 18, r.right - 4, r.bottom - 4},
                    Rgb(255, 255, 255));
}

void PaintSpinButton(Canvas& canvas, SpinButtonLook look) {
  const Rect r = SpinButtonRect();
  // These colours serve any look other than bright or dimmed. The shape and label position are the
  // same for all looks.
  Colour rim = Rgb(110, 170, 240), top = Rgb(22, 48, 128), bottom = Rgb(8, 20, 70), ink = Rgb(128, 192, 255);
  if (look == SpinButtonLook::kBright) {
    rim = Rgb(170, 214, 255), top = Rgb(46, 96, 196), bottom = Rgb(22, 56, 140), ink = Rgb(196, 234, 255);
  } else if (look == SpinButtonLook::kDimmed) {
    rim = Rgb(92, 88, 100), top = Rgb(66, 62, 74), bottom = Rgb(44, 40, 50), ink = Rgb(104, 100, 112);
  }
  canvas.RoundRect({r.left + 2, r.top + 3, r.right + 2, r.bottom + 3}, 9, Rgb(16, 6, 24), Rgb(16, 6, 24));
  canvas.RoundRect(r, 9, rim, rim);
  canvas.RoundRect({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, 7, top, bottom);
  const Point o = SpinLabelOrigin();
  DrawLetters(canvas, "SPIN", SpinLabelStyle(), o.x, o.y, ink);
}

void PaintLegend(Canvas& canvas) {
  const Point a = kCardAnchor;
  const LetterStyle small{5, 7, 1, 3, false, 0};
  PaintWild(canvas, a.x - 22, a.y + 88, 8);
  DrawLetters(canvas, "ANY CELL", small, a.x - 8, a.y + 85, Rgb(196, 230, 196));
  PaintRedSymbol(canvas, a.x - 22, a.y + 114, 7);
  DrawLetters(canvas, "NO MATCH", small, a.x - 8, a.y + 111, Rgb(240, 196, 196));
}

}  // namespace

// Both the measuring in SpinLabelOrigin and the drawing in PaintSpinButton take the style from
// here, so the label stays centred when it changes.
LetterStyle SpinLabelStyle() { return {8, 13, 2, 4, true, 0}; }

// Gives the top-left corner of the label, found by rendering it and halving the space left over.
// An odd remainder goes to the right or bottom: 51 spare pixels put 25 on the left and 26 on the
// right.
Point SpinLabelOrigin() {
  const Rect r = SpinButtonRect();
  const InkMask mask = RenderLetters("SPIN", SpinLabelStyle());
  return {r.left + int32_t(r.Width() - mask.width) / 2, r.top + int32_t(r.Height() - mask.height) / 2};
}

// Later calls paint over earlier ones, so the backdrop must come first and the board before the
// cells and whatever else lies on it. Plates, legend and reels are placed relative to kCardAnchor
// and move with it.
void PaintCardScreen(Canvas& canvas, const CardView& card) {
  PaintBackdrop(canvas);
  PaintTitle(canvas);
  PaintBoard(canvas);
  for (int32_t i = 0; i < kCardCells; ++i) PaintCell(canvas, card, i);
  const Point a = kCardAnchor;
  PaintCounterPlate(canvas, {a.x - 36, a.y - 136, a.x + 78, a.y - 76}, "SCORE", card.score, Rgb(20, 72, 98),
                    Rgb(8, 36, 56), Rgb(120, 196, 220), Rgb(176, 232, 244));
  PaintCounterPlate(canvas, {a.x - 36, a.y - 68, a.x + 78, a.y - 14}, "LINES", card.lines, Rgb(70, 40, 110),
                    Rgb(40, 20, 70), Rgb(176, 140, 230), Rgb(220, 200, 255));
  PaintSpinsPlate(canvas, card);
  PaintCounterPlate(canvas, {a.x + 12, a.y - 5, a.x + 78, a.y + 60}, "FREE", card.free_spins, Rgb(40, 150, 120),
                    Rgb(14, 84, 66), Rgb(140, 226, 196), Rgb(224, 255, 240));
  PaintLegend(canvas);
  PaintSpinButton(canvas, card.spin);
  PaintReels(canvas, card);
  DrawLetters(canvas, "GAME " + std::to_string(card.game_number), {5, 7, 1, 4, false, 0}, a.x - 22, a.y + 240,
              Rgb(210, 196, 240));
  DrawLettersCentred(canvas, "MARK EVERY BLUE NUMBER - THEN SPIN", {5, 7, 1, 4, false, 0}, kPageWidth / 2, 560,
                     Rgb(150, 130, 196));
}

}  // namespace corvo::gamesim
