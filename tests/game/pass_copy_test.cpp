// A pass that copies only the rectangles it reads sees what a whole copy of
// the window would show, screen after screen of played games.
#include <gtest/gtest.h>

#include "game/game_screen.h"
#include "sim/game_window.h"
#include "support/play_until.h"

namespace corvo {
namespace {

struct ReadOf {
  std::string text;
  int32_t mode = kScreenNone;
  Point anchor;
  bool home_icon = false;
  Card cells;
  Reels reels;
  Image card;
  int32_t tokens_won = -1, final_score = -1;
};

ReadOf Read(GameScreen& screen, GameModel& model) {
  ReadOf r;
  r.text = screen.ReadGameState();
  r.mode = screen.tracking.ScreenMode;
  r.anchor = screen.Anchor;
  r.home_icon = screen.tracking.HomeIconSeen;
  r.cells = model.ScreenCells;
  r.reels = model.ScreenReels;
  r.card = screen.CardImage;
  if (r.mode == kScreenGameOver) {
    r.tokens_won = screen.ReadTokensWon();
    r.final_score = screen.ReadFinalScore();
  }
  return r;
}

void ExpectSameRead(const ReadOf& part, const ReadOf& whole, int step) {
  EXPECT_EQ(part.text, whole.text) << "step " << step;
  EXPECT_EQ(part.mode, whole.mode) << "step " << step;
  EXPECT_EQ(part.anchor, whole.anchor) << "step " << step;
  EXPECT_EQ(part.home_icon, whole.home_icon) << "step " << step;
  ASSERT_EQ(part.cells.size(), whole.cells.size()) << "step " << step;
  for (size_t i = 0; i < part.cells.size(); ++i) {
    EXPECT_EQ(part.cells[i].value, whole.cells[i].value) << "step " << step << ", cell " << i;
    EXPECT_EQ(part.cells[i].highlighted, whole.cells[i].highlighted) << "step " << step << ", cell " << i;
  }
  EXPECT_EQ(part.reels, whole.reels) << "step " << step;
  EXPECT_TRUE(part.card == whole.card) << "step " << step;
  EXPECT_EQ(part.tokens_won, whole.tokens_won) << "step " << step;
  EXPECT_EQ(part.final_score, whole.final_score) << "step " << step;
}

TEST(CopyOnDemand, PassesReadWhatAWholeCopyShows) {
  sim::SimDesktop desktop;
  sim::GameWindow game(desktop, sim::GameWindow::RightSizedAt({40, 30}), 7311);
  GameModel part_model, whole_model;
  GameScreen part(desktop, part_model), whole(desktop, whole_model);
  whole.capture().SetCopyOnDemand(false);

  int games = 0, card_reads = 0;
  for (int step = 0; step < 700 && games < 2; ++step) {
    // Two passes a step: the first may only settle after a change of screen.
    for (int pass = 0; pass < 2; ++pass) {
      const ReadOf a = Read(part, part_model), b = Read(whole, whole_model);
      ExpectSameRead(a, b, step);
      if (::testing::Test::HasFailure()) return;
      card_reads += a.mode == kScreenCard;
    }
    if (step == 150) desktop.MoveWindow(game.Window(), {90, 55});  // same size: the next passes still copy in part
    if (game.Game().Screen() == gamesim::SimScreen::kGameOver) ++games;
    testing::PlayOneStep(game.MutableGame());
  }
  EXPECT_EQ(games, 2);
  EXPECT_GT(card_reads, 50);
}

}  // namespace
}  // namespace corvo
