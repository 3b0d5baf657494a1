/*
 * Holds the text form of a session record to a strict standard: the parser may accept only what
 * the formatter would write, apart from Windows line ends, and must leave the caller's record
 * alone when it refuses. ThreeGames() and kThreeGamesText are the same session as a record and as
 * text, so a change to one needs the same change to the other. Most damaged inputs are made from
 * that text by one replacement, and the last test then tries every shortened text and many
 * one-byte changes.
 */
#include "gamesim/session_record_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesim/spinmark_game.h"
#include "gamesim/virtual_keys.h"

namespace corvo::gamesim {
namespace {

// Two finished games and one in play: best_score and the score and token
// totals must leave the unfinished one out.
SessionRecord ThreeGames() {
  SessionRecord r;
  // The values follow the order of the fields on a game line: number, finished, spins,
  // free_spins_won, marks, wild_marks, mistakes, lines, score, tokens.
  r.games = {{1, true, 9, 1, 14, 2, 0, 1, 1900, 38},
             {2, true, 8, 0, 11, 0, 2, 0, 1100, 22},
             {3, false, 3, 0, 4, 1, 1, 0, 400, 0}};
  r.clicks = 61;
  r.zoom_resets = 2;
  return r;
}

// Marks and mistakes count all three games: 14 + 11 + 4 = 29 and 0 + 2 + 1 = 3. Score counts the
// finished ones only, 1900 + 1100 = 3000, without the 400 of game 3.
const char kThreeGamesText[] =
    "games_started=3\n"
    "games_finished=2\n"
    "marks=29\n"
    "mistakes=3\n"
    "score=3000\n"
    "tokens=60\n"
    "best_score=1900\n"
    "clicks=61\n"
    "zoom_resets=2\n"
    "game number=1 finished=1 spins=9 free_spins_won=1 marks=14 wild_marks=2 mistakes=0 lines=1 score=1900 tokens=38\n"
    "game number=2 finished=1 spins=8 free_spins_won=0 marks=11 wild_marks=0 mistakes=2 lines=0 score=1100 tokens=22\n"
    "game number=3 finished=0 spins=3 free_spins_won=0 marks=4 wild_marks=1 mistakes=1 lines=0 score=400 tokens=0\n";

// Leaves ignored_clicks out of the comparison, so a test that sets it has to check it separately.
bool SameRecord(const SessionRecord& a, const SessionRecord& b) {
  return a.games == b.games && a.clicks == b.clicks && a.zoom_resets == b.zoom_resets;
}

TEST(SessionRecordText, TotalsFirstThenOneLinePerGame) {
  EXPECT_EQ(FormatSessionRecord(ThreeGames()), kThreeGamesText);
  // An empty record still writes all nine totals, but no game line.
  EXPECT_EQ(FormatSessionRecord({}),
            "games_started=0\ngames_finished=0\nmarks=0\nmistakes=0\nscore=0\ntokens=0\nbest_score=0\nclicks=0\n"
            "zoom_resets=0\n");
}

TEST(SessionRecordText, RoundTrips) {
  // A session as the game records it: a game in play with a mistake and a zoom reset.
  SpinmarkGame game(5);
  game.PressPlay();
  game.PressSpin();
  game.ClickCell(0);
  game.ClickCell(0);
  game.Key(kVkControl, false);
  game.Key(kVkZero, false);
  game.CountClick();
  // Takes the largest 32-bit value through both directions. The game is unfinished, so its score
  // stays out of the totals, and spins has no total at all.
  SessionRecord largest;
  largest.clicks = 2147483647;
  largest.games = {{1, false, 2147483647, 0, 0, 0, 0, 0, 2147483647, 0}};
  for (const SessionRecord& r : {ThreeGames(), SessionRecord{}, game.Session(), largest}) {
    SessionRecord back;
    ASSERT_TRUE(ParseSessionRecord(FormatSessionRecord(r), back)) << FormatSessionRecord(r);
    EXPECT_TRUE(SameRecord(back, r)) << FormatSessionRecord(r);
  }
  // Line ends from a Windows editor are read too.
  std::string crlf;
  // Both arms build a std::string because the two results of the conditional must have one type.
  for (char c : std::string(kThreeGamesText)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  SessionRecord back;
  ASSERT_TRUE(ParseSessionRecord(crlf, back));
  EXPECT_TRUE(SameRecord(back, ThreeGames()));
}

TEST(SessionRecordText, IgnoredPressesFollowTheTotalsOnlyWhenThereAreAny) {
  SessionRecord r = ThreeGames();
  r.ignored_clicks = 12;
  const std::string text = FormatSessionRecord(r);
  // The space in the search text matters: without it the match would be games_started at the very
  // start, and totals would be empty.
  const std::string totals(kThreeGamesText, std::string(kThreeGamesText).find("game "));
  // 18 is the length of the added line: 14 letters and underscore, the equals sign, two digits and
  // the line end. A value with another number of digits needs another length.
  EXPECT_EQ(text.substr(0, totals.size() + 18), totals + "ignored_clicks=12\n");
  SessionRecord back;
  ASSERT_TRUE(ParseSessionRecord(text, back));
  EXPECT_EQ(back.ignored_clicks, 12);
  EXPECT_TRUE(SameRecord(back, r));
  // Never written as zero, nor among the games.
  const std::vector<std::string> bad_texts = {totals + "ignored_clicks=0\n", kThreeGamesText + std::string("ignored_clicks=1\n")};
  for (const std::string& bad : bad_texts)
    EXPECT_FALSE(ParseSessionRecord(bad, back)) << bad;
}

// Changes the first occurrence only, so the search text must be long enough to hit the intended
// line. If it is absent the test fails, which keeps a case from quietly running on undamaged text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(SessionRecordText, RejectsDamagedTextAndKeepsTheRecord) {
  const std::string good = kThreeGamesText;
  const std::string totals_only = good.substr(0, good.find("game "));
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text has one fault. The value 2147483648 is one more than a signed 32-bit number holds.
  // In the last case the literal is split so that \0 is not read together with the next 0 as one
  // octal escape, and the length 9 keeps the string from ending at the nul.
  const Case cases[] = {
      {"empty", ""},
      {"no final line end", good.substr(0, good.size() - 1)},
      {"totals out of order", Replace(good, "marks=29\nmistakes=3\n", "mistakes=3\nmarks=29\n")},
      {"unknown key", Replace(good, "best_score=", "top_score=")},
      {"key repeated", Replace(good, "clicks=61\n", "clicks=61\nclicks=61\n")},
      {"space before the value", Replace(good, "clicks=61", "clicks= 61")},
      {"empty value", Replace(good, "clicks=61", "clicks=")},
      {"sign", Replace(good, "clicks=61", "clicks=+61")},
      {"negative", Replace(good, "clicks=61", "clicks=-61")},
      {"leading zero", Replace(good, "clicks=61", "clicks=061")},
      {"beyond 32 bits", Replace(good, "clicks=61", "clicks=2147483648")},
      {"trailing text", Replace(good, "clicks=61", "clicks=61x")},
      {"game line missing", Replace(good, "game number=2", "gam number=2")},
      {"game field missing", Replace(good, " lines=0 score=1100", " score=1100")},
      {"game field extra", Replace(good, "tokens=22", "tokens=22 bonus=1")},
      {"game fields doubled space", Replace(good, "spins=8 free", "spins=8  free")},
      {"finished not 0 or 1", Replace(good, "number=2 finished=1", "number=2 finished=2")},
      {"games out of sequence", Replace(good, "number=3", "number=4")},
      {"blank line", good + "\n"},
      {"total not the sum", Replace(good, "mistakes=3\n", "mistakes=4\n")},
      {"best score not the best", Replace(good, "best_score=1900", "best_score=1100")},
      {"game dropped", totals_only + good.substr(good.find("game number=2"))},
      {"nul inside", Replace(good, "score=400", std::string("score=4\0" "0", 9))},
  };
  for (const Case& c : cases) {
    SessionRecord r = ThreeGames();
    // The texts mostly carry clicks=61, so 7 shows up a parser that stores fields before it has
    // checked the whole text.
    r.clicks = 7;
    EXPECT_FALSE(ParseSessionRecord(c.text, r)) << c.what;
    EXPECT_EQ(r.clicks, 7) << c.what;
    EXPECT_EQ(r.games.size(), 3u) << c.what;
  }
  // Every cut short file, and every one-byte change that is still accepted
  // must be text the format itself writes: nothing odd slips through.
  for (size_t n = 0; n < good.size(); ++n) {
    SessionRecord r;
    EXPECT_FALSE(ParseSessionRecord(good.substr(0, n), r)) << n;
  }
  for (size_t at = 0; at < good.size(); ++at) {
    for (const char c : {'0', '9', 'x', ' ', '=', '\n', '\0'}) {
      std::string text = good;
      text[at] = c;
      SessionRecord r;
      // A changed text may still be valid, for instance when the new byte equals the old one or
      // alters a value without a total, such as spins. It must then come back from the formatter
      // byte for byte.
      if (ParseSessionRecord(text, r)) {
        EXPECT_EQ(FormatSessionRecord(r), text) << at << " " << int(c);
      }
    }
  }
}

}  // namespace
}  // namespace corvo::gamesim
