/*
 * Copies the state of a game into a plain view, and paints a view as a full page picture. Painting
 * reads nothing but the view, so one taken from a game, one built by hand and one altered between
 * animation frames go the same way. The pop-up and game-over pages are built in layers, with the
 * card at the bottom.
 */
#include "gamesim/page_view.h"

#include "gamesim/page_layout.h"
#include "gamesim/screen_painters.h"

namespace corvo::gamesim {

PageView ViewOf(const SpinmarkGame& game) {
  PageView v;
  v.screen = game.Screen();
  CardView& c = v.card;
  c.numbers = game.Numbers();
  for (int32_t i = 0; i < kCardCells; ++i) {
    c.marked[size_t(i)] = game.Marked(i);
    c.highlighted[size_t(i)] = game.Highlighted(i);
  }
  c.reels = game.Reels();
  // Pending marks are tested first, so the button is dimmed even during free spins.
  c.spin = game.MarksPending()  ? SpinButtonLook::kDimmed
           : game.InFreeSpins() ? SpinButtonLook::kBright
                                : SpinButtonLook::kNormal;
  c.spins_left = game.RegularSpinsLeft();
  c.free_spins = game.FreeSpinsLeft();
  // With no current game these fields keep their defaults from page_view.h, such as game number 1
  // and a shaded PLAY AGAIN button.
  if (const GameRecord* g = game.Current()) {
    c.score = g->score;
    c.lines = g->lines;
    c.game_number = g->number;
    v.final_score = g->score;
    v.tokens = g->tokens;
    v.marks = g->marks;
    v.mistakes = g->mistakes;
    v.play_again = g->lines > 0 ? PlayAgainLook::kShaded : PlayAgainLook::kPale;
  }
  v.award_lines = game.AwardLines();
  v.award_spins = game.AwardSpins();
  v.bonus_wilds = game.BonusWilds();
  v.bonus_points = game.BonusPoints();
  v.bonus_bar = game.BonusWilds() >= 3 ? BonusBarLook::kFlat : BonusBarLook::kShaded;
  return v;
}

Image PaintPage(const PageView& view) {
  Image page(kPageWidth, kPageHeight);
  Canvas canvas(page);
  switch (view.screen) {
    case SimScreen::kStart:
      PaintStartScreen(canvas);
      break;
    case SimScreen::kCard:
      PaintCardScreen(canvas, view.card);
      break;
    case SimScreen::kFreeSpinsAward:
    case SimScreen::kFreeSpinsStart:
    case SimScreen::kWildBonus:
      // The card must come first: PaintBonusScreen darkens whatever the canvas already holds.
      PaintCardScreen(canvas, view.card);
      PaintBonusScreen(canvas, view);
      break;
    case SimScreen::kGameOver:
      PaintCardScreen(canvas, view.card);
      PaintGameOverScreen(canvas, view);
      break;
  }
  return page;
}

}  // namespace corvo::gamesim
