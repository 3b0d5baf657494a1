// The STATS counters read from the simulated game's game-over screen, and the
// elapsed-time clock text.
#include <gtest/gtest.h>

#include "app/app_rig.h"
#include "app/statistics.h"
#include "support/play_until.h"

namespace corvo {
namespace {

using gamesim::SimScreen;

struct StatisticsFixture : ::testing::Test {
  testing::AppRig rig;
  Statistics stats;

  // Plays the game to the target screen, then reads up to eight times until the screen is located.
  // The last text is returned even if that never happens, so callers check it themselves. EXPECT
  // is used because a fatal ASSERT cannot stand in a function that returns a value.
  std::string ReadAt(SimScreen target) {
    EXPECT_TRUE(testing::PlayUntil(rig.game.MutableGame(), target));
    std::string text;
    for (int pass = 0; pass < 8; ++pass) {
      text = rig.screen.ReadGameState();
      if (rig.screen.IsLocated()) break;
    }
    return text;
  }
  const gamesim::GameRecord& LastGame() { return *rig.game.Game().Current(); }
};

TEST_F(StatisticsFixture, AGameOverScreenCountsOnceUntilPlayInTheForegroundRearms) {
  const std::string over = ReadAt(SimScreen::kGameOver);
  // The sixth character of the state text is the one that tells game over from play.
  ASSERT_EQ(over[5], 'X');
  // A copy, because LastGame refers to whichever game is current and a second one is played below.
  const gamesim::GameRecord first = LastGame();
  ASSERT_GT(first.score, 0);
  stats.UpdateStatistics(over, rig.screen, rig.view);
  EXPECT_EQ(rig.view.status[kGamesSlot], "Games: 1");
  EXPECT_EQ(rig.view.status[kHiScoreSlot], "HiScore: " + std::to_string(first.score));
  EXPECT_EQ(rig.view.status[kTokensSlot], "Tokens: " + std::to_string(first.tokens));
  // One update writes three texts: games first, tokens last.
  ASSERT_EQ(rig.view.status_log.size(), 3u);
  EXPECT_EQ(rig.view.status_log[0].first, kGamesSlot);
  EXPECT_EQ(rig.view.status_log[2].first, kTokensSlot);

  // The first count disarmed the counter, so this reading neither counts nor writes a text.
  stats.UpdateStatistics(rig.screen.ReadGameState(), rig.screen, rig.view);
  EXPECT_EQ(stats.GamesCount, 1) << "the same game-over screen read again";
  EXPECT_EQ(rig.view.status_log.size(), 3u);

  rig.game.MutableGame().PressPlayAgain();
  const std::string playing = ReadAt(SimScreen::kCard);
  ASSERT_NE(playing[5], 'X');
  // Rearming needs both a text without the X and the game in the foreground, so both are made sure
  // of before the update.
  ASSERT_TRUE(rig.screen.IsForeground());
  stats.UpdateStatistics(playing, rig.screen, rig.view);
  EXPECT_TRUE(stats.GameOverArmed);

  stats.UpdateStatistics(ReadAt(SimScreen::kGameOver), rig.screen, rig.view);
  const gamesim::GameRecord second = LastGame();
  EXPECT_EQ(rig.view.status[kGamesSlot], "Games: 2");
  // The high score keeps the larger of the two scores, while the tokens of both games add up.
  EXPECT_EQ(stats.HiScoreValue, std::max(first.score, second.score));
  EXPECT_EQ(rig.view.status[kTokensSlot], "Tokens: " + std::to_string(first.tokens + second.tokens));
}

TEST_F(StatisticsFixture, PlayReadBehindAnotherWindowDoesNotRearm) {
  stats.UpdateStatistics(ReadAt(SimScreen::kGameOver), rig.screen, rig.view);
  rig.game.MutableGame().PressPlayAgain();
  const std::string playing = ReadAt(SimScreen::kCard);
  // The window is switched only after the text was read, so the reading itself is a good one and
  // the lost foreground alone must prevent rearming.
  rig.desktop.Activate(rig.main_window);
  stats.UpdateStatistics(playing, rig.screen, rig.view);
  EXPECT_FALSE(stats.GameOverArmed);
}

TEST_F(StatisticsFixture, UnreadableNumbersCountAsZeroAndLowerScoresKeepTheHighScore) {
  // Nothing located: both readers fail, the game still counts.
  stats.HiScoreValue = 1'000'000;
  // A hand-written text with its X at index 5. A new Statistics is already armed, so this first
  // update counts; the score counts as 0 and cannot lower the million set above.
  stats.UpdateStatistics(".....X..", rig.screen, rig.view);
  EXPECT_EQ(rig.view.status[kGamesSlot], "Games: 1");
  EXPECT_EQ(rig.view.status[kHiScoreSlot], "HiScore: 1000000");
  EXPECT_EQ(rig.view.status[kTokensSlot], "Tokens: 0");
}

TEST_F(StatisticsFixture, ShortTextsAndTheGameAreaInTheLeftThird) {
  // With 0, 1 and 5 characters none of these has an index 5, so even "XXXXX" must return early
  // without writing a text.
  for (const char* text : {"", "X", "XXXXX"}) stats.UpdateStatistics(text, rig.screen, rig.view);
  EXPECT_TRUE(rig.view.status_log.empty());
  rig.screen.tracking.AnchorInLeftThird = true;
  stats.UpdateStatistics(".....X..", rig.screen, rig.view);
  EXPECT_EQ(rig.view.status[kGamesSlot], "Games: 0") << "texts still rewritten, game not counted";
}

TEST_F(StatisticsFixture, TokenTotalSaturatesInsteadOfWrapping) {
  const std::string over = ReadAt(SimScreen::kGameOver);
  ASSERT_GT(LastGame().tokens, 0);
  // One below the limit: a single token reaches INT32_MAX exactly, and more would overflow a plain
  // addition. Either way the total must end at the limit.
  stats.TokensTotal = INT32_MAX - 1;
  stats.UpdateStatistics(over, rig.screen, rig.view);
  EXPECT_EQ(stats.TokensTotal, INT32_MAX);
}

// Whole days drop out and negative spans read as zero. 4062 is 3600 + 7 * 60 + 42, hence 01:07:42;
// 90,061 is a day plus 3661 seconds, hence 01:01:01.
TEST(ClockTextTest, TimeOfDayOfTheElapsedSpan) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},     {1, "00:00:01"},      {4062, "01:07:42"}, {86'399, "23:59:59"},
      {86'400, "00:00:00"}, {90'061, "01:01:01"}, {-5, "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace corvo
