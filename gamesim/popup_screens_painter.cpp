// The start screen and the pop-ups shown over the dimmed card: a line won
// (FREE SPINS), free spins to play (PLAY SPINS) and the wild bonus (COLLECT
// on the yellow bar).
#include <algorithm>
#include <cmath>
#include <string>

#include "gamesim/page_layout.h"
#include "gamesim/screen_painters.h"

namespace corvo::gamesim {
namespace {

constexpr Colour kBarOrange = Rgb(255, 150, 0);
// The rounded ends are a deeper orange, so that no end beside the yellow
// looks like the edge of the game-over button.
constexpr Colour kBarEnd = Rgb(214, 104, 0);
constexpr Colour kBarFlatYellow = Rgb(254, 226, 2);
// Two orange rows above and two below bring the bar to 27 rows, from anchor.y - 13 to anchor.y +
// 13, so the anchor lies on its middle row.
constexpr int32_t kBarYellowRows = 23;
constexpr int32_t kBarCapWidth = 10;

// Centred on the page: (214 + 634) / 2 = 424, half of kPageWidth. The pop-up texts centre on that
// same 424, so moving the panel sideways would leave them behind.
const Rect kPopupPanel{214, 232, 634, 414};

// Only exactly 1 stays singular: 1 gives "1 LINE", 0 gives "0 LINES". The S is a capital because
// the words passed in are in capitals.
std::string Plural(int32_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "S");
}

// The text is rendered to a mask first because its width is needed to centre it on the page.
void PaintHeading(Canvas& canvas, std::string_view text, int32_t y, Colour top, Colour bottom, Colour outline) {
  const InkMask mask = RenderLetters(text, {12, 18, 3, 8, true, 2});
  canvas.DrawMaskGradient(mask, kPageWidth / 2 - mask.width / 2, y, top, bottom, outline);
}

void PaintSubline(Canvas& canvas, std::string_view text, int32_t y) {
  DrawLettersCentred(canvas, text, {7, 10, 2, 6, false, 1}, kPageWidth / 2, y, Rgb(255, 240, 204), Rgb(50, 24, 0));
}

// One half of a rounded bar end: column u counts outward from the body.
void PaintBarCap(Canvas& canvas, Point anchor, int32_t first_column, int32_t step) {
  for (int32_t u = 0; u < kBarCapWidth; ++u) {
    const double f = (u + 0.5) / kBarCapWidth;
    // A quarter ellipse, 13.5 high and kBarCapWidth long. At u = 0, f is 0.05 and half is 13,
    // which meets the body's full height without a step; at u = 9, f is 0.95 and half is 4, so the
    // end is blunt. The max guards the square root against a negative argument.
    const int32_t half = int32_t(std::lround(13.5 * std::sqrt(std::max(0.0, 1.0 - f * f))));
    const int32_t x = first_column + step * u;
    for (int32_t dy = -half; dy <= half; ++dy) {
      // The rim is the outer two pixels at the top and bottom of each column, and the whole of the
      // outermost column, which closes the end.
      const bool rim = std::abs(dy) >= half - 1 || u == kBarCapWidth - 1;
      canvas.Set(x, anchor.y + dy, rim ? Rgb(140, 62, 0) : kBarEnd);
    }
  }
}

void PaintBonusBar(Canvas& canvas, Point anchor, BonusBarLook look) {
  const Rect bar = BonusBarRect(anchor);
  // The body reaches 6 pixels left of the anchor, so the anchor falls on yellow and not on the
  // cap's edge. On the right the body stops a cap's width short of the click area, so that the cap
  // ends exactly at bar.right.
  const int32_t body_left = anchor.x - 6;
  const int32_t body_right = bar.right - kBarCapWidth;
  // A shadow just under the bar, whose last row is anchor.y + 13, shifted 2 pixels to the right.
  canvas.Fill({bar.left + 2, anchor.y + 14, bar.right + 2, anchor.y + 16}, Rgb(8, 8, 24));
  for (int32_t row = 0; row < kBarYellowRows + 4; ++row) {
    const int32_t y = anchor.y - 13 + row;
    Colour c = kBarOrange;
    if (row >= 2 && row < 2 + kBarYellowRows) {
      const int32_t j = row - 2;
      // The shaded look falls linearly over the 23 yellow rows, j = 0 to 22. Doubling the product
      // and adding 22 before dividing by 44 rounds the drop to the nearest whole level. Red goes
      // from 252 to 230, green from 224 to 193, and blue from 1 to 0 at j = 11, so no channel
      // drops below zero.
      c = look == BonusBarLook::kFlat ? kBarFlatYellow
                                      : Rgb(uint8_t(252 - (22 * j * 2 + 22) / 44),
                                            uint8_t(224 - (31 * j * 2 + 22) / 44), uint8_t(1 - (1 * j * 2 + 22) / 44));
    }
    canvas.Fill({body_left, y, body_right, y}, c);
  }
  PaintBarCap(canvas, anchor, body_left - 1, -1);
  PaintBarCap(canvas, anchor, body_right + 1, 1);
  // The letters start 12 pixels inside the body, which leaves plain yellow around the anchor.
  DrawLetters(canvas, "COLLECT", {8, 13, 2, 4, true, 0}, anchor.x + 6, anchor.y - 6, Rgb(110, 50, 0));
}

// Ten corners, a tenth of a turn apart, starting straight up since y grows downward. Even corners
// lie on radius r and odd ones at 0.45 r, which makes five points. For r = 20 the inner corners
// are 9 from the centre.
void PaintWildStar(Canvas& canvas, double cx, double cy, double r, Colour c) {
  std::vector<std::pair<double, double>> pts;
  for (int32_t k = 0; k < 10; ++k) {
    const double a = -1.5707963267948966 + k * 0.6283185307179586;
    const double rr = k % 2 == 0 ? r : r * 0.45;
    pts.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  canvas.Polygon(pts, c);
}

}  // namespace

void PaintStartScreen(Canvas& canvas) {
  PaintBackdrop(canvas);
  const InkMask title = RenderLetters("SPINMARK", {30, 46, 5, 12, true, 3});
  const int32_t tx = kPageWidth / 2 - title.width / 2, ty = 64;
  InkMask shadow = title;
  // Every non-zero mask value becomes 1, so the shadow is a single flat silhouette. It is drawn
  // before the title, which covers all but the part shifted right and down.
  for (uint8_t& b : shadow.bits) b = b ? 1 : 0;
  canvas.DrawMask(shadow, tx + 4, ty + 5, Rgb(14, 4, 26), Rgb(14, 4, 26));
  canvas.DrawMaskGradient(title, tx, ty, Rgb(255, 246, 176), Rgb(255, 132, 60), Rgb(80, 20, 104));
  DrawLettersCentred(canvas, "SLOT  BINGO", {9, 12, 3, 9, false, 0}, kPageWidth / 2, ty + title.height + 12,
                     Rgb(200, 172, 255));

  // A row of reels for show.
  const int32_t shown[] = {7, -1, 38, -2, 61};
  for (int32_t i = 0; i < 5; ++i) {
    // Five windows at a pitch of 70 run from x = 254 to 594, again centred on 424. The frame is
    // filled from the outside in, each smaller rectangle covering the middle of the one before.
    const Rect w{254 + 70 * i, 208, 254 + 70 * i + 60, 262};
    canvas.Fill({w.left - 3, w.top - 3, w.right + 3, w.bottom + 3}, Rgb(120, 86, 20));
    canvas.Fill({w.left - 2, w.top - 2, w.right + 2, w.bottom + 2}, Rgb(224, 176, 70));
    canvas.Fill(w, Rgb(0, 0, 0));
    canvas.VerticalGradient({w.left, w.top, w.right, w.top + 9}, Rgb(64, 64, 76), Rgb(0, 0, 0));
    canvas.VerticalGradient({w.left, w.bottom - 9, w.right, w.bottom}, Rgb(0, 0, 0), Rgb(64, 64, 76));
    const int32_t cx = (w.left + w.right) / 2, cy = (w.top + w.bottom) / 2;
    if (shown[i] > 0) {
      DrawDigitsCentred(canvas, shown[i], DigitFace::kLarge, w, Rgb(236, 236, 240));
    } else if (shown[i] == -1) {
      // The larger dark star goes first and shows as a rim round the brighter one. The red disc is
      // built the same way.
      PaintWildStar(canvas, cx + 0.5, cy + 0.5, 20.5, Rgb(0, 84, 2));
      PaintWildStar(canvas, cx + 0.5, cy + 0.5, 18, Rgb(0, 176, 4));
    } else {
      canvas.Disc(cx, cy, 18, Rgb(110, 20, 24));
      canvas.Disc(cx, cy, 16, Rgb(223, 68, 71));
    }
  }
  const LetterStyle rules{6, 8, 2, 5, false, 0};
  DrawLettersCentred(canvas, "SPIN THE REELS - MARK THE MATCHING NUMBERS", rules, kPageWidth / 2, 294,
                     Rgb(226, 216, 255));
  DrawLettersCentred(canvas, "GREEN WILD: MARK ANY CELL OF ITS COLUMN", rules, kPageWidth / 2, 316, Rgb(150, 236, 150));
  DrawLettersCentred(canvas, "RED: NO LUCK THIS TIME", rules, kPageWidth / 2, 338, Rgb(255, 160, 160));
  DrawLettersCentred(canvas, "EVERY LINE WINS A FREE SPIN", rules, kPageWidth / 2, 360, Rgb(255, 222, 150));
  PaintBlueButton(canvas, kStartButtonAnchor, BlueLabel::kPlay);
  DrawLettersCentred(canvas, "CLICK PLAY TO START", {5, 7, 1, 4, false, 0}, kPageWidth / 2, 560, Rgb(150, 130, 196));
}

void PaintBonusScreen(Canvas& canvas, const PageView& view) {
  // The darkening covers the whole canvas, so it has to come before the panel, whose colours would
  // otherwise be dimmed too.
  canvas.Darken({0, 0, canvas.Width() - 1, canvas.Height() - 1}, 92);
  PaintPanel(canvas, kPopupPanel);
  const int32_t heading_y = kPopupPanel.top + 24;
  const int32_t sub_y = kPopupPanel.top + 70;
  switch (view.screen) {
    case SimScreen::kFreeSpinsAward:
      // A count is named only above one: 3 lines give "3 LINES!", while 1 or less gives "LINE
      // COMPLETE!".
      PaintHeading(canvas, view.award_lines > 1 ? Plural(view.award_lines, "LINE") + "!" : "LINE COMPLETE!", heading_y,
                   Rgb(255, 248, 190), Rgb(255, 170, 60), Rgb(70, 24, 0));
      // Built by append: GCC 12 warns, wrongly, about "+" + std::string.
      PaintSubline(canvas, std::string(1, '+').append(Plural(view.award_spins, "FREE SPIN")), sub_y);
      PaintBlueButton(canvas, kPopupButtonAnchor, BlueLabel::kFreeSpins);
      break;
    case SimScreen::kFreeSpinsStart:
      PaintHeading(canvas, "BONUS SPINS!", heading_y, Rgb(200, 240, 255), Rgb(80, 170, 255), Rgb(0, 24, 70));
      PaintSubline(canvas, Plural(view.card.free_spins, "FREE SPIN") + " TO PLAY", sub_y);
      PaintBlueButton(canvas, kPopupButtonAnchor, BlueLabel::kPlaySpins);
      break;
    case SimScreen::kWildBonus:
      // ViewOf picks the flat bar at the same count of 3. The bar's look is a separate field,
      // though, so a view built by hand can pair either heading with either bar.
      PaintHeading(canvas, view.bonus_wilds >= 3 ? "SUPER WILD!" : "WILD BONUS!", heading_y, Rgb(210, 255, 200),
                   Rgb(40, 200, 70), Rgb(0, 40, 6));
      PaintSubline(canvas, std::string(1, '+').append(std::to_string(view.bonus_points)).append(" POINTS"), sub_y);
      for (int32_t k = 0; k < 2; ++k) {
        // The stars sit 40 pixels in from each side, at x = 254 and 594, so they mirror each other
        // about the heading.
        const double cx = k == 0 ? kPopupPanel.left + 40 : kPopupPanel.right - 40;
        PaintWildStar(canvas, cx, kPopupPanel.top + 44, 17, Rgb(0, 84, 2));
        PaintWildStar(canvas, cx, kPopupPanel.top + 44, 14.5, Rgb(0, 176, 4));
      }
      PaintBonusBar(canvas, kBonusBarAnchor, view.bonus_bar);
      break;
    // Any other screen would get the darkening and an empty panel; PaintPage calls this for the
    // three screens above only.
    default:
      break;
  }
}

}  // namespace corvo::gamesim
