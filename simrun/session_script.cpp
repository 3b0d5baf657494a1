/*
 * Turns the text of a session script into a list of typed commands, or stops at the first bad line
 * with its number and a message. Each line is split into words, the first word picks the command,
 * and the others are checked and converted into the fields of one ScriptCommand; blank and comment
 * lines yield nothing. Parsing touches no session, so a mistake on the last line is found before
 * the caller has any command to play.
 */
#include "simrun/session_script.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "engine/game_model.h"

namespace corvo::simrun {
namespace {

using Kind = ScriptCommand::Kind;

// Searched by name and by value, so each must appear once; with a duplicate the first row wins.
constexpr std::array<std::pair<std::string_view, gamesim::SimScreen>, 6> kScreens{{
    {"start", gamesim::SimScreen::kStart},
    {"card", gamesim::SimScreen::kCard},
    {"free-spins-award", gamesim::SimScreen::kFreeSpinsAward},
    {"free-spins-start", gamesim::SimScreen::kFreeSpinsStart},
    {"wild-bonus", gamesim::SimScreen::kWildBonus},
    {"game-over", gamesim::SimScreen::kGameOver},
}};

// Words and double-quoted strings; false on an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
  // A # or a quote is special only where a word would start: a#b is one word.
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) return false;
      // There are no escapes, so the string can't hold a double quote. An empty pair still counts
      // as a word.
      words.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

bool ParseInt(std::string_view text, int64_t& out) {
  if (text.empty()) return false;
  // from_chars accepts a minus sign but no plus, and reports overflow through ec. It stops at the
  // first character it can't use, so only the end check refuses 12x.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseCoordinate(std::string_view text, int32_t& out) {
  int64_t v = 0;
  // The bounds keep the cast to int32_t exact.
  if (!ParseInt(text, v) || v < -1'000'000 || v > 1'000'000) return false;
  out = int32_t(v);
  return true;
}

// Fills cmd from the words of one line. Both belong to the caller, and words must not be empty,
// since words[0] is read unchecked. After a failure cmd may be half filled.
struct LineParser {
  const std::vector<std::string>& words;
  ScriptCommand& cmd;
  std::string error;

  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }
  // The verb is not counted. PointAt and Duration don't check their indexes, so the number of
  // words has to be tested before them.
  bool ArgCount(size_t min, size_t max) {
    const size_t n = words.size() - 1;
    if (n >= min && n <= max) return true;
    return Fail("'" + words[0] + "' takes " +
                (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                " argument" + (max == 1 ? "" : "s"));
  }
  bool PointAt(size_t i) {
    if (!ParseCoordinate(words[i], cmd.point.x) || !ParseCoordinate(words[i + 1], cmd.point.y))
      return Fail("'" + words[i] + " " + words[i + 1] + "' is not a pair of whole numbers");
    cmd.has_point = true;
    return true;
  }
  bool Duration(size_t i) {
    if (ParseDuration(words[i], cmd.ms)) return true;
    return Fail("'" + words[i] + "' is not a duration (e.g. 500ms, 3s, 2m, 1h)");
  }
  // A condition from words[first] to words[last) .
  bool Condition(size_t first, size_t last) {
    if (first >= last) return Fail("a condition is missing");
    ScriptCondition& c = cmd.condition;
    const std::string& name = words[first];
    // For "until games 20 within 24h", first is 1 and last is 3, so args is 3 - 1 - 1 = 1.
    const size_t args = last - first - 1;
    // Has to pass before words[first + 1] is read: with the value left out, that index is past the
    // end or lands on "within".
    auto one_arg = [&] { return args == 1 ? true : Fail("'" + name + "' takes one value"); };
    if (name == "games" || name == "finished" || name == "mistakes" || name == "ignored") {
      c.kind = name == "games"      ? ScriptCondition::Kind::kGames
               : name == "finished" ? ScriptCondition::Kind::kFinished
               : name == "mistakes" ? ScriptCondition::Kind::kMistakes
                                    : ScriptCondition::Kind::kIgnored;
      if (!one_arg()) return false;
      if (!ParseInt(words[first + 1], c.number) || c.number < 0)
        return Fail("'" + words[first + 1] + "' is not a count");
      return true;
    }
    if (name == "autoplay") {
      c.kind = ScriptCondition::Kind::kAutoPlay;
      if (!one_arg()) return false;
      if (words[first + 1] != "on" && words[first + 1] != "off") return Fail("autoplay is 'on' or 'off'");
      c.on = words[first + 1] == "on";
      return true;
    }
    if (name == "activity") {
      c.kind = ScriptCondition::Kind::kActivity;
      if (!one_arg()) return false;
      c.text = words[first + 1];
      return true;
    }
    if (name == "screen") {
      c.kind = ScriptCondition::Kind::kScreen;
      if (!one_arg()) return false;
      if (!ParseScreenName(words[first + 1], c.screen)) return Fail("'" + words[first + 1] + "' is not a screen");
      return true;
    }
    if (name == "hint") {
      c.kind = ScriptCondition::Kind::kHint;
      if (args == 1 && (words[first + 1] == "none" || words[first + 1] == "mark")) {
        c.text = words[first + 1];
        return true;
      }
      if (args == 2 && words[first + 1] == "press" && ParseInt(words[first + 2], c.number) && c.number >= 0 &&
          c.number <= kLastButtonMove) {
        // Rebuilt from the number, so "press 03" and "press 3" give the same text.
        c.text = "press " + std::to_string(c.number);
        return true;
      }
      return Fail("a hint is 'none', 'mark' or 'press N' with N from 0 to 5");
    }
    if (name == "counters-match-game") {
      c.kind = ScriptCondition::Kind::kCountersMatchGame;
      return args == 0 ? true : Fail("'counters-match-game' takes no value");
    }
    return Fail("'" + name + "' is not a condition");
  }

  bool Parse() {
    const std::string& verb = words[0];
    struct Simple {
      std::string_view name;
      Kind kind;
    };
    static constexpr Simple kSimple[] = {
        {"autoplay", Kind::kAutoPlay},         {"showhint", Kind::kShowHint},
        {"playhint", Kind::kPlayHint},         {"cover-game", Kind::kCoverGame},
        {"uncover-game", Kind::kUncoverGame},  {"minimise-game", Kind::kMinimiseGame},
        {"restore-game", Kind::kRestoreGame},  {"front-game", Kind::kFrontGame},
        {"close-game", Kind::kCloseGame},      {"print", Kind::kPrint},
        {"memory", Kind::kMemory},
    };
    for (const Simple& s : kSimple)
      if (verb == s.name) {
        cmd.kind = s.kind;
        return ArgCount(0, 0);
      }
    if (verb == "wait") {
      cmd.kind = Kind::kWait;
      return ArgCount(1, 1) && Duration(1);
    }
    if (verb == "pointer" || verb == "move-game" || verb == "open-game") {
      cmd.kind = verb == "pointer" ? Kind::kPointer : verb == "move-game" ? Kind::kMoveGame : Kind::kOpenGame;
      return ArgCount(2, 2) && PointAt(1);
    }
    if (verb == "resize-game") {
      cmd.kind = Kind::kResizeGame;
      if (!ArgCount(2, 2) || !PointAt(1)) return false;
      // The size travels in point, and PointAt accepts zero and negative numbers.
      return cmd.point.x > 0 && cmd.point.y > 0 ? true : Fail("a window size is positive");
    }
    if (verb == "hold" || verb == "hold-secondary") {
      cmd.kind = verb == "hold" ? Kind::kHold : Kind::kHoldSecondary;
      // One or three arguments, which ArgCount's range can't express. Without X Y, has_point stays
      // false, which tells this hold from one at 0 0.
      if (words.size() != 2 && words.size() != 4) return Fail("'" + verb + "' takes a duration and maybe X Y");
      return Duration(1) && (words.size() == 2 || PointAt(2));
    }
    if (verb == "until") {
      cmd.kind = Kind::kUntil;
      cmd.ms = kDefaultUntilLimitMs;
      size_t last = words.size();
      // The limit is cut off first so that Condition sees only its own words. The size test keeps
      // last - 2 from wrapping on a bare "until"; "until within 5s" leaves last at 1 and is
      // reported as a missing condition.
      if (last >= 3 && words[last - 2] == "within") {
        if (!Duration(last - 1)) return false;
        last -= 2;
      }
      return Condition(1, last);
    }
    if (verb == "expect") {
      cmd.kind = Kind::kExpect;
      return Condition(1, words.size());
    }
    if (verb == "animate") {
      cmd.kind = Kind::kAnimate;
      if (words.size() == 2 && (words[1] == "preset" || words[1] == "off")) {
        cmd.animation = words[1] == "preset" ? gamesim::PageAnimation::Preset() : gamesim::PageAnimation{};
        return true;
      }
      if (words.size() != 5) return Fail("'animate' takes 'preset', 'off', or four durations");
      uint32_t* parts[] = {&cmd.animation.spin_ms, &cmd.animation.highlight_fade_ms, &cmd.animation.screen_fade_ms,
                           &cmd.animation.click_latency_ms};
      for (size_t i = 0; i < 4; ++i) {
        if (!Duration(i + 1)) return false;
        // Compared in 64 bits before the cast, so a long duration can't wrap into a short one.
        if (cmd.ms > gamesim::PageAnimation::kMaxMs) return Fail("'" + words[i + 1] + "' is longer than 10s");
        *parts[i] = uint32_t(cmd.ms);
      }
      // ms only carried each part out of Duration; an animate command has no time of its own.
      cmd.ms = 0;
      return true;
    }
    if (verb == "option") {
      cmd.kind = Kind::kOption;
      if (!ArgCount(2, 2)) return false;
      cmd.key = words[1];
      cmd.value = words[2];
      return true;
    }
    return Fail("'" + verb + "' is not a command");
  }
};

}  // namespace

