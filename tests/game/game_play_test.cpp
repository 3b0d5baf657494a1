// The game screen against the simulated game in a browser window of the
// simulated desktop: every screen read as the game drew it, and whole games
// played by reading, thinking and clicking in a loop.
#include <gtest/gtest.h>

#include <chrono>

#include <thread>

#include "engine/engine.h"
#include "game/game_screen.h"
#include "gamesim/page_layout.h"
#include "sim/game_window.h"
#include "support/play_until.h"

namespace corvo {
namespace {

using gamesim::SimScreen;

// The order of the members matters: game and screen refer to desktop, screen and engine to model.
// The engine is declared last and so destroyed first, which lets its destructor wait for a running
// worker while the model still exists.
struct GamePlayFixture : ::testing::Test {
  sim::SimDesktop desktop;
  sim::GameWindow game{desktop, sim::GameWindow::RightSizedAt({60, 40}), 20261215};
  GameModel model;
  GameScreen screen{desktop, model};
  Engine engine{model};

  // Locating the game can take several passes, so this reads until the screen is located, at most
  // eight times. If it never is, the text of the last pass is returned and the caller's checks
  // fail on it.
  std::string Read() {
    std::string text;
    for (int pass = 0; pass < 8; ++pass) {
      text = screen.ReadGameState();
      if (screen.IsLocated()) break;
    }
    return text;
  }
  void WaitForWorker() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (model.EngineBusy.load(std::memory_order_acquire)) {
      if (std::chrono::steady_clock::now() > deadline) {
        // Records the failure and returns instead of hanging; the play loop then ends through
        // HasFailure().
        ADD_FAILURE() << "the worker did not finish within 10 s";
        return;
      }
      std::this_thread::yield();
    }
  }
  // Page point of the anchor in window coordinates.
  Point WindowPoint(Point page) {
    // Both rectangles are in desktop coordinates, so their difference is the page's offset within
    // the window. With the window's left edge at 60 and the page's at 68, page x 100 becomes 108.
    PlatformRect w, p;
    desktop.WindowRect(game.Window(), w);
    desktop.WindowRect(game.Page(), p);
    return {page.x + p.left - w.left, page.y + p.top - w.top};
  }
  // Compares the last pass with the game: a marked cell must read as 0, any other as its number. A
  // failed size check leaves only this helper, not the calling test.
  void ExpectCardMatchesTheGame() {
    const gamesim::SpinmarkGame& g = game.Game();
    ASSERT_EQ(model.ScreenCells.size(), 25u);
    for (int i = 0; i < 25; ++i) {
      const mainType& cell = model.ScreenCells[size_t(i)];
      EXPECT_EQ(cell.value, g.Marked(i) ? 0 : g.Numbers()[size_t(i)]) << "cell " << i;
      EXPECT_EQ(cell.highlighted, g.Highlighted(i)) << "cell " << i;
    }
    ASSERT_EQ(model.ScreenReels.size(), 5u);
    for (int c = 0; c < 5; ++c) {
      const gamesim::ReelSymbol& s = g.Reels()[size_t(c)];
      // A number reel is expected as the number itself, a wild and a red symbol as their own
      // constants, and any other kind as 0.
      const int32_t expected = s.kind == gamesim::ReelSymbol::Kind::kNumber ? s.number
                               : s.kind == gamesim::ReelSymbol::Kind::kWild ? WildReel
                               : s.kind == gamesim::ReelSymbol::Kind::kRed  ? RedSymbolReel
                                                                            : 0;
      EXPECT_EQ(model.ScreenReels[size_t(c)], expected) << "reel " << c;
    }
  }
};

TEST_F(GamePlayFixture, StartScreenShowsThePlayButton) {
  EXPECT_EQ(Read(), "X.......");
  EXPECT_EQ(screen.tracking.ScreenMode, kScreenSingleButton);
  EXPECT_EQ(screen.Anchor, WindowPoint(gamesim::kStartButtonAnchor));
  EXPECT_TRUE(model.ScreenCells.empty());
}

TEST_F(GamePlayFixture, CardScreenIsReadCellByCellWithWildAndRedReels) {
  gamesim::SpinmarkGame& g = game.MutableGame();
  ASSERT_TRUE(g.PressPlay());
  const gamesim::CardNumbers& n = g.Numbers();
  // Column 0 shows a number on the card, column 1 a wild, column 2 the red symbol.
  g.ScriptSpin({gamesim::ReelSymbol::Number(n[5]), gamesim::ReelSymbol::Wild(), gamesim::ReelSymbol::Red(),
                gamesim::ReelSymbol::Number(46), gamesim::ReelSymbol::Number(75)});
  // The script must be set before this press, which uses it. The spin leaves cells to be marked,
  // and that is why index 3 of the text must show no spin button.
  ASSERT_TRUE(g.PressSpin());
  const std::string text = Read();
  EXPECT_EQ(screen.tracking.ScreenMode, kScreenCard);
  EXPECT_EQ(screen.Anchor, WindowPoint(gamesim::kCardAnchor));
  EXPECT_EQ(text[3], '.') << "no spin offered while marks are pending";
  ExpectCardMatchesTheGame();
  EXPECT_EQ(model.ScreenReels[1], WildReel);
  EXPECT_EQ(model.ScreenReels[2], RedSymbolReel);
  EXPECT_FALSE(screen.CardImage.Empty());
}

TEST_F(GamePlayFixture, AButtonsPictureIsTheOneTakenWhenItWasFirstSeen) {
  ASSERT_TRUE(game.MutableGame().PressPlay());
  ASSERT_EQ(Read()[kSpinButton], 'X');
  const Image first = screen.ButtonImages[kSpinButton];
  ASSERT_FALSE(first.Empty());
  // A line on the first spin wins a free spin, played once the regular ones are used up: under a brighter button.
  gamesim::SpinmarkGame& g = game.MutableGame();
  gamesim::ReelRow top_row;
  // The first five numbers are the card's top row, one for each reel, so this single spin lets the
  // whole row be marked.
  for (int32_t c = 0; c < gamesim::kReels; ++c) top_row[size_t(c)] = gamesim::ReelSymbol::Number(g.Numbers()[size_t(c)]);
  g.ScriptSpin(top_row);
  ASSERT_TRUE(testing::PlayUntil(g, SimScreen::kFreeSpinsStart));
  ASSERT_TRUE(g.PressPlay());
  ASSERT_TRUE(g.InFreeSpins() && g.SpinOffered());
  // Still the same game, so the picture kept from the first sighting is not one taken anew in a
  // later game.
  ASSERT_EQ(g.Current()->number, 1);
  game.MutableGame();  // the page draws what the game shows now
  ASSERT_EQ(Read()[kSpinButton], 'X');
  // The live pixels must differ from the first picture, otherwise the equality below would hold
  // even if the picture were taken again on every pass.
  ASSERT_NE(screen.capture().CaptureRegion(screen.GameWindow, screen.ButtonRects[kSpinButton]), first)
      << "the free spin's button looks as the first did";
  EXPECT_EQ(screen.ButtonImages[kSpinButton], first);
}

// Each step reads the screen, compares it with the game, asks the engine and plays the answer. The
// loop ends when a third game has started, which leaves two finished ones to count; the limit of
// 3000 steps stops a run that makes no progress.
TEST_F(GamePlayFixture, WholeGamesArePlayedWithoutMistakes) {
  PlayControl control{true, false};
  Settings settings;
  settings.PlaySpeed = 1;
  int game_over_reads = 0;
  for (int step = 0; step < 3000 && game.Game().Session().Totals().games_started < 3; ++step) {
    const std::string text = screen.ReadGameState();
    if (screen.tracking.ScreenMode == kScreenCard) ExpectCardMatchesTheGame();
    // The tokens and the final score are read only while the text shows the button at index 5, and
    // are compared with the game's own record.
    if (text[5] == 'X') {
      const gamesim::GameRecord& last = *game.Game().Current();
      EXPECT_EQ(screen.ReadTokensWon(), last.tokens);
      EXPECT_EQ(screen.ReadFinalScore(), last.score);
      ++game_over_reads;
    }
    MoveList moves = engine.Evaluate(text);
    // An empty answer usually means that a computation has just begun, so the second Evaluate on
    // the same text collects its move. It may still be empty when there is nothing to do, and the
    // step then passes without a move.
    if (moves.empty()) {
      WaitForWorker();
      moves = engine.Evaluate(text);
    }
    screen.PlayMoves(moves, control, settings);
    desktop.Sleep(301);
    // One misread screen would fail again on each later step, so the first failure ends the run.
    if (HasFailure()) break;
  }
  const gamesim::SessionTotals totals = game.Game().Session().Totals();
  EXPECT_GE(totals.games_finished, 2);
  EXPECT_EQ(totals.mistakes, 0);
  // Zero mistakes would also hold for a run that never marked a cell, and the score checks for one
  // that never saw the end of a game. This count and the next rule both out.
  EXPECT_GT(totals.marks, 0);
  EXPECT_GE(game_over_reads, 2);
}

}  // namespace
}  // namespace corvo
