// The game-over pop-up: final score, tokens won, a few counts and the yellow
// PLAY AGAIN button with its orange base.
#include <string>

#include "gamesim/page_layout.h"
#include "gamesim/screen_painters.h"

namespace corvo::gamesim {
namespace {

constexpr Colour kButtonEdge = Rgb(238, 145, 12);
constexpr Colour kOrange = Rgb(255, 150, 0);
constexpr Colour kPaleYellow = Rgb(242, 225, 78);
constexpr Colour kButtonRim = Rgb(120, 64, 4);
constexpr Colour kLabelDark = Rgb(33, 33, 33);
constexpr Colour kWhite = Rgb(255, 255, 255);

const Rect kGameOverPanel{214, 116, 706, 470};

// Row j of the shaded button's 23 yellow rows, darkening downward.
Colour ShadedRow(int32_t j) {
  // Adding 22 before dividing by 44 rounds to the nearest step, so j = 0 gives (250, 221, 2) and j
  // = 22 gives (231, 195, 0). Keep j within 0..22: from j = 28 the blue value falls below zero and
  // the cast wraps it to 255.
  return Rgb(uint8_t(250 - (19 * 2 * j + 22) / 44), uint8_t(221 - (26 * 2 * j + 22) / 44),
             uint8_t(2 - (2 * 2 * j + 22) / 44));
}

void PaintPlayAgain(Canvas& canvas, Point anchor, PlayAgainLook look) {
  const Rect r = PlayAgainRect(anchor);
  // The shaded face has 23 rows and a (238, 145, 12) edge; the pale one has
  // 25 rows and an orange edge. Either way a dark rim, then the orange base.
  const bool pale = look == PlayAgainLook::kPale;
  // Rows count outwards from the anchor's row, so 12 makes 25 rows and 11 makes 23. With 12, the
  // rim at -13 and the last base row at +17 fill PlayAgainRect exactly; with 11 the button ends
  // one row short of it at top and bottom.
  const int32_t half = pale ? 12 : 11;
  const Colour edge = pale ? kOrange : kButtonEdge;
  // A two-row shadow, shifted three columns right and one row clear of the orange base.
  canvas.Fill({r.left + 3, anchor.y + half + 7, r.right + 3, anchor.y + half + 8}, Rgb(6, 6, 18));
  for (int32_t y = anchor.y - half; y <= anchor.y + half; ++y) {
    const Colour face = pale ? kPaleYellow : ShadedRow(y - (anchor.y - half));
    canvas.Fill({r.left, y, r.left + 1, y}, edge);
    canvas.Fill({r.left + 2, y, r.right - 2, y}, face);
    canvas.Fill({r.right - 1, y, r.right, y}, edge);
  }
  canvas.Fill({r.left, anchor.y - half - 1, r.right, anchor.y - half - 1}, kButtonRim);
  canvas.Fill({r.left, anchor.y + half + 1, r.right, anchor.y + half + 1}, kButtonRim);
  canvas.Fill({r.left, anchor.y + half + 2, r.right, anchor.y + half + 5}, kOrange);
  const LetterStyle label{7, 11, 2, 5, true, 0};
  DrawLettersCentred(canvas, "PLAY AGAIN", label, int32_t(r.left + r.Width() / 2), anchor.y - 5, kLabelDark);
}

void PaintNumberBox(Canvas& canvas, const Rect& read, std::string_view label, int32_t value) {
  // The black box reaches four pixels beyond the read rectangle and the gold frame two more, so
  // neither edge falls inside the area the digits are centred in.
  const Rect box{read.left - 4, read.top - 4, read.right + 4, read.bottom + 4};
  canvas.RoundRect({box.left - 2, box.top - 2, box.right + 2, box.bottom + 2}, 6, Rgb(236, 180, 60), Rgb(170, 110, 30));
  canvas.RoundRect(box, 4, Rgb(0, 0, 0), Rgb(0, 0, 0));
  DrawLettersCentred(canvas, label, {5, 7, 1, 4, false, 0}, int32_t(box.left + box.Width() / 2), box.top - 14,
                     Rgb(220, 208, 255));
  DrawDigitsCentred(canvas, value, DigitFace::kCounter13Bold, read, kWhite);
}

}  // namespace

void PaintGameOverScreen(Canvas& canvas, const PageView& view) {
  // Covers the whole canvas, so it has to come before the panel and everything drawn on it.
  canvas.Darken({0, 0, canvas.Width() - 1, canvas.Height() - 1}, 92);
  PaintPanel(canvas, kGameOverPanel);
  const Point a = kGameOverAnchor;
  const InkMask heading = RenderLetters("GAME OVER", {14, 22, 3, 10, true, 2});
  // Nine cells make 8 * 15 + 10 for the space, plus 24 of gaps and 4 of outline: 158 wide, so the
  // heading starts at 460 - 79 = 381.
  canvas.DrawMaskGradient(heading, (kGameOverPanel.left + kGameOverPanel.right) / 2 - heading.width / 2,
                          kGameOverPanel.top + 20, Rgb(255, 236, 160), Rgb(255, 120, 60), Rgb(64, 10, 40));

  PaintNumberBox(canvas, FinalScoreRect(a), "FINAL SCORE", view.final_score);
  PaintNumberBox(canvas, TokensWonRect(a), "TOKENS WON", view.tokens);
  const Rect tokens = TokensWonRect(a);
  const int32_t coin_x = tokens.right + 30, coin_y = int32_t(tokens.top + tokens.Height() / 2);
  // Largest disc first, so that each smaller one leaves a ring of the one before it showing.
  canvas.Disc(coin_x, coin_y, 16, Rgb(130, 80, 10));
  canvas.Disc(coin_x, coin_y, 14, Rgb(214, 154, 34));
  canvas.Disc(coin_x, coin_y, 10, Rgb(236, 186, 60));
  DrawLettersCentred(canvas, "T", {7, 10, 1, 4, true, 0}, coin_x, coin_y - 5, Rgb(150, 96, 14));

  const LetterStyle stat{6, 8, 2, 5, false, 0};
  const int32_t sx = 470;
  const std::pair<std::string_view, int32_t> stats[] = {
      {"LINES", view.card.lines}, {"MARKS", view.marks}, {"MISTAKES", view.mistakes}};
  int32_t sy = kGameOverPanel.top + 118;
  for (const auto& [name, value] : stats) {
    DrawLetters(canvas, name, stat, sx, sy, Rgb(200, 196, 240));
    const std::string v = std::to_string(value);
    // Right-aligned by measuring first: "128" is 3 * 6 + 2 * 2 = 22 wide and starts at 666 - 22 =
    // 644.
    DrawLetters(canvas, v, stat, kGameOverPanel.right - 40 - LettersWidth(v, stat), sy, Rgb(255, 236, 170));
    sy += 26;
  }
  PaintPlayAgain(canvas, a, view.play_again);
}

}  // namespace corvo::gamesim
