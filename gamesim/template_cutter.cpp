/*
 * Paints sample screens of the simulated game and crops small rectangles out of them, each kept
 * with its id and the place it came from. An invented view goes through PaintPage, while the
 * rectangle comes from an anchor point or is measured around letters of a label; Cut then joins
 * the two. Nothing is kept between calls, so each call paints its screens anew.
 */
#include "gamesim/template_cutter.h"

#include <string_view>

#include "gamesim/browser_host.h"
#include "gamesim/page_layout.h"
#include "gamesim/page_view.h"
#include "gamesim/screen_painters.h"

namespace corvo::gamesim {
namespace {

// A card that shows every kind of cell and reel.
PageView SampleView(SimScreen screen) {
  PageView v;
  v.screen = screen;
  // The index runs along a row first: cell 0 gets 1, cell 1 gets kColumnSpan + 1, and cell
  // kCardSide, the first of the second row, gets 2.
  for (int32_t i = 0; i < kCardCells; ++i)
    v.card.numbers[size_t(i)] = (i % kCardSide) * kColumnSpan + 1 + i / kCardSide;
  v.card.marked[0] = true;
  v.card.highlighted[6] = true;
  v.card.reels = {ReelSymbol::Number(2), ReelSymbol::Wild(), ReelSymbol::Red(), ReelSymbol::Number(50), ReelSymbol{}};
  v.card.spins_left = 5;
  v.card.free_spins = 1;
  v.card.score = 1200;
  v.award_lines = v.award_spins = 1;
  v.bonus_wilds = 2;
  v.bonus_points = 250;
  v.final_score = 2300;
  v.tokens = 46;
  return v;
}

CutTemplate Cut(uint16_t id, const Image& page, const Rect& r) { return {id, page.Crop(r), r}; }

// A w x h rectangle centred on the letters [first, end) of a label drawn with
// its mask's top-left corner at `origin`, the mask's rows centred too.
Rect AroundLetters(std::string_view text, const LetterStyle& style, Point origin, size_t first, size_t end, int32_t w,
                   int32_t h) {
  const InkMask mask = RenderLetters(text, style);
  const int32_t left = origin.x + LetterOffset(text, first, style);
  // This edge is inclusive. Short of the text's end it is worked back from where letter `end`
  // starts; at the end there is no next letter, so the mask's last column serves.
  const int32_t right = end >= text.size()
                            ? origin.x + mask.width - 1
                            : origin.x + LetterOffset(text, end, style) - style.gap - 1 + 2 * style.outline;
  // With letters from 100 to 130 (31 columns) and w = 41, x is 100 - 10 / 2 = 95 and the rectangle
  // ends at 135, five columns spare on each side.
  const int32_t x = left - (w - (right - left + 1)) / 2;
  const int32_t y = origin.y - (h - mask.height) / 2;
  return {x, y, x + w - 1, y + h - 1};
}

Rect AroundBlueLabel(SimScreen screen, BlueLabel label, size_t first, size_t end, int32_t w, int32_t h) {
  const Point anchor = AnchorOf(screen);
  return AroundLetters(BlueLabelText(label), BlueLabelStyle(label), BlueLabelOrigin(anchor, label), first, end, w, h);
}

}  // namespace

std::vector<CutTemplate> CutPictureTemplates() {
  std::vector<CutTemplate> out;
  const Point card = kCardAnchor;
  PageView normal = SampleView(SimScreen::kCard);
  out.push_back(Cut(157, PaintPage(normal), {card.x - 5, card.y - 5, card.x + 5, card.y + 5}));

  const Image start = PaintPage(SampleView(SimScreen::kStart));
  const Point s = kStartButtonAnchor;
  out.push_back(Cut(171, start, {s.x - 5, s.y - 10, s.x + 4, s.y + 9}));
  out.push_back(Cut(172, start, AroundBlueLabel(SimScreen::kStart, BlueLabel::kPlay, 0, 4, 39, 15)));
  out.push_back(Cut(178, PaintPage(SampleView(SimScreen::kFreeSpinsAward)),
                    AroundBlueLabel(SimScreen::kFreeSpinsAward, BlueLabel::kFreeSpins, 1, 7, 37, 13)));
  out.push_back(Cut(177, PaintPage(SampleView(SimScreen::kFreeSpinsStart)),
                    AroundBlueLabel(SimScreen::kFreeSpinsStart, BlueLabel::kPlaySpins, 2, 7, 37, 11)));

  // Both looks of the button are cut with this one rectangle, so 175 and 176 can differ only in
  // what the look changes.
  const Rect spin_label = AroundLetters("SPIN", SpinLabelStyle(), SpinLabelOrigin(), 0, 4, 41, 15);
  out.push_back(Cut(175, PaintPage(normal), spin_label));
  PageView bright = normal;
  bright.card.spin = SpinButtonLook::kBright;
  out.push_back(Cut(176, PaintPage(bright), spin_label));

  SpinmarkPage page(1);
  BrowserHost host(page);
  const Point size = BrowserHost::WindowSizeFor(kPageWidth, kPageHeight);
  // HomeIconRect is given the width of this same window, so the image and the rectangle must keep
  // sharing `size`.
  Image window(size.x, size.y);
  host.Paint(window);
  out.push_back(Cut(988, window, BrowserHost::HomeIconRect(size.x)));
  return out;
}

std::vector<CutTemplate> CutDrawnEdgeTemplates() {
  std::vector<CutTemplate> out;
  const Point g = kGameOverAnchor;
  PageView over = SampleView(SimScreen::kGameOver);
  // The look has to be set before PaintPage, as Cut receives a finished image. Both ends count:
  // 998 is 7 x 23 pixels, 997 is 6 x 25.
  over.play_again = PlayAgainLook::kShaded;
  out.push_back(Cut(998, PaintPage(over), {g.x - 3, g.y - 11, g.x + 3, g.y + 11}));
  over.play_again = PlayAgainLook::kPale;
  out.push_back(Cut(997, PaintPage(over), {g.x - 3, g.y - 12, g.x + 2, g.y + 12}));
  const Point b = kBonusBarAnchor;
  PageView bonus = SampleView(SimScreen::kWildBonus);
  bonus.bonus_bar = BonusBarLook::kShaded;
  out.push_back(Cut(173, PaintPage(bonus), {b.x - 6, b.y - 13, b.x + 5, b.y + 13}));
  bonus.bonus_bar = BonusBarLook::kFlat;
  out.push_back(Cut(174, PaintPage(bonus), {b.x - 6, b.y - 13, b.x + 5, b.y + 13}));
  return out;
}

CutTemplate CutTemplateById(uint16_t id) {
  // An id added to CutDrawnEdgeTemplates must be added here too, or the search runs through the
  // wrong group.
  const bool edge = id == 998 || id == 997 || id == 173 || id == 174;
  // The vector is a temporary that lives until the loop ends, so its picture can be moved out. An
  // unlisted id still paints the whole picture group before the empty result.
  for (CutTemplate& t : edge ? CutDrawnEdgeTemplates() : CutPictureTemplates())
    if (t.id == id) return std::move(t);
  return {id, Image(), {}};
}

}  // namespace corvo::gamesim
