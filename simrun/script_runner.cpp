/*
 * Plays parsed script commands against a simulated session, in virtual time, and writes what
 * happens to a stream. Run starts the session once and hands the commands to Execute one after
 * another until one fails. Waits and conditions advance the session's view in small steps, with
 * ReportGames called along the way to turn new entries in the game's record into lines. Holds
 * evaluates a condition for the until and expect commands and for the summary. Narration passes
 * through Say and can be switched off, while failures, print and memory lines and the summary are
 * written regardless.
 */
#include "simrun/script_runner.h"

#include <algorithm>
#include <cstdio>

#include "settings/config.h"
#include "simrun/process_memory.h"
#include "ui/program_options.h"

namespace corvo::simrun {
namespace {

// A wait is cut into pieces of this length with ReportGames after each, so a game's line carries
// the time at the end of a piece, not the exact moment of the event.
constexpr uint64_t kRunChunkMs = 100;
constexpr uint64_t kUntilStepMs = 20;
// Indexed by the slot number of a status change, so the names must stand in the order of the slot
// constants.
constexpr std::string_view kSlotNames[kStatusSlotCount] = {"activity", "clock", "games", "hiscore", "tokens"};

// Accepts exact lower-case words only, so "On" is refused. The comma expressions store the flag
// and then return true; on failure `out` is left as it was.
bool ParseFlag(const std::string& text, bool& out) {
  if (text == "1" || text == "on" || text == "true") return out = true, true;
  if (text == "0" || text == "off" || text == "false") return out = false, true;
  return false;
}

// Nine characters at most keep the value within 999999999, so std::stoi cannot run out of range. A
// minus sign counts towards the nine; a lone "-", a leading "+" and spaces are refused.
bool ParseNumber(const std::string& text, int& out) {
  if (text.empty() || text.size() > 9) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (size_t j = i; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return false;
  out = std::stoi(text);
  return true;
}

std::string SettingsLine(const Settings& s) {
  return "PlaySpeed " + std::to_string(s.PlaySpeed) + ", AlwaysHint " + std::to_string(s.AlwaysHint) +
         ", MinimizeToTray " + std::to_string(s.MinimizeToTray) + ", AlwaysOnTop " + std::to_string(s.AlwaysOnTop) +
         ", AlwaysPlayAgain " + std::to_string(s.AlwaysPlayAgain) + ", PlayTime " + std::to_string(s.PlayTime) +
         ", PlaySoundOnStart2 " + std::to_string(s.PlaySoundOnStart2) + ", SoundFile \"" + s.SoundFile + "\"";
}

// The cell matters only for kMarkCellMove; other codes are printed as button numbers.
std::string DescribeMoves(const MoveList& moves, Point cell) {
  if (moves.empty()) return "nothing to play";
  std::string text;
  for (MoveCode m : moves) {
    if (!text.empty()) text += ", ";
    text += m == kMarkCellMove ? "mark the cell at " + std::to_string(cell.x) + "," + std::to_string(cell.y) + " in the game window"
                               : "press button " + std::to_string(m);
  }
  return text;
}

}  // namespace

// 3723045 ms gives "01:02:03.045". Hours do not roll over into days: they simply grow past two
// digits, for which the buffer has room.
std::string VirtualTimeText(uint64_t ms) {
  char text[40];
  std::snprintf(text, sizeof text, "%02llu:%02u:%02u.%03u", static_cast<unsigned long long>(ms / 3'600'000),
                unsigned(ms / 60'000 % 60), unsigned(ms / 1000 % 60), unsigned(ms % 1000));
  return text;
}

// The two callbacks set here capture `this`, so the runner must stay alive and at the same address
// for as long as the session's view can call them.
ScriptRunner::ScriptRunner(SimSession& session, std::ostream& out, RunnerOptions options)
    : session_(session), out_(out), options_(std::move(options)) {
  // Long sessions would keep every timer message, input and frame otherwise.
  session_.view.keep_history = false;
  session_.desktop.keep_logs = false;
  session_.view.on_status_change = [this](const VirtualTimeView::StatusChange& change) {
    if (change.slot == kClockSlot) return;  // once a second; the summary shows it
    Say(std::string(kSlotNames[change.slot]) + ": " + change.text);
  };
  session_.view.on_face_change = [this](bool stop_face) {
    Say(std::string("AutoPlay button: ") + (stop_face ? "STOP" : "AUTOPLAY"));
  };
}

void ScriptRunner::Say(const std::string& text) {
  if (options_.narrate) out_ << '[' << Stamp() << "] " << text << '\n';
}

std::string ScriptRunner::Stamp() const { return VirtualTimeText(session_.view.Now()); }

// May be called again with more commands: the session carries on from where it stood. After a
// failure the remaining commands of the list are not run.
bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  if (!started_) {
    started_ = true;
    session_.Start();
  }
  for (const ScriptCommand& cmd : commands)
    if (!Execute(cmd)) return false;
  return true;
}

// The end is fixed at the start and the last piece is shortened to meet it: 250 ms runs as 100,
// 100 and 50. A wait of 0 does nothing, not even a report.
void ScriptRunner::RunFor(uint64_t ms) {
  const uint64_t end = session_.view.Now() + ms;
  while (session_.view.Now() < end) {
    session_.view.RunFor(std::min(kRunChunkMs, end - session_.view.Now()));
    ReportGames();
  }
}

// The predicate rewrites `actual` at each check, so after a timeout it describes the last state
// seen, which the caller puts in its message.
bool ScriptRunner::RunUntil(const ScriptCondition& condition, uint64_t limit_ms, std::string& actual) {
  return session_.view.RunUntil(
      [&] {
        // Reported before the test, so the lines of the games that fulfil a condition come ahead
        // of whatever the next command prints.
        ReportGames();
        return Holds(condition, actual);
      },
      limit_ms, kUntilStepMs);
}

// Prints only what is new since the last call, by keeping two positions in the list of games: how
// many were announced as started and how many as over. Calling it often is therefore harmless to
// the output. All pending starts come before pending ends, so two games begun between calls print
// both starts first.
void ScriptRunner::ReportGames() {
  const gamesim::SessionRecord& record = session_.GameRecord();
  // The record's address tells whether the session now hands out another one; both positions then
  // begin again at 0, since they index into that record's list.
  if (watched_ != &record) {
    watched_ = &record;
    reported_started_ = 0;
    reported_finished_ = 0;
  }
  for (; reported_started_ < record.games.size(); ++reported_started_)
    Say("game " + std::to_string(record.games[reported_started_].number) + " started");
  // Stops at the first unfinished game, so results appear in list order.
  for (; reported_finished_ < record.games.size() && record.games[reported_finished_].finished; ++reported_finished_) {
    const gamesim::GameRecord& g = record.games[reported_finished_];
    Say("game " + std::to_string(g.number) + " over: score " + std::to_string(g.score) + ", tokens " +
        std::to_string(g.tokens) + ", marks " + std::to_string(g.marks) + ", mistakes " + std::to_string(g.mistakes));
  }
}

// Writes the present state to `actual` whether or not the condition holds. Counts are compared for
// equality, not as a minimum: waiting for 3 games does not succeed once the count reads 4.
bool ScriptRunner::Holds(const ScriptCondition& c, std::string& actual) {
  const Statistics& stats = session_.loop.stats;
  const gamesim::SessionTotals totals = session_.CombinedTotals();
  switch (c.kind) {
    case ScriptCondition::Kind::kGames:
      // This is the counter in the play loop's statistics, whereas kFinished below reads the
      // totals of the game's own records, so a script can check the two sides separately.
      actual = "Games counter " + std::to_string(stats.GamesCount);
      return stats.GamesCount == c.number;
    case ScriptCondition::Kind::kFinished:
      actual = std::to_string(totals.games_finished) + " games finished";
      return totals.games_finished == c.number;
    case ScriptCondition::Kind::kMistakes:
      actual = std::to_string(totals.mistakes) + " mistakes";
      return totals.mistakes == c.number;
    case ScriptCondition::Kind::kIgnored: {
      const int32_t ignored = session_.CombinedRecord().ignored_clicks;
      actual = std::to_string(ignored) + " presses ignored";
      return ignored == c.number;
    }
    case ScriptCondition::Kind::kAutoPlay:
      actual = std::string("autoplay ") + (session_.loop.AutoPlayActive() ? "on" : "off");
      return session_.loop.AutoPlayActive() == c.on;
    case ScriptCondition::Kind::kActivity:
      actual = "activity \"" + session_.view.status[kActivitySlot] + "\"";
      return session_.view.status[kActivitySlot] == c.text;
    case ScriptCondition::Kind::kScreen:
      actual = "screen " + std::string(ScreenName(session_.Game().Game().Screen()));
      return session_.Game().Game().Screen() == c.screen;
    case ScriptCondition::Kind::kHint:
      // Set by the kShowHint command to "none", "mark" or "press" and a number; a hint that
      // appears in another way does not change it.
      actual = "hint " + last_hint_;
      return last_hint_ == c.text;
    // Compares whole strings, labels included: with three finished games the slot must read
    // exactly "Games: 3". A slot not filled in yet counts as a mismatch.
    case ScriptCondition::Kind::kCountersMatchGame: {
      const std::string want_games = "Games: " + std::to_string(totals.games_finished);
      const std::string want_high = "HiScore: " + std::to_string(session_.CombinedBestScore());
      const std::string want_tokens = "Tokens: " + std::to_string(totals.tokens);
      actual = "shown \"" + session_.view.status[kGamesSlot] + "\", \"" + session_.view.status[kHiScoreSlot] +
               "\", \"" + session_.view.status[kTokensSlot] + "\"; the game recorded \"" + want_games + "\", \"" +
               want_high + "\", \"" + want_tokens + "\"";
      return session_.view.status[kGamesSlot] == want_games && session_.view.status[kHiScoreSlot] == want_high &&
             session_.view.status[kTokensSlot] == want_tokens;
    }
  }
  return false;
}

// Changes one setting the way a user would: the dialog object is loaded with the current settings,
// one control is changed, and OnOK receives the config, model and settings. An unknown key and a
// value of the wrong kind end in the same error.
bool ScriptRunner::ApplyOption(const std::string& key, const std::string& value, std::string& error) {
  CProgramOptions form;
  form.OnInitDialog(session_.settings);
  bool flag = false;
  int number = 0;
  // Both readings are tried up front because "1" is a flag as well as a number; the key decides
  // which one counts. SoundFile needs neither and takes the text as it is.
  const bool is_flag = ParseFlag(value, flag);
  const bool is_number = ParseNumber(value, number);
  if (key == "PlaySpeed" && is_number) form.OnSliderMoved(number);
  else if (key == "AlwaysHint" && is_flag) form.SetAlwaysHint(flag);
  else if (key == "MinimizeToTray" && is_flag) form.SetMinimizeToTray(flag);
  else if (key == "AlwaysOnTop" && is_flag) form.SetAlwaysOnTop(flag);
  else if (key == "AlwaysPlayAgain" && is_flag) form.OnPlayAgainClicked(flag);
  else if (key == "PlayTime" && is_number) form.OnPlayTimeSelected(number);
  else if (key == "PlaySoundOnStart2" && is_flag) form.OnPlaySoundClicked(flag);
  else if (key == "SoundFile") form.SetSoundFile(value);
  else {
    error = "'" + key + " " + value + "' is not a setting and value the options dialog takes";
    return false;
  }
  // Checked before OnOK, so a run without a settings file stops here with its own message.
  if (options_.ini_path.empty()) {
    error = "the options dialog has no settings file to save to";
    return false;
  }
  CConfig config(options_.ini_path);
  form.OnOK(config, session_.model, session_.settings);
  Say("options OK: " + SettingsLine(session_.settings));
  return true;
}

// False comes only from `fail`. A user action without effect, such as asking for a hint when none
// appears, is narrated and still succeeds, so a script that depends on the effect must follow it
// with an expect.
bool ScriptRunner::Execute(const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  sim::SimDesktop& desktop = session_.desktop;
  // Looked up afresh for each command, because kOpenGame can put another game window in its place.
  const WindowId game = session_.Game().Window();
  // Writes the line even when narration is off, and returns false so that a case can return its
  // result directly.
  auto fail = [&](const std::string& why) {
    out_ << '[' << Stamp() << "] line " << cmd.line << ": " << cmd.source << ": " << why << '\n';
    return false;
  };
  switch (cmd.kind) {
    case Kind::kWait: RunFor(cmd.ms); return true;
    case Kind::kUntil: {
      std::string actual;
      // Here cmd.ms is the longest time to wait; for kWait and the hold commands it is the
      // duration itself.
      if (RunUntil(cmd.condition, cmd.ms, actual)) return true;
      return fail("not met within " + VirtualTimeText(cmd.ms) + " (" + actual + ")");
    }
    case Kind::kExpect: {
      std::string actual;
      // Brings the game lines up to date before a possible failure line. The condition is tested
      // once, without moving the clock.
      ReportGames();
      return Holds(cmd.condition, actual) ? true : fail("failed (" + actual + ")");
    }
    case Kind::kAutoPlay:
    {
      Say("user presses AutoPlay");
      // A press that takes effect flips this state, so an unchanged value afterwards shows that it
      // had none.
      const bool was_on = session_.loop.AutoPlayActive();
      session_.ClickAutoPlay();
      if (session_.loop.AutoPlayActive() == was_on) Say("nothing happens: the game area is not in sight");
      return true;
    }
    case Kind::kShowHint: {
      Say("user presses Show Hint");
      // The list also holds earlier hints, so only growth beyond this size shows that the press
      // produced a new one.
      const size_t shown = session_.view.shown_moves.size();
      session_.loop.OnShowHint();
      // Lets virtual time run until the hint timer is no longer armed, for at most 5000 ms. Games
      // are not reported meanwhile; the next ReportGames catches up.
      session_.view.RunUntil([&] { return !session_.view.Armed(TIMER_HINT_RESULT); }, 5000, 1);
      // An entry without moves also counts as no hint, which is what lets hint[0] be read below.
      if (session_.view.shown_moves.size() == shown || session_.view.shown_moves.back().empty()) {
        Say("no hint is shown");
        last_hint_ = "none";
      } else {
        const MoveList& hint = session_.view.shown_moves.back();
        Say("hint shown: " + DescribeMoves(hint, session_.model.MovePoint.Get()));
        // The narration lists all the moves, but the hint condition sees only the first.
        last_hint_ = hint[0] == kMarkCellMove ? "mark" : "press " + std::to_string(hint[0]);
      }
      return true;
    }
    case Kind::kPlayHint: {
      Say("user presses Play Hint");
      // Only starts the play; the command does not wait for it, so the script needs a wait or
      // until afterwards.
      session_.loop.OnPlayHint();
      if (!session_.loop.SinglePlay()) Say("nothing happens: no hint to play now");
      return true;
    }
    case Kind::kPointer: desktop.UserMoveMouse(cmd.point); return true;
    case Kind::kHold:
    case Kind::kHoldSecondary: {
      const sim::MouseButton button = cmd.kind == Kind::kHold ? sim::MouseButton::Left : sim::MouseButton::Right;
      const Point at = cmd.has_point ? cmd.point : desktop.CursorPos();
      Say("user holds the " + std::string(cmd.kind == Kind::kHold ? "primary" : "secondary") + " button at " +
          std::to_string(at.x) + "," + std::to_string(at.y));
      // The button stays down while RunFor advances time, so code that reads the button state
      // during the wait finds it pressed. The release carries no point: it lands wherever the
      // pointer is by then.
      desktop.UserPressButton(button, at);
      RunFor(cmd.ms);
      desktop.UserReleaseButton(button);
      Say("user lets go");
      return true;
    }
    case Kind::kMoveGame: desktop.MoveWindow(game, cmd.point); Say("game window moved"); return true;
    case Kind::kResizeGame: {
      PlatformRect r;
      if (!desktop.WindowRect(game, r)) return fail("the game window is gone");
      // cmd.point is the new width and height here, not a position; the top-left corner stays put.
      // From (100, 50), a point of 800,600 gives right 900 and bottom 650.
      desktop.SetWindowRect(game, {r.left, r.top, r.left + cmd.point.x, r.top + cmd.point.y});
      Say("game window resized");
      return true;
    }
    case Kind::kCoverGame: {
      PlatformRect r;
      if (!desktop.WindowRect(game, r)) return fail("the game window is gone");
      // There is one cover at most: a second command replaces it with one at the game's present
      // rectangle. The cover does not follow when the game window moves later.
      if (cover_ != kNoWindow) desktop.DestroyWindow(cover_);
      sim::NewWindow w = SimSession::BackgroundWindow("Untitled - Notepad", "Notepad", r);
      // Makes the cover the foreground window as well as the top one, whatever BackgroundWindow
      // chose.
      w.activate = true;
      cover_ = desktop.AddWindow(w);
      Say("another window covers the game");
      return true;
    }
    case Kind::kUncoverGame:
      if (cover_ != kNoWindow) desktop.DestroyWindow(cover_);
      // Forgotten so that a later cover command does not destroy the same id again. Without a
      // cover the command still succeeds.
      cover_ = kNoWindow;
      Say("the covering window is closed");
      return true;
    case Kind::kMinimiseGame: desktop.Minimise(game); Say("game window minimised"); return true;
    case Kind::kRestoreGame: desktop.Restore(game); Say("game window restored"); return true;
    case Kind::kFrontGame: desktop.Activate(game); Say("user clicks the game window's title"); return true;
    case Kind::kCloseGame: desktop.DestroyWindow(game); Say("game window closed"); return true;
    case Kind::kOpenGame: session_.OpenGame(cmd.point); Say("a new game window opens"); return true;
    case Kind::kOption: {
      std::string error;
      return ApplyOption(cmd.key, cmd.value, error) ? true : fail(error);
    }
    case Kind::kAnimate: {
      const gamesim::PageAnimation& a = cmd.animation;
      session_.SetAnimation(a);
      // Click latency alone counts as a moving game, even where Moves() says no.
      Say(a.Moves() || a.click_latency_ms ? "the game moves: spin " + std::to_string(a.spin_ms) + " ms, highlight fade " +
                                                std::to_string(a.highlight_fade_ms) + " ms, screen fade " +
                                                std::to_string(a.screen_fade_ms) + " ms, click latency " +
                                                std::to_string(a.click_latency_ms) + " ms"
                                          : "the game stands still");
      return true;
    }
    // Goes straight to the stream, so a script can show the status slots with narration off.
    case Kind::kPrint: {
      std::string line = "shown:";
      for (int slot = 0; slot < kStatusSlotCount; ++slot)
        line += (slot ? " | " : " ") + session_.view.status[size_t(slot)];
      out_ << '[' << Stamp() << "] " << line << '\n';
      return true;
    }
    case Kind::kMemory: {
      const ProcessMemory m = CurrentProcessMemory();
      out_ << '[' << Stamp() << "] memory: heap in use " << m.heap_in_use_bytes / 1024 << " KB, resident "
           << m.resident_bytes / 1024 << " KB, after " << session_.loop.stats.GamesCount << " games\n";
      return true;
    }
  }
  return fail("unknown command");
}

// Prints any game lines still pending, then figures taken from one combined record, so the counts
// on the game record line belong to the same moment.
void ScriptRunner::PrintSummary() {
  ReportGames();
  const gamesim::SessionRecord record = session_.CombinedRecord();
  const gamesim::SessionTotals t = record.Totals();
  int32_t wild = 0, lines = 0;
  // Wild marks and lines are added up here from the single games; the other sums come from
  // Totals().
  for (const gamesim::GameRecord& g : record.games) {
    wild += g.wild_marks;
    lines += g.lines;
  }
  const auto& status = session_.view.status;
  out_ << "summary after " << VirtualTimeText(session_.view.Now()) << " of virtual time\n";
  out_ << "  activity:    " << status[kActivitySlot] << '\n';
  out_ << "  clock:       " << (status[kClockSlot].empty() ? "(not shown yet)" : status[kClockSlot]) << '\n';
  out_ << "  counters:    " << status[kGamesSlot] << ", " << status[kHiScoreSlot] << ", " << status[kTokensSlot]
       << '\n';
  out_ << "  auto-play:   " << (session_.loop.AutoPlayActive() ? "on" : "off") << '\n';
  out_ << "  game record: " << t.games_started << " started, " << t.games_finished << " finished, " << t.marks
       << " marks (" << wild << " wild), " << t.mistakes << " mistakes, " << lines << " lines, score " << t.score
       << ", best " << session_.CombinedBestScore() << ", tokens " << t.tokens << ", " << record.clicks << " clicks";
  // Only a moving page ignores presses; a still one's summary stays as it was.
  if (record.ignored_clicks != 0) out_ << " (" << record.ignored_clicks << " ignored while the page moved)";
  out_ << '\n';
  std::string actual;
  // Uses the same test as the script condition. Only the kind matters for it, so the other fields
  // are fillers, and the text in `actual` is dropped.
  out_ << "  counters match the game: "
       << (Holds({ScriptCondition::Kind::kCountersMatchGame, 0, false, {}, {}}, actual) ? "yes" : "no") << '\n';
}

}  // namespace corvo::simrun