// Adds up the pairs: 1h30m is 1 x 3,600,000 + 30 x 60,000 = 5,400,000 ms. Units may repeat and
// come in any order. ms is written only on success.
bool ParseDuration(std::string_view text, uint64_t& ms) {
  if (text.empty()) return false;
  uint64_t total = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t digits = i;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Twelve digits of hours are at most about 3.6e18 ms, which fits in 64 bits, so neither
    // from_chars nor the multiplication below can overflow.
    if (digits == i || digits - i > 12) return false;
    uint64_t value = 0;
    std::from_chars(text.data() + i, text.data() + digits, value);
    size_t unit_end = digits;
    while (unit_end < text.size() && (text[unit_end] < '0' || text[unit_end] > '9')) ++unit_end;
    const std::string_view unit = text.substr(digits, unit_end - digits);
    uint64_t scale = 0;
    // Only a number that is the whole text may lack a unit: 90 is 90 ms, but 1h30 is refused.
    if (unit == "ms" || (unit.empty() && i == 0 && unit_end == text.size())) scale = 1;
    else if (unit == "s") scale = 1000;
    else if (unit == "m") scale = 60'000;
    else if (unit == "h") scale = 3'600'000;
    else return false;
    total += value * scale;
    // Caps the sum at 4,294,967,295 seconds, about 136 years. Testing after each pair keeps the
    // sum from wrapping.
    if (total > std::numeric_limits<uint32_t>::max() * uint64_t(1000)) return false;
    i = unit_end;
  }
  ms = total;
  return true;
}

