// The session script language: what each line means, and where a bad one is reported.
#include "simrun/session_script.h"

#include <gtest/gtest.h>

namespace corvo::simrun {
namespace {

using Kind = ScriptCommand::Kind;
using Cond = ScriptCondition::Kind;

// A bare number is milliseconds only when it stands alone: "250" passes, but the unitless tail of
// "1h30" is refused. Chained units add up, so "1h0m5s20ms" is 3,600,000 + 0 + 5,000 + 20 =
// 3,605,020. The last row comes to about 10^16 ms, which still fits in uint64_t, so guarding
// against overflow alone would not refuse it.
TEST(ParseDuration, UnitsChainsAndRejects) {
  struct Case {
    const char* text;
    bool ok;
    uint64_t ms;
  } cases[] = {
      {"250", true, 250},        {"250ms", true, 250},     {"3s", true, 3000},
      {"2m", true, 120'000},     {"1h30m", true, 5'400'000}, {"1h0m5s20ms", true, 3'605'020},
      {"", false, 0},            {"s", false, 0},          {"3x", false, 0},
      {"1h30", false, 0},        {"-3s", false, 0},        {"9999999999999s", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects 7, so a parse that returns true without writing its result fails the check
    // below. After a refusal the value is left unchecked.
    uint64_t ms = 7;
    EXPECT_EQ(ParseDuration(c.text, ms), c.ok);
    if (c.ok) {
      EXPECT_EQ(ms, c.ms);
    }
  }
}

// The script has 17 lines, but the comment and the blank line give no command, so 15 remain and
// c[i] comes from line i + 3.
TEST(ParseScript, EveryCommandWithItsArguments) {
  const ParsedScript s = ParseScript(
      "# a comment line\n"
      "\n"
      "wait 1m   # trailing comment\n"
      "until games 20 within 24h\n"
      "until activity \"Monitoring game...\"\n"
      "expect screen game-over\n"
      "expect autoplay on\n"
      "expect counters-match-game\n"
      "hold 3500ms 1150 850\n"
      "hold-secondary 4s\n"
      "resize-game 900 700\n"
      "open-game -10 20\n"
      "option PlaySpeed 2\r\n"
      "autoplay\n"
      "expect hint press 5\n"
      "animate 1200ms 200 300ms 1s\n"
      "animate off\n");
  ASSERT_TRUE(s.Ok()) << s.error;
  // An ASSERT, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(s.commands.size(), 15u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, Kind::kWait);
  EXPECT_EQ(c[0].ms, 60'000u);
  // Skipped lines still count towards the line number, which starts at 1.
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, Kind::kUntil);
  EXPECT_EQ(c[1].condition.kind, Cond::kGames);
  EXPECT_EQ(c[1].condition.number, 20);
  EXPECT_EQ(c[1].ms, 86'400'000u);
  EXPECT_EQ(c[2].condition.kind, Cond::kActivity);
  EXPECT_EQ(c[2].condition.text, "Monitoring game...");
  // Without a "within" part the command takes the default limit; the line before it gave 24h,
  // which is 86,400,000 ms.
  EXPECT_EQ(c[2].ms, kDefaultUntilLimitMs);
  EXPECT_EQ(c[3].kind, Kind::kExpect);
  EXPECT_EQ(c[3].condition.screen, gamesim::SimScreen::kGameOver);
  EXPECT_TRUE(c[4].condition.on);
  EXPECT_EQ(c[5].condition.kind, Cond::kCountersMatchGame);
  EXPECT_EQ(c[6].kind, Kind::kHold);
  EXPECT_EQ(c[6].ms, 3500u);
  EXPECT_TRUE(c[6].has_point);
  EXPECT_EQ(c[6].point, (Point{1150, 850}));
  EXPECT_EQ(c[7].kind, Kind::kHoldSecondary);
  EXPECT_FALSE(c[7].has_point);
  EXPECT_EQ(c[8].point, (Point{900, 700}));
  EXPECT_EQ(c[9].point, (Point{-10, 20}));
  EXPECT_EQ(c[10].key, "PlaySpeed");
  // This script line ends in "\r\n", so the check also shows that the carriage return stays out of
  // the value.
  EXPECT_EQ(c[10].value, "2");
  EXPECT_EQ(c[11].kind, Kind::kAutoPlay);
  EXPECT_EQ(c[12].condition.kind, Cond::kHint);
  EXPECT_EQ(c[12].condition.text, "press 5");
  EXPECT_EQ(c[13].kind, Kind::kAnimate);
  EXPECT_EQ(c[13].animation, (gamesim::PageAnimation{1200, 200, 300, 1000}));
  EXPECT_FALSE(c[14].animation.Moves());
}

// Rows differ from valid lines by one slip, such as a space inside a duration, a word too many,
// half a point, an unclosed quote or a zero width. The rows with a good or blank line first show
// that the number is that of the faulty line.
TEST(ParseScript, AFaultyLineIsReportedByItsNumber) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"autoplay\nfly away\n", 2},
      {"wait\n", 1},
      {"wait 3 s\n", 1},
      {"autoplay now\n", 1},
      {"until games many\n", 1},
      {"until games 3 within soon\n", 1},
      {"until\n", 1},
      {"expect screen lobby\n", 1},
      {"expect autoplay maybe\n", 1},
      {"expect activity \"Playing...\n", 1},
      {"hold 3s 100\n", 1},
      {"pointer 1 2 3\n", 1},
      {"resize-game 0 600\n", 1},
      {"move-game 9999999 0\n", 1},
      {"\n\noption PlaySpeed\n", 3},
      {"expect hint press 6\n", 1},
      {"expect hint maybe\n", 1},
      {"animate\n", 1},
      {"animate 1s 1s 1s\n", 1},
      {"animate 1s 1s 11s 1s\n", 1},
      {"animate fast\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedScript s = ParseScript(c.text);
    EXPECT_FALSE(s.Ok());
    EXPECT_EQ(s.error_line, c.line);
    // Only the presence of a message is checked, so its wording can change freely.
    EXPECT_FALSE(s.error.empty());
  }
}

}  // namespace
}  // namespace corvo::simrun
