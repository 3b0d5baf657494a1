/*
 * Plays the simulated game through its presses and clicks, then reads back its screen, marks,
 * score and records. Most tests begin with Started, which scripts a fixed card before pressing
 * play, then queue reels with ScriptSpin ahead of the PressSpin that shows them. Cells are
 * numbered row by row, so cell i lies in column i % 5, under the reel of that index. The tests on
 * seeds leave cards and reels to the game instead, and PlayGames plays whole games in a loop to
 * compare them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "gamesim/spinmark_game.h"

namespace corvo::gamesim {
namespace {

using R = ReelSymbol;

// Column c, row r holds c * 15 + 1 + 2r: 1 3 5 7 9 / 16 18 20 22 24 / ...
CardNumbers StairCard() {
  // For i = 17, column 2 and row 3 give 30 + 1 + 6 = 37. The largest value is 69, so each column
  // stays in its own range of 15 without repeats.
  CardNumbers n{};
  for (int32_t i = 0; i < kCardCells; ++i) n[size_t(i)] = (i % 5) * 15 + 1 + 2 * (i / 5);
  return n;
}

// Uses EXPECT because ASSERT can only return from a void function. The card is scripted before the
// press that starts the game.
SpinmarkGame Started(GameRules rules = {}) {
  SpinmarkGame g(42, rules);
  EXPECT_TRUE(g.ScriptCard(StairCard()));
  EXPECT_TRUE(g.PressPlay());
  return g;
}

std::set<int32_t> Lit(const SpinmarkGame& g) {
  std::set<int32_t> s;
  for (int32_t i = 0; i < kCardCells; ++i)
    if (g.Highlighted(i)) s.insert(i);
  return s;
}

constexpr ReelRow kAllRed = {R::Red(), R::Red(), R::Red(), R::Red(), R::Red()};

TEST(SpinmarkRules, SpinHighlightsTheCellsTheReelsShow) {
  struct Case {
    const char* what;
    ReelRow reels;
    std::set<int32_t> lit;
  };
  // Traced on the stair card: 20 is in column 1, row 2, so cell 11; 37 is cell 17; 69 is cell 24.
  // In the last case 16 is on the card at cell 1, but reel 0 looks only in column 0.
  const Case cases[] = {
      {"numbers on the card in their columns",
       {R::Number(1), R::Number(20), R::Number(37), R::Number(49), R::Number(69)},
       {0, 11, 17, 24}},  // 49 is not on this card
      {"a wild lights its whole column",
       {R::Number(2), R::Wild(), R::Red(), R::Number(46), R::Number(61)},
       {1, 6, 11, 16, 21, 3, 4}},
      {"red symbols trigger nothing", kAllRed, {}},
      {"a number of another column's range", {R::Number(16), R::Red(), R::Red(), R::Red(), R::Red()}, {}},
  };
  for (const Case& c : cases) {
    SpinmarkGame g = Started();
    g.ScriptSpin(c.reels);
    ASSERT_TRUE(g.PressSpin()) << c.what;
    EXPECT_EQ(g.Reels(), c.reels) << c.what;
    EXPECT_EQ(Lit(g), c.lit) << c.what;
    // Marks due and a spin on offer exclude each other here, as regular spins remain in every
    // case.
    EXPECT_EQ(g.MarksPending(), !c.lit.empty()) << c.what;
    EXPECT_EQ(g.SpinOffered(), c.lit.empty()) << c.what;
    EXPECT_EQ(g.RegularSpinsLeft(), g.Rules().spins_per_game - 1) << c.what;
  }
}

TEST(SpinmarkRules, WildAllowsOneMarkInItsColumn) {
  SpinmarkGame g = Started();
  g.ScriptSpin({R::Red(), R::Red(), R::Wild(), R::Red(), R::Red()});
  ASSERT_TRUE(g.PressSpin());
  EXPECT_TRUE(g.WildOpen(2));
  EXPECT_FALSE(g.SpinOffered());
  // Taking one cell of the wild column puts out the other four, which frees the spin button.
  EXPECT_EQ(g.ClickCell(17), MarkResult::kMarked);
  EXPECT_FALSE(g.WildOpen(2));
  EXPECT_TRUE(Lit(g).empty());
  EXPECT_TRUE(g.SpinOffered());
  EXPECT_EQ(g.ClickCell(12), MarkResult::kMistake);  // the wild is used up
  EXPECT_EQ(g.Current()->wild_marks, 1);
  EXPECT_EQ(g.Current()->marks, 1);

  // A wild over a column with nothing left to mark offers nothing.
  for (int32_t row : {0, 1, 2, 4}) {
    // The wild already marked row 3, so 31, 33, 35 and 39 fill cells 2, 7, 12 and 22 and complete
    // the column.
    g.ScriptSpin({R::Red(), R::Red(), R::Number(31 + 2 * row), R::Red(), R::Red()});
    ASSERT_TRUE(g.PressSpin());
    EXPECT_EQ(g.ClickCell(row * 5 + 2), MarkResult::kMarked);
  }
  EXPECT_TRUE(g.LineComplete(7));  // column 2
  // The award interrupts the game as soon as the line is complete, even with regular spins left.
  EXPECT_EQ(g.Screen(), SimScreen::kFreeSpinsAward);
  ASSERT_TRUE(g.PressPlay());
  g.ScriptSpin({R::Red(), R::Red(), R::Wild(), R::Red(), R::Red()});
  // Eight spins less the wild and the four numbers leave three; the free spin just won is not
  // counted among them.
  ASSERT_EQ(g.RegularSpinsLeft(), 3);
  ASSERT_TRUE(g.PressSpin());
  EXPECT_FALSE(g.WildOpen(2));
  EXPECT_FALSE(g.MarksPending());
}

TEST(SpinmarkRules, ClicksThatCannotMarkAreMistakes) {
  SpinmarkGame g = Started();
  g.ScriptSpin({R::Number(1), R::Number(16), R::Red(), R::Red(), R::Red()});
  ASSERT_TRUE(g.PressSpin());
  struct Click {
    int32_t cell;
    MarkResult result;
  };
  // The order matters: the second click on cell 0 is a mistake only because the first one marked
  // it.
  const Click clicks[] = {
      {0, MarkResult::kMarked},   {0, MarkResult::kMistake},   // already marked
      {2, MarkResult::kMistake},                               // not highlighted
      {-1, MarkResult::kIgnored}, {25, MarkResult::kIgnored},  // not a cell
      {1, MarkResult::kMarked},
  };
  for (const Click& c : clicks) EXPECT_EQ(g.ClickCell(c.cell), c.result) << "cell " << c.cell;
  // The two mistakes are the repeat on cell 0 and the unlit cell 2. Clicks outside 0..24 are not
  // counted, and mistakes cost no points.
  EXPECT_EQ(g.Current()->mistakes, 2);
  EXPECT_EQ(g.Current()->marks, 2);
  EXPECT_EQ(g.Score(), 2 * g.Rules().mark_points);
  EXPECT_TRUE(g.Marked(0) && g.Marked(1) && !g.Highlighted(0));

  // Off the card screen a click on a cell is nothing at all.
  SpinmarkGame idle(1);
  EXPECT_EQ(idle.ClickCell(0), MarkResult::kIgnored);
  EXPECT_EQ(idle.Current(), nullptr);
}

TEST(SpinmarkRules, SpinIsWithheldWhileMarksArePending) {
  SpinmarkGame g = Started();
  g.ScriptSpin({R::Number(1), R::Red(), R::Red(), R::Red(), R::Number(61)});
  ASSERT_TRUE(g.PressSpin());
  EXPECT_FALSE(g.PressSpin());
  EXPECT_EQ(g.ClickCell(0), MarkResult::kMarked);
  EXPECT_FALSE(g.PressSpin());
  // Two refused presses have used up no spin: 8 - 1 is still 7.
  EXPECT_EQ(g.RegularSpinsLeft(), 7);
  EXPECT_EQ(g.ClickCell(4), MarkResult::kMarked);
  EXPECT_TRUE(g.PressSpin());
  EXPECT_EQ(g.RegularSpinsLeft(), 6);
}

TEST(SpinmarkRules, GameEndsAfterTheLastSpinAndPlayAgainStartsTheNext) {
  GameRules rules;
  rules.spins_per_game = 2;
  SpinmarkGame g = Started(rules);
  g.ScriptSpin({R::Number(1), R::Red(), R::Red(), R::Red(), R::Red()});
  g.ScriptSpin({R::Number(3), R::Red(), R::Red(), R::Red(), R::Red()});
  ASSERT_TRUE(g.PressSpin());
  ASSERT_EQ(g.ClickCell(0), MarkResult::kMarked);
  ASSERT_TRUE(g.PressSpin());
  EXPECT_EQ(g.Screen(), SimScreen::kCard);  // the last spin's mark is still due
  // Cell 5 holds the 3. This mark, not another press, ends the game.
  ASSERT_EQ(g.ClickCell(5), MarkResult::kMarked);
  EXPECT_EQ(g.Screen(), SimScreen::kGameOver);
  // A copy, since Current() moves on to the next game while the totals at the end still need this
  // one.
  const GameRecord first = *g.Current();
  EXPECT_TRUE(first.finished);
  EXPECT_EQ(first.spins, 2);
  EXPECT_EQ(first.score, 200);
  EXPECT_EQ(first.tokens, 200 / rules.points_per_token);
  EXPECT_FALSE(g.PressSpin());
  EXPECT_FALSE(g.PressPlay());

  EXPECT_TRUE(g.PressPlayAgain());
  EXPECT_EQ(g.Screen(), SimScreen::kCard);
  // Playing again appends a record, so the finished game stays in the session.
  EXPECT_EQ(g.Session().games.size(), 2u);
  EXPECT_EQ(g.Current()->number, 2);
  EXPECT_FALSE(g.Current()->finished);
  EXPECT_EQ(g.RegularSpinsLeft(), 2);
  for (int32_t i = 0; i < kCardCells; ++i) EXPECT_FALSE(g.Marked(i));
  // A spin with nothing to mark on the last spin ends the game at once.
  g.ScriptSpin(kAllRed);
  g.ScriptSpin(kAllRed);
  ASSERT_TRUE(g.PressSpin());
  ASSERT_TRUE(g.PressSpin());
  EXPECT_EQ(g.Screen(), SimScreen::kGameOver);

  // The second game scored nothing, so the session's marks, score and tokens equal those of the
  // first game.
  const SessionTotals t = g.Session().Totals();
  EXPECT_EQ(t.games_started, 2);
  EXPECT_EQ(t.games_finished, 2);
  EXPECT_EQ(t.marks, 2);
  EXPECT_EQ(t.score, 200);
  EXPECT_EQ(t.tokens, first.tokens);
}

TEST(SpinmarkRules, LineWinsAFreeSpinPlayedAfterTheRegularOnes) {
  GameRules rules;
  rules.spins_per_game = 1;
  SpinmarkGame g = Started(rules);
  // These are the lowest numbers of each column, so they light cells 0 to 4, the whole top row.
  g.ScriptSpin({R::Number(1), R::Number(16), R::Number(31), R::Number(46), R::Number(61)});
  ASSERT_TRUE(g.PressSpin());
  for (int32_t c = 0; c < 5; ++c) {
    // Checked before each click: four marks must not leave the card, only the fifth completes the
    // line.
    EXPECT_EQ(g.Screen(), SimScreen::kCard);
    ASSERT_EQ(g.ClickCell(c), MarkResult::kMarked);
  }
  EXPECT_TRUE(g.LineComplete(0));
  EXPECT_EQ(g.Screen(), SimScreen::kFreeSpinsAward);
  EXPECT_EQ(g.AwardLines(), 1);
  EXPECT_EQ(g.AwardSpins(), 1);
  EXPECT_EQ(g.Score(), 5 * rules.mark_points + rules.line_points);
  EXPECT_TRUE(g.PressPlay());
  // With no regular spin left, leaving the award leads to the start screen of the free spins, and
  // they begin only with the next press.
  EXPECT_EQ(g.Screen(), SimScreen::kFreeSpinsStart);
  EXPECT_FALSE(g.InFreeSpins());
  EXPECT_TRUE(g.PressPlay());
  EXPECT_EQ(g.Screen(), SimScreen::kCard);
  EXPECT_TRUE(g.InFreeSpins());
  EXPECT_TRUE(g.SpinOffered());
  g.ScriptSpin(kAllRed);
  ASSERT_TRUE(g.PressSpin());
  EXPECT_EQ(g.Screen(), SimScreen::kGameOver);
  // The count includes the free spin: one regular and one free.
  EXPECT_EQ(g.Current()->spins, 2);
  EXPECT_EQ(g.Current()->free_spins_won, 1);
  EXPECT_EQ(g.Current()->lines, 1);
}

TEST(SpinmarkRules, TwoOrMoreWildsGiveABonusFirst) {
  struct Case {
    ReelRow reels;
    int32_t points;
  };
  const GameRules rules;
  const Case cases[] = {
      {{R::Wild(), R::Wild(), R::Red(), R::Red(), R::Red()}, rules.wild_bonus_points},
      {{R::Wild(), R::Wild(), R::Wild(), R::Red(), R::Number(61)}, rules.super_bonus_points},
  };
  for (const Case& c : cases) {
    SpinmarkGame g = Started();
    g.ScriptSpin(c.reels);
    ASSERT_TRUE(g.PressSpin());
    EXPECT_EQ(g.Screen(), SimScreen::kWildBonus);
    EXPECT_EQ(g.BonusPoints(), c.points);
    // The bonus is in the score before it is collected; PressCollect only uncovers the card, where
    // the wilds' marks are still due.
    EXPECT_EQ(g.Score(), c.points);
    EXPECT_EQ(g.ClickCell(0), MarkResult::kIgnored);
    EXPECT_FALSE(g.PressSpin());
    EXPECT_TRUE(g.PressCollect());
    EXPECT_EQ(g.Screen(), SimScreen::kCard);
    EXPECT_TRUE(g.MarksPending());
  }
}

TEST(SpinmarkRules, CountsCtrlZero) {
  struct Key {
    uint16_t vk;
    bool up;
  };
  struct Case {
    std::vector<Key> keys;
    int32_t resets;
  };
  // In Windows key codes 0x11 is Ctrl, 0xA2 left Ctrl, 0x30 the digit 0 and 0x60 the keypad 0. A
  // reset counts when a zero goes down while Ctrl is held, so the third case, with two presses
  // under one Ctrl, gives 2.
  const Case cases[] = {
      {{{0x11, false}, {0x30, false}, {0x30, true}, {0x11, true}}, 1},
      {{{0x30, false}, {0x30, true}}, 0},
      {{{0xA2, false}, {0x30, false}, {0x30, true}, {0x30, false}, {0xA2, true}}, 2},
      {{{0x11, false}, {0x11, true}, {0x30, false}}, 0},
      {{{0x11, false}, {0x60, false}}, 1},
      {{{0x11, false}, {0x31, false}}, 0},
  };
  for (const Case& c : cases) {
    SpinmarkGame g(1);
    for (const Key& k : c.keys) g.Key(k.vk, k.up);
    EXPECT_EQ(g.Session().zoom_resets, c.resets);
  }
}

// Plays by a fixed policy: mark the first lit cell, else press what is there.
SessionRecord PlayGames(uint64_t seed, int32_t games, std::vector<CardNumbers>* cards = nullptr) {
  SpinmarkGame g(seed);
  g.PressPlay();
  // The step limit ends the loop even if the games never finish; callers then see fewer finished
  // games.
  for (int32_t step = 0; step < 10000 && g.Session().Totals().games_finished < games; ++step) {
    // Records a card only before its first spin and mark, and not twice in a row.
    if (cards && g.Screen() == SimScreen::kCard && g.Current()->spins == 0 && g.Current()->marks == 0 &&
        (cards->empty() || cards->back() != g.Numbers()))
      cards->push_back(g.Numbers());
    switch (g.Screen()) {
      case SimScreen::kCard: {
        int32_t lit = -1;
        // Runs downwards, so the last assignment leaves the lowest lit cell.
        for (int32_t i = kCardCells - 1; i >= 0; --i)
          if (g.Highlighted(i)) lit = i;
        if (lit >= 0)
          g.ClickCell(lit);
        else
          g.PressSpin();
        break;
      }
      case SimScreen::kWildBonus:
        g.PressCollect();
        break;
      case SimScreen::kGameOver:
        g.PressPlayAgain();
        break;
      // The start, award and free spin start screens all move on with PressPlay.
      default:
        g.PressPlay();
        break;
    }
  }
  return g.Session();
}

TEST(SpinmarkRules, SameSeedSameGames) {
  std::vector<CardNumbers> a_cards, b_cards, c_cards;
  const SessionRecord a = PlayGames(77, 5, &a_cards), b = PlayGames(77, 5, &b_cards), c = PlayGames(78, 5, &c_cards);
  EXPECT_EQ(a.games, b.games);
  EXPECT_EQ(a_cards, b_cards);
  EXPECT_NE(a_cards, c_cards);
  ASSERT_GE(a.games.size(), 5u);
  for (const GameRecord& game : a.games) {
    // The policy clicks lit cells only, so a mistake here would mean a lit cell refused its mark.
    EXPECT_EQ(game.mistakes, 0);
    EXPECT_GE(game.spins, 8);
  }
}

TEST(SpinmarkRules, DealtCardsKeepTheColumnRanges) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SpinmarkGame g(seed);
    g.PressPlay();
    // A second game, not yet started, takes the dealt numbers as its script.
    SpinmarkGame copy(seed);
    EXPECT_TRUE(copy.ScriptCard(g.Numbers())) << "seed " << seed;  // the same check a scripted card must pass
  }
}

TEST(SpinmarkRules, ScriptedCardMustBeAValidCard) {
  CardNumbers bad = StairCard();
  bad[0] = 16;  // column 0 holds 1..15
  SpinmarkGame g(1);
  EXPECT_FALSE(g.ScriptCard(bad));
  // Starts again from the valid card, so the repeat is the only thing wrong with it.
  bad = StairCard();
  bad[5] = bad[0];  // repeated in its column
  EXPECT_FALSE(g.ScriptCard(bad));
  EXPECT_TRUE(g.ScriptCard(StairCard()));
}

}  // namespace
}  // namespace corvo::gamesim
