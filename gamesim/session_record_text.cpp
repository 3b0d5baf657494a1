/*
 * Writes a session record as key=value text and reads it back. The formatter puts out totals
 * computed from the games, then an optional ignored-press line, then the game lines; the parser
 * walks the text in the same order and fills a local record. Both directions share the key tables
 * and TotalsOf, so the parser can recompute the totals and refuse text whose two halves disagree.
 * Clicks, zoom resets and ignored presses have no such cross-check, since no game line carries
 * them.
 */
#include "gamesim/session_record_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace corvo::gamesim {
namespace {

// The totals in 64 bits: a record read from a file may hold values whose sum
// does not fit the 32-bit counters.
struct WideTotals {
  int64_t games_started = 0;
  int64_t games_finished = 0;
  int64_t marks = 0;
  int64_t mistakes = 0;
  int64_t score = 0;
  int64_t tokens = 0;
  int64_t best_score = 0;
};

// Unfinished games count towards games_started, marks and mistakes, but not towards score, tokens
// or best_score. A finished game with 100 points and an unfinished one with 300 give score 100 and
// best_score 100.
WideTotals TotalsOf(const SessionRecord& r) {
  WideTotals t;
  for (const GameRecord& g : r.games) {
    ++t.games_started;
    t.marks += g.marks;
    t.mistakes += g.mistakes;
    if (g.finished) {
      ++t.games_finished;
      t.score += g.score;
      t.tokens += g.tokens;
      t.best_score = std::max<int64_t>(t.best_score, g.score);
    }
  }
  return t;
}

// The order is the order of the lines in the text. The totals array in FormatSessionRecord and the
// fixed indexes 7 and 8 in ParseSessionRecord rely on it, so a new key means changing all three.
constexpr std::array<std::string_view, 9> kTotalKeys = {"games_started", "games_finished", "marks",
                                                        "mistakes",      "score",          "tokens",
                                                        "best_score",    "clicks",         "zoom_resets"};
// Key k belongs to v[k] in both ParseGameLine and FormatSessionRecord; the three lists must change
// together.
constexpr std::array<std::string_view, 10> kGameKeys = {"number", "finished",   "spins",    "free_spins_won",
                                                        "marks",  "wild_marks", "mistakes", "lines",
                                                        "score",  "tokens"};
constexpr std::string_view kGamePrefix = "game ";
// Written only when some press was ignored, which only a moving page does: a still game's file stays as it was.
constexpr std::string_view kIgnoredClicksKey = "ignored_clicks";

// "key=value" with a non-negative decimal that fits 32 bits, written as
// FormatSessionRecord writes it (no sign, no leading zero), nothing around it.
bool ReadField(std::string_view field, std::string_view key, int32_t& value) {
  // The size test asks for at least one digit and also keeps field[key.size()] in range: "spins="
  // has 6 characters, not more than 5 + 1, and is refused.
  if (field.size() <= key.size() + 1 || field.substr(0, key.size()) != key || field[key.size()] != '=') return false;
  const std::string_view digits = field.substr(key.size() + 1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  if (digits.size() > 1 && digits[0] == '0') return false;
  int32_t v = 0;
  // 2147483648 passes the digit checks but overflows int32_t, which from_chars reports as an
  // error; value is then left as it was.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  value = v;
  return true;
}

// The next line without its end ("\n", or "\r\n" from an editor); false when
// no complete line is left.
bool NextLine(std::string_view& text, std::string_view& line) {
  const size_t end = text.find('\n');
  // A last line without its newline counts as incomplete, so text cut off in the middle of a line
  // is refused.
  if (end == std::string_view::npos) return false;
  line = text.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  text.remove_prefix(end + 1);
  return true;
}

bool ParseGameLine(std::string_view line, GameRecord& g) {
  if (line.substr(0, kGamePrefix.size()) != kGamePrefix) return false;
  line.remove_prefix(kGamePrefix.size());
  std::array<int32_t, kGameKeys.size()> v{};
  for (size_t k = 0; k < kGameKeys.size(); ++k) {
    const size_t space = line.find(' ');
    const bool last = k + 1 == kGameKeys.size();
    // Each key but the last must be followed by a space and the last by none, so a missing or an
    // extra field fails here.
    if (last != (space == std::string_view::npos)) return false;
    if (!ReadField(line.substr(0, space), kGameKeys[k], v[k])) return false;
    if (!last) line.remove_prefix(space + 1);
  }
  if (v[1] > 1) return false;
  g = {v[0], v[1] == 1, v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
  return true;
}

}  // namespace

std::string FormatSessionRecord(const SessionRecord& record) {
  const WideTotals t = TotalsOf(record);
  const std::array<int64_t, kTotalKeys.size()> totals = {
      t.games_started, t.games_finished, t.marks,          t.mistakes,         t.score,
      t.tokens,        t.best_score,     record.clicks, record.zoom_resets};
  std::string out;
  for (size_t k = 0; k < kTotalKeys.size(); ++k)
    out.append(kTotalKeys[k]).append("=").append(std::to_string(totals[k])).append("\n");
  if (record.ignored_clicks != 0)
    out.append(kIgnoredClicksKey).append("=").append(std::to_string(record.ignored_clicks)).append("\n");
  for (const GameRecord& g : record.games) {
    const std::array<int32_t, kGameKeys.size()> v = {g.number, g.finished ? 1 : 0, g.spins,    g.free_spins_won,
                                                     g.marks,  g.wild_marks,       g.mistakes, g.lines,
                                                     g.score,  g.tokens};
    out.append(kGamePrefix);
    for (size_t k = 0; k < kGameKeys.size(); ++k)
      out.append(k ? " " : "").append(kGameKeys[k]).append("=").append(std::to_string(v[k]));
    out.append("\n");
  }
  return out;
}

bool ParseSessionRecord(std::string_view text, SessionRecord& record) {
  std::array<int32_t, kTotalKeys.size()> totals{};
  std::string_view line;
  for (size_t k = 0; k < kTotalKeys.size(); ++k)
    if (!NextLine(text, line) || !ReadField(line, kTotalKeys[k], totals[k])) return false;
  SessionRecord parsed;
  parsed.clicks = totals[7];
  parsed.zoom_resets = totals[8];
  bool first_line = true;
  while (!text.empty()) {
    GameRecord g;
    if (!NextLine(text, line)) return false;
    // Accepted only directly after the totals. Further down, the same key reaches ParseGameLine
    // and fails for lack of the game prefix.
    if (first_line && line.substr(0, kIgnoredClicksKey.size()) == kIgnoredClicksKey) {
      first_line = false;
      // A zero is refused because the formatter leaves the line out in that case.
      if (!ReadField(line, kIgnoredClicksKey, parsed.ignored_clicks) || parsed.ignored_clicks == 0) return false;
      continue;
    }
    first_line = false;
    if (!ParseGameLine(line, g)) return false;
    if (int64_t(g.number) != int64_t(parsed.games.size()) + 1) return false;
    parsed.games.push_back(g);
  }
  const WideTotals t = TotalsOf(parsed);
  const std::array<int64_t, 7> expected = {t.games_started, t.games_finished, t.marks,     t.mistakes,
                                           t.score,         t.tokens,         t.best_score};
  // The sums are compared in 64 bits, so two finished games of 2000000000 points add up to
  // 4000000000 and cannot wrap round to match a 32-bit total.
  for (size_t k = 0; k < expected.size(); ++k)
    if (expected[k] != totals[k]) return false;
  record = std::move(parsed);
  return true;
}

}  // namespace corvo::gamesim
