// The game page, 848 x 600: every screen of the game in our own drawing, with the
// game's pictures, digits, colours and offsets from the anchor where its readers look.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/other_art/backdrop.h"
#include "tests/other_art/canvas.h"
#include "tests/other_art/digits.h"
#include "tests/other_art/letters.h"
#include "tests/other_art/other_art.h"
#include "vision/template_catalogue.h"

namespace corvo::other_art {
namespace {

// The colours the readers test, exactly as the game draws them.
constexpr Colour kCellInk = Rgb(254, 254, 254);
// One level above kCellInk. Both inks go to the canvas untamed, since Tame would darken them far
// from what the readers test.
constexpr Colour kCounterInk = Rgb(255, 255, 255);
constexpr Colour kLit = Rgb(51, 102, 255);
constexpr Colour kWild = Rgb(0, 176, 4);
constexpr Colour kRedSymbol = Rgb(223, 68, 71);
constexpr Colour kOrange = Rgb(255, 150, 0);
constexpr Colour kDarkBand = Rgb(33, 33, 33);
constexpr Colour kBlack = Rgb(0, 0, 0);

// Negative amounts shrink the rectangle.
Rect Grow(const Rect& r, int32_t dx, int32_t dy) { return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy}; }

// Where the reader reads cell i and reel i.
Rect CellReadRect(Point a, int i) {
  // Cells count along the rows, 72 pixels apart across and 66 down, each 54 x 47 with both edges
  // included. Cell 7 is column 2 of row 1, so its left is a.x - 245 and its top a.y - 70.
  const int32_t c = i % 5, r = i / 5;
  return {a.x - 389 + 72 * c, a.y - 136 + 66 * r, a.x - 336 + 72 * c, a.y - 90 + 66 * r};
}
// The same 72-pixel step as the cells puts each reel under its column of the card.
Rect ReelReadRect(Point a, int i) { return {a.x - 388 + 72 * i, a.y + 226, a.x - 336 + 72 * i, a.y + 270}; }
// With an even width or height there are two middle pixels, and this gives the left or upper one.
Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A number in glyph-table digits, centred on `centre`.
void DrawNumber(Canvas& c, int32_t number, const DigitStyle& style, Point centre, Colour ink) {
  // A digit missing from the set gives an empty picture, and then nothing is drawn.
  const InkPicture p = NumberPicture(number, style);
  c.Mask(p.ink, p.width, {centre.x - p.width / 2, centre.y - p.height / 2}, ink);
}

// The variant also sets the gap, which cycles through 1, 2 and 3 blank columns: variant 4 gives a
// gap of 2. Height 0 asks for glyphs of any height.
DigitStyle LargeDigits(const Look& look) { return {2004, look.digit_variant, 0, 1 + look.digit_variant % 3}; }

void DrawTitle(Canvas& c, const std::string& text, Point at, Colour fill) {
  LetterStyle s;
  s.width = 14;
  s.height = 24;
  s.spacing = 3;
  s.fill = Tame(fill);
  s.outlined = true;
  s.outline = Rgb(30, 14, 8);
  s.lower_rows = 9;
  // Tamed on its own, because darkening a clear colour can bring it near a kept one.
  s.lower_fill = Tame(Shade(fill, -60));
  DrawLetters(c, text, at, s);
}

void DrawCaption(Canvas& c, const std::string& text, Point at, Colour fill, int32_t scale = 2) {
  // The 5 x 7 face and its spacing grow together, so scale 2 is 10 x 14 with 2 pixels between
  // letters.
  LetterStyle s;
  s.width = 5 * scale;
  s.height = 7 * scale;
  s.spacing = scale;
  s.fill = Tame(fill);
  DrawLetters(c, text, at, s);
}

// The short words on the buttons, 9 x 13 a letter, in their own colour.
void DrawButtonWord(Canvas& c, const std::string& word, Point at, Colour fill) {
  LetterStyle s;
  s.width = 9;
  s.height = 13;
  s.spacing = 3;
  // Not tamed: callers pass a colour that has to appear exactly as given.
  s.fill = fill;
  DrawLetters(c, word, at, s);
}

// The game's name across the top and, on the card, the score beside it.
void DrawHeader(Canvas& c, const Shot& shot) {
  // A sparse page drops all that no reader looks at, and the whole header is such decoration.
  if (shot.look.sparse) return;
  DrawTitle(c, "SPINMARK", {26, 14}, Rgb(236, 176, 64));
  if (shot.screen != Screen::kCard) return;
  const Rect box{600, 12, 830, 50};
  c.RoundBox(box, 6, Tame(Shade(shot.look.page_a, -10)), Tame(Shade(shot.look.page_a, 60)));
  DrawCaption(c, "SCORE", {box.left + 10, box.top + 12}, Rgb(150, 200, 230));
  DrawCaption(c, std::to_string(shot.score), {box.left + 90, box.top + 12}, Rgb(240, 210, 120));
}

void DrawDab(Canvas& c, const Look& look, const Rect& r, Dice& dice) {
  const Point m = Centre(r);
  const Colour ink = Tame(look.dab_colour);
  switch (look.dab) {
    case Dab::kDisc:
      c.Disc(m, 16, ink);
      c.Disc({m.x - 5, m.y - 6}, 4, Tame(Shade(ink, 50)));
      break;
    case Dab::kRing:
      c.Ring(m, 18, 4, ink);
      c.Disc(m, 5, Tame(Shade(ink, -40)));
      break;
    case Dab::kCross:
      c.Line({m.x - 14, m.y - 14}, {m.x + 14, m.y + 14}, 4, ink);
      c.Line({m.x - 14, m.y + 14}, {m.x + 14, m.y - 14}, 4, ink);
      break;
    case Dab::kSplash:
      c.Disc(m, 12, ink);
      // At most 18 + 5 pixels sideways and 16 + 5 up or down from the middle, so every blot stays
      // inside the 54 x 47 read rectangle.
      for (int k = 0; k < 7; ++k)
        c.Disc({m.x + dice.Between(-18, 18), m.y + dice.Between(-16, 16)}, dice.Between(2, 5), ink);
      break;
  }
}

// One card cell: its tile, then a dab, or its number with the lit colour inside the rectangle the reader counts.
void DrawCell(Canvas& c, const Shot& shot, Point a, int i, Dice& dice) {
  const Look& look = shot.look;
  // The tile reaches 4 pixels past the read rectangle on each side, which is also the click area
  // CellRect reports. Tiles are 62 x 55, so 10 pixels stay free between columns and 11 between
  // rows.
  const Rect read = CellReadRect(a, i), tile = Grow(read, 4, 4);
  const Colour base = Tame(look.cell);
  for (int32_t y = tile.top; y <= tile.bottom; ++y)
    for (int32_t x = tile.left; x <= tile.right; ++x)
      c.Put(x, y, look.textured_cells ? Tame(Shade(base, dice.Between(-12, 12))) : base);
  c.Frame(tile, 1, Tame(Shade(base, 44)));
  // A marked cell stops here, without number or highlight, even when its lit flag is set.
  if (shot.marked[size_t(i)]) {
    DrawDab(c, look, read, dice);
    return;
  }
  const bool lit = shot.lit[size_t(i)];
  // The fill and the dither go down before the number so that the digits stay whole on top of
  // them. The fill ends 2 pixels short of the tile's edge and leaves its frame visible.
  if (lit && look.highlight == Highlight::kFill) c.Fill(Grow(read, 2, 2), kLit);
  if (lit && look.highlight == Highlight::kDither)
    for (int32_t y = read.top + 1; y < read.bottom; ++y)
      for (int32_t x = read.left + 1; x < read.right; ++x)
        if ((x + y) % 2 == 0) c.Put(x, y, kLit);
  // One pixel right and down of the rounded-down centre.
  const Point middle{Centre(read).x + 1, Centre(read).y + 1};
  DrawNumber(c, shot.numbers[size_t(i)], LargeDigits(look), middle,
             lit && look.highlight == Highlight::kInk ? kLit : kCellInk);
  if (!lit) return;
  // These strokes are drawn over the finished number and stay within the read rectangle, where lit
  // pixels are counted.
  switch (look.highlight) {
    case Highlight::kThinFrame: c.Frame(read, 1, kLit); break;
    // Shrunk by one first, so the two rings lie one and two pixels inside the edge.
    case Highlight::kDoubleFrame: c.Frame(Grow(read, -1, -1), 2, kLit); break;
    case Highlight::kCornerStrokes:
      c.Line({read.left + 1, read.top + 11}, {read.left + 11, read.top + 1}, 2, kLit);
      // The second pixel of thickness is added below the line, so the stroke starts at bottom - 1
      // and its lowest pixel lands on the bottom edge.
      c.Line({read.right - 11, read.bottom - 1}, {read.right - 1, read.bottom - 11}, 2, kLit);
      c.Line({read.right - 7, read.top + 1}, {read.right - 1, read.top + 7}, 1, kLit);
      break;
    case Highlight::kUnderline:
      c.Line({read.left + 8, read.bottom - 5}, {read.right - 8, read.bottom - 5}, 2, kLit);
      c.Line({read.left + 8, read.top + 3}, {read.left + 14, read.top + 3}, 1, kLit);
      break;
    case Highlight::kFill:
    case Highlight::kDither:
    case Highlight::kInk: break;
  }
}

// The panel whose top-right corner is the anchor picture: its bands run on along the top and down the right side.
void DrawCornerPanel(Canvas& c, const Shot& shot, Point a, Dice& dice) {
  const Image& corner = CatalogueTemplate(template_id::kBoardCorner);
  // The anchor is the middle of this picture, 5 pixels in from its left and top.
  const Point at{a.x - 5, a.y - 5};
  const Rect panel{a.x - 36, at.y, a.x + 5, a.y + 140};
  c.Fill(panel, corner.GetPixel(0, 10));
  // The top three rows of the picture's left column run on to the left, and columns 8 to 10 of its
  // row 10 run on downwards, so the bands join the picture without a seam.
  for (int32_t k = 0; k < 3; ++k) c.Fill({panel.left, at.y + k, at.x - 1, at.y + k}, corner.GetPixel(0, k));
  for (int32_t k = 8; k < 11; ++k) c.Fill({at.x + k, at.y + 11, at.x + k, panel.bottom}, corner.GetPixel(k, 10));
  const Colour rim = corner.GetPixel(0, 2);
  c.Fill({panel.left, panel.top, panel.left + 1, panel.bottom}, rim);
  // Drawn after the side bands, so the rim closes the panel across their lower ends.
  c.Fill({panel.left, panel.bottom - 1, panel.right, panel.bottom}, rim);
  // Bonus balls in a chute, some of them collected.
  const int collected = 1 + int(shot.score / 1000 % 5);
  // The chute fills from the bottom: a score of 3200 gives 3 % 5 + 1 = 4 collected balls, which
  // are k = 1 to 4.
  if (!shot.look.sparse)
    for (int k = 0; k < 5; ++k) {
      const Point ball{a.x - 16, a.y + 22 + 24 * k};
      c.Disc(ball, 7, Tame(Rgb(120, 50, 30)));
      if (k >= 5 - collected) c.Disc(ball, 5, Tame(Rgb(40 + dice.Between(0, 40), 160, 210)));
    }
  // Pasted last so that nothing drawn for the panel changes a pixel of the anchor picture.
  c.Paste(corner, at);
}

void DrawSpinButton(Canvas& c, const Shot& shot, Point a) {
  const Rect body{a.x - 5, a.y + 152, a.x + 68, a.y + 180};
  // The greyed button is made of plain shapes and letters alone; no label picture is pasted, so
  // there is none to find.
  if (!shot.spin_ready) {
    c.RoundBox(body, 7, Rgb(84, 86, 94), Rgb(124, 126, 134));
    DrawButtonWord(c, "SPIN", {a.x + 10, a.y + 160}, Rgb(140, 142, 150));
    return;
  }
  const Image& label = CatalogueTemplate(shot.spin_label);
  const Point at{a.x + 12, a.y + 159};
  // The body takes each row's colour from the label's left edge, so the label sits flush in it.
  std::vector<Colour> rows;
  // Rows above the label repeat its first row and rows below it repeat its last. The body starts 7
  // rows higher than the label, so its first 8 rows share one colour. The loop gives one entry per
  // body row, as RoundBoxRows needs.
  for (int32_t y = body.top; y <= body.bottom; ++y)
    rows.push_back(label.GetPixel(0, std::clamp(y - at.y, 0, label.Height() - 1)));
  c.RoundBoxRows(body, 7, rows, Tame(Rgb(110, 170, 235)));
  c.Paste(label, at);
}

void DrawWild(Canvas& c, Point m, bool clover) {
  if (clover) {
    // Four overlapping discs form the leaves, reaching 15 pixels from the middle; the stalk and
    // heart then go on top in a darker green.
    for (const Point d : {Point{-7, -7}, Point{7, -7}, Point{-7, 7}, Point{7, 7}})
      c.Disc({m.x + d.x, m.y + d.y}, 8, kWild);
    c.Line({m.x, m.y + 4}, {m.x + 6, m.y + 20}, 2, Rgb(0, 96, 10));
    c.Disc(m, 3, Rgb(0, 96, 10));
    return;
  }
  Point star[10];
  // Ten corners 36 degrees apart, alternately 20 and 8.5 pixels out. The first angle is -90
  // degrees, which points up because y grows downwards.
  for (int k = 0; k < 10; ++k) {
    const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5, radius = k % 2 ? 8.5 : 20.0;
    star[k] = {m.x + int32_t(std::lround(radius * std::cos(angle))),
               m.y + 1 + int32_t(std::lround(radius * std::sin(angle)))};
  }
  c.Polygon(star, kWild);
  c.Disc({m.x, m.y + 1}, 4, Rgb(0, 110, 20));
}

void DrawRedSymbol(Canvas& c, Point m, bool diamond) {
  if (diamond) {
    const Point gem[] = {{m.x, m.y - 19}, {m.x + 15, m.y}, {m.x, m.y + 19}, {m.x - 15, m.y}};
    c.Polygon(gem, kRedSymbol);
    // The smaller dark diamond covers the middle, so the symbol's own red remains as a border
    // round it.
    const Point facet[] = {{m.x, m.y - 10}, {m.x + 7, m.y}, {m.x, m.y + 10}, {m.x - 7, m.y}};
    c.Polygon(facet, Rgb(150, 24, 40));
    return;
  }
  c.Disc({m.x - 7, m.y - 6}, 8, kRedSymbol);
  c.Disc({m.x + 7, m.y - 6}, 8, kRedSymbol);
  // The right corner is one further out than the left because Polygon leaves out the exit column;
  // both sides of the top row then end 15 pixels from the middle, level with the discs.
  const Point tip[] = {{m.x - 15, m.y - 3}, {m.x + 16, m.y - 3}, {m.x, m.y + 17}};
  c.Polygon(tip, kRedSymbol);
  c.Disc({m.x - 8, m.y - 8}, 2, Rgb(250, 160, 170));
}

void DrawReels(Canvas& c, const Shot& shot, Point a) {
  const Look& look = shot.look;
  // The surround goes down before the drums, which are drawn over it.
  if (!look.sparse)
    c.RoundBox({a.x - 402, a.y + 210, a.x - 318 + 4 * 72 - 4, a.y + 286}, 10, Tame(Shade(look.page_a, -14)),
               Tame(Rgb(170, 120, 60)));
  for (int i = 0; i < 5; ++i) {
    const Rect read = ReelReadRect(a, i), drum = Grow(read, 5, 6);
    // A drum: darker towards its top and bottom.
    const Colour face = Tame(Shade(look.cell, 18));
    for (int32_t y = drum.top; y <= drum.bottom; ++y) {
      // Each row darkens by its distance from the middle. A drum is 57 rows high, so the shade
      // runs from 0 in the middle to -28 at both ends.
      const int32_t off = std::abs(y - (drum.top + drum.bottom) / 2);
      c.Fill({drum.left, y, drum.right, y}, Tame(Shade(face, -off)));
    }
    c.Frame(drum, 1, Tame(Rgb(200, 150, 80)));
    const Reel& reel = shot.reels[size_t(i)];
    const Point m = Centre(read);
    switch (reel.kind) {
      case Reel::Kind::kNumber: DrawNumber(c, reel.number, LargeDigits(look), {m.x + 1, m.y + 1}, kCellInk); break;
      case Reel::Kind::kWild: DrawWild(c, m, look.second_symbols); break;
      case Reel::Kind::kRed: DrawRedSymbol(c, m, look.second_symbols); break;
      // A blank reel gets a faint dash instead of a symbol or digits.
      case Reel::Kind::kBlank: c.Fill({m.x - 8, m.y - 1, m.x + 8, m.y + 1}, Tame(Shade(face, 30))); break;
    }
  }
}

void DrawCard(Canvas& c, const Shot& shot, Point a) {
  // A seed apart from the one the backdrop uses, so the card's texture does not repeat the draws
  // of the page noise. The cells and the corner panel share this Dice.
  Dice dice(shot.look.seed * 31 + 7);
  const Look& look = shot.look;
  // Drawn first, because the card's surround would otherwise cover the cells.
  if (!look.sparse) {
    c.RoundBox({a.x - 401, a.y - 148, a.x - 40, a.y + 182}, 9, Tame(Shade(look.cell, -10)), Tame(Rgb(190, 130, 60)));
    // Spins left and the bonus meter, on the right.
    DrawCaption(c, "SPINS", {a.x + 96, a.y - 130}, Rgb(150, 200, 230));
    // A made-up count from 5 to 11 that follows from the score: 3200 % 7 is 1, so it shows 6.
    DrawCaption(c, std::to_string(5 + shot.score % 7), {a.x + 110, a.y - 106}, Rgb(240, 210, 120), 3);
    DrawCaption(c, "BONUS", {a.x + 96, a.y - 50}, Rgb(150, 200, 230));
    for (int k = 0; k < 6; ++k)
      c.RoundBox({a.x + 96, a.y - 26 + 16 * k, a.x + 150, a.y - 16 + 16 * k}, 3,
                 Tame(k < 2 ? Rgb(70, 160, 110) : Shade(look.page_a, 20)), Tame(Rgb(20, 30, 40)));
  }
  // Cells draw from the dice in index order and the panel after them. A change in one cell's
  // number of draws alters the texture of all later ones.
  for (int i = 0; i < 25; ++i) DrawCell(c, shot, a, i, dice);
  DrawCornerPanel(c, shot, a, dice);
  DrawSpinButton(c, shot, a);
  DrawReels(c, shot, a);
}

// The text of a blue button, split round the label picture: own letters before it, the picture,
// own letters after it.
struct ButtonWords {
  std::string before;
  uint16_t label;
  Point label_at;  // from the anchor
  std::string after;
  int32_t right;  // the body's last column, from the anchor
};

// The start button needs no letters of its own. The two free-spins buttons are wider, 98 pixels
// right of the anchor instead of 80, to hold the letters after the picture.
ButtonWords WordsOf(Screen s) {
  switch (s) {
    case Screen::kFreeSpinsAward: return {"F", template_id::kReeSpLabel, {29, -6}, "NS", 98};
    case Screen::kFreeSpinsStart: return {"P", template_id::kAySpLabel, {30, -5}, "NS", 98};
    default: return {"", template_id::kPlayLabel, {20, -7}, "", 80};
  }
}

// A white stroke with the labels' brown outline, for the letters the label pictures cut in half.
void DrawStroke(Canvas& c, const Rect& r) {
  // The brown goes first and one pixel wider on every side, so the white lies inside it.
  c.Fill(Grow(r, 1, 1), Rgb(104, 46, 8));
  c.Fill(r, Rgb(255, 255, 255));
}

// How far in from the left edge the blue begins on row k of the button, 24 rows tall.
int32_t ButtonInset(const Image& end, int32_t k) {
  // Rows below the end picture have nothing to measure, so the curve goes on from this table: 3 on
  // the first such row, 4 on the next, and 8 from the fourth on.
  static constexpr int32_t kBelow[] = {3, 4, 6, 8};
  if (k >= end.Height()) return kBelow[std::min<int32_t>(k - end.Height(), 3)];
  // The first pixel with a blue level above 150 counts as the start of the body; a row without one
  // is inset by the full picture width.
  for (int32_t x = 0; x < end.Width(); ++x)
    if (BlueOf(end.GetPixel(x, k)) > 150) return x;
  return end.Width();
}

void DrawSingleButton(Canvas& c, const Shot& shot, Point a) {
  const Image& end = CatalogueTemplate(template_id::kBlueButtonEnd);
  const ButtonWords words = WordsOf(shot.screen);
  const Point at{a.x - 5, a.y - 10};
  const int32_t height = 24, right = a.x + words.right;
  const Colour rim = Rgb(4, 10, 30);
  for (int32_t k = 0; k < height; ++k) {
    // The body continues the last column of the end picture. Below the picture its last row is
    // repeated and gets darker, by 7 on the first row, 14 on the second and so on.
    const Colour row = k < end.Height()
                           ? end.GetPixel(end.Width() - 1, k)
                           : Shade(end.GetPixel(end.Width() - 1, end.Height() - 1), -7 * (k - end.Height() + 1));
    // The inset measured on the left also shapes the right end, which makes the button
    // symmetrical.
    const int32_t inset = ButtonInset(end, k), y = at.y + k;
    // Beside the end picture the fill starts where the picture stops; below it the fill must reach
    // the curved left edge itself.
    const int32_t from = k < end.Height() ? at.x + end.Width() : at.x + inset;
    c.Fill({from, y, right - inset, y}, row);
    c.Put(right - inset + 1, y, rim);
    // The end picture brings its own left edge, so the rim is added only on the rows below it.
    if (k >= end.Height()) c.Put(at.x + inset - 1, y, rim);
  }
  c.Fill({at.x + 4, at.y + height, right - 4, at.y + height}, rim);
  c.Paste(end, at);
  const Image& label = CatalogueTemplate(words.label);
  const Point label_at{a.x + words.label_at.x, a.y + words.label_at.y};
  // The rest of the words in our own letters, beside the game's picture of part of them.
  LetterStyle s;
  // Two rows less than the label, starting one row down, which leaves room for the outline above
  // and below.
  s.height = label.Height() - 2;
  s.fill = Rgb(255, 255, 255);
  s.outlined = true;
  s.outline = Rgb(104, 46, 8);
  s.spacing = 2;
  const int32_t top = label_at.y + 1, bottom = label_at.y + label.Height() - 2, after = label_at.x + label.Width();
  int32_t before = label_at.x - 2;
  if (words.label == template_id::kAySpLabel) {
    // The picture holds only the foot of the L.
    DrawStroke(c, {label_at.x - 1, top, label_at.x - 1, bottom - 1});
    before -= 2;
  }
  int32_t next = after + 2;
  if (words.label == template_id::kReeSpLabel) {
    // The picture ends inside the I: its stem and right-hand serifs come here.
    DrawStroke(c, {after, top, after, bottom});
    DrawStroke(c, {after + 1, top, after + 1, top + 1});
    DrawStroke(c, {after + 1, bottom, after + 1, bottom});
    next = after + 4;
  }
  // Set flush right: the start is moved back by the width of the text, so it ends just before the
  // label.
  DrawLetters(c, words.before, {before - LettersWidth(words.before, s), top}, s);
  DrawLetters(c, words.after, {next, top}, s);
  // Pasted last, because the outlines of neighbouring letters and strokes can reach into it and
  // the reader needs its pixels unchanged.
  c.Paste(label, label_at);
}

void DrawSingleButtonScreen(Canvas& c, const Shot& shot, Point a) {
  const Look& look = shot.look;
  if (!look.sparse) {
    const char* line = shot.screen == Screen::kStart            ? "SPIN THE REELS - MARK THE CARD"
                       : shot.screen == Screen::kFreeSpinsAward ? "YOU WON FREE SPINS!"
                                                                : "YOUR FREE SPINS ARE READY";
    DrawCaption(c, line, {a.x - 150, a.y - 150}, Rgb(240, 210, 120));
    // Five little reels as a picture of the game, none of them read here.
    for (int k = 0; k < 5; ++k) {
      const Rect r{a.x - 170 + 70 * k, a.y - 110, a.x - 114 + 70 * k, a.y - 50};
      c.RoundBox(r, 6, Tame(Shade(look.cell, 14)), Tame(Rgb(200, 150, 80)));
      const Point m = Centre(r);
      // The even places show 7, 41 and 75; place 1 is the wild symbol and place 3 the red one.
      if (k % 2 == 0)
        DrawCaption(c, std::to_string(7 + 17 * k), {m.x - 16, m.y - 10}, Rgb(170, 210, 240), 3);
      else if (k == 1)
        DrawWild(c, m, look.second_symbols);
      else
        DrawRedSymbol(c, m, look.second_symbols);
    }
  }
  DrawSingleButton(c, shot, a);
}

void DrawWildBonus(Canvas& c, const Shot& shot, Point a) {
  const Image& slice = CatalogueTemplate(shot.bar);
  const Point at{a.x - 6, a.y - 13};
  const int32_t length = 170, radius = slice.Height() / 2;
  for (int32_t k = 0; k < slice.Height(); ++k) {
    const int32_t y = at.y + k, dy = k - radius;
    // The half-width of a circle on this row makes the round ends: radius 10 and dy = -6 give 8. A
    // cap of 0 gives both fills below an empty span.
    const int32_t cap = int32_t(std::sqrt(double(radius * radius - dy * dy)));
    const Colour darker = Mix(slice.GetPixel(0, k), Rgb(90, 40, 10), 130);
    c.Fill({at.x - cap, y, at.x - 1, y}, darker);
    c.Fill({at.x + length, y, at.x + length - 1 + cap, y}, darker);
    // The slice is repeated sideways to fill all 170 columns, so every stretch of the bar shows
    // the picture's own columns.
    for (int32_t x = 0; x < length; ++x) c.Put(at.x + x, y, slice.GetPixel(x % slice.Width(), k));
  }
  c.Paste(slice, at);
  DrawButtonWord(c, "COLLECT", {at.x + 44, at.y + 7}, Rgb(96, 44, 8));
  // The bar and its word are complete by now; what follows is decoration.
  if (shot.look.sparse) return;
  DrawCaption(c, "WILD BONUS!", {a.x - 80, a.y - 160}, Rgb(120, 230, 120), 4);
  for (int k = 0; k < 5; ++k) DrawWild(c, {a.x - 60 + 50 * k, a.y - 80}, shot.look.second_symbols);
}

void DrawGameOver(Canvas& c, const Shot& shot, Point a) {
  const Look& look = shot.look;
  if (!look.sparse) {
    c.RoundBox({a.x - 292, a.y - 196, a.x - 16, a.y - 22}, 12, kBlack, Tame(Rgb(200, 160, 70)));
    DrawCaption(c, "FINAL SCORE", {a.x - 276, a.y - 186}, Rgb(236, 176, 64));
    DrawCaption(c, "TOKENS WON", {a.x - 242, a.y - 100}, Rgb(236, 176, 64));
    DrawTitle(c, "GAME OVER", {a.x - 100, a.y - 280}, Rgb(230, 90, 200));
  }
  // The counters use the small set and prefer glyphs of the look's height.
  const DigitStyle small{2001, look.digit_variant, look.small_digit_height, 1};
  const InkPicture score = NumberPicture(shot.final_score, small);
  const Rect score_at{a.x - 245, a.y - 161, a.x - 178, a.y - 146};
  // The score starts 3 pixels in and is centred in the box's 16 rows: a height of 13 puts it 1 row
  // down. The tokens are centred both ways instead.
  c.Mask(score.ink, score.width, {score_at.left + 3, score_at.top + (16 - score.height) / 2}, kCounterInk);
  DrawNumber(c, shot.tokens_won, small, Centre({a.x - 206, a.y - 75, a.x - 158, a.y - 36}), kCounterInk);

  const Image& edge = CatalogueTemplate(shot.game_over_edge);
  const Point at{a.x - edge.Width() / 2, a.y - edge.Height() / 2};
  const int32_t right = a.x + 150, bottom = at.y + edge.Height() - 1;
  for (int32_t k = 0; k < edge.Height(); ++k) {
    // The right end is cut back by 6, 4, 2 and then 0 pixels over the first four rows, and
    // likewise from the bottom up, which rounds the corners.
    const int32_t y = at.y + k, cut = std::max(0, std::abs(2 * k - edge.Height() + 1) - edge.Height() + 7);
    c.Fill({at.x, y, right - 2 - cut, y}, edge.GetPixel(edge.Width() - 1, k));
    // The right edge is two orange pixels on every row, whichever orange edges the shot asks for.
    c.Fill({right - 1 - cut, y, right - cut, y}, kOrange);
  }
  // With strips on both sides they use a slightly duller orange, at most 16 from kOrange in any
  // channel.
  const Colour orange = shot.orange == OrangeEdge::kBoth ? Rgb(240, 140, 16) : kOrange;
  // Each strip is two rows high, lies just outside the body and stops at right - 7, short of the
  // cut corner, whose first row ends at right - 6.
  if (shot.orange != OrangeEdge::kBelow) c.Fill({at.x, at.y - 2, right - 7, at.y - 1}, orange);
  if (shot.orange != OrangeEdge::kAbove) c.Fill({at.x, bottom + 1, right - 7, bottom + 2}, orange);
  c.Paste(edge, at);
  LetterStyle s;
  s.width = 8;
  s.height = 13;
  s.spacing = 2;
  s.fill = shot.band == DarkBand::kBlackLetters ? kBlack : kDarkBand;
  // Here the dark band is the black stripe itself, so the letters on it change to a light yellow.
  if (shot.band == DarkBand::kBlackStripe) {
    c.RoundBox({a.x + 36, a.y - 8, a.x + 142, a.y + 8}, 4, kBlack, kBlack);
    s.fill = Rgb(250, 196, 60);
  }
  DrawLetters(c, "PLAY AGAIN", {a.x + 41, a.y - 6}, s);
}

}  // namespace