bool ParseScreenName(std::string_view text, gamesim::SimScreen& screen) {
  for (const auto& [name, s] : kScreens)
    if (name == text) {
      screen = s;
      return true;
    }
  return false;
}

std::string_view ScreenName(gamesim::SimScreen screen) {
  for (const auto& [name, s] : kScreens)
    if (s == screen) return name;
  return "?";
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  int line_number = 0;
  size_t pos = 0;
  // With <=, an empty text or the end after a final newline counts as one more empty line, which
  // is skipped. Once no newline is left, pos becomes size + 1 and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    std::vector<std::string> words;
    ScriptCommand cmd;
    if (!SplitWords(line, words)) {
      // Commands from the lines before stay in out, so a caller must look at Ok() before running
      // them.
      out.error_line = line_number;
      out.error = "a quote is not closed";
      return out;
    }
    if (words.empty()) continue;
    cmd.line = line_number;
    // Drops trailing blanks and the carriage return of a CRLF file; indentation and a comment
    // after the command stay.
    cmd.source = std::string(line.substr(0, line.find_last_not_of(" \t\r") + 1));
    LineParser parser{words, cmd, {}};
    if (!parser.Parse()) {
      out.error_line = line_number;
      out.error = parser.error;
      return out;
    }
    out.commands.push_back(std::move(cmd));
  }
  return out;
}

}  // namespace corvo::simrun