Point AnchorOf(const Shot& shot) {
  static constexpr Point kCard[] = {{520, 232}, {452, 214}, {600, 262}};
  static constexpr Point kSingle[] = {{372, 430}, {300, 386}, {430, 468}};
  static constexpr Point kBar[] = {{336, 413}, {286, 373}, {396, 443}};
  static constexpr Point kGameOver[] = {{470, 380}, {430, 352}, {520, 400}};
  // Layouts count round: 4 is the same place as 1.
  const size_t k = size_t(shot.look.layout) % 3;
  // The card frame starts 402 left of its anchor and the reels end 286 below it. The leftmost
  // place, x = 452, leaves 50 pixels, and the lowest, y = 262, ends at row 548 of 600.
  switch (shot.screen) {
    case Screen::kCard: return kCard[k];
    case Screen::kWildBonus: return kBar[k];
    case Screen::kGameOver: return kGameOver[k];
    default: return kSingle[k];
  }
}

// Must grow by the same 4 pixels as the tile in DrawCell, or the click area and the drawn cell
// part ways.
Rect CellRect(const Shot& shot, int i) { return Grow(CellReadRect(AnchorOf(shot), i), 4, 4); }

Image DrawPage(const Shot& shot) {
  Image page(kPageWidth, kPageHeight);
  Canvas c(page, {0, 0});
  const Look& look = shot.look;
  // The backdrop covers every pixel, so it has to come before all else. A sparse look overrides
  // the page's pattern with flat page_a, and the corners are the last valid column and row because
  // the rectangle includes them.
  PaintBackdrop(c, {0, 0, kPageWidth - 1, kPageHeight - 1}, look.sparse ? Backdrop::kPlain : look.page, look.page_a,
                look.page_b, look.seed);
  DrawHeader(c, shot);
  const Point a = AnchorOf(shot);
  switch (shot.screen) {
    case Screen::kCard: DrawCard(c, shot, a); break;
    case Screen::kWildBonus: DrawWildBonus(c, shot, a); break;
    case Screen::kGameOver: DrawGameOver(c, shot, a); break;
    case Screen::kStart:
    case Screen::kFreeSpinsAward:
    case Screen::kFreeSpinsStart: DrawSingleButtonScreen(c, shot, a); break;
  }
  return page;
}

}  // namespace corvo::other_art
