#pragma once
// Plays a session script against a SimSession and writes what a person at the
// desk would have seen: the status texts as they change, the AutoPlay
// button's face, each game as the game records it, and a closing summary.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "simrun/session_script.h"
#include "simrun/sim_session.h"

namespace corvo::simrun {

struct RunnerOptions {
  // Status changes and game events as they happen; off leaves failures and the summary.
  bool narrate = true;
  // The settings file the options dialog saves to and reloads from; `option` needs one.
  std::string ini_path;
};

class ScriptRunner {
 public:
  ScriptRunner(SimSession& session, std::ostream& out, RunnerOptions options = {});
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Starts the main dialog's loop on first use, then runs the commands in
  // order. Stops at the first unmet `until` or failed `expect`: false.
  bool Run(const std::vector<ScriptCommand>& commands);
  void PrintSummary();

  // Whether the condition holds now; `actual` says what was found.
  bool Holds(const ScriptCondition& condition, std::string& actual);

 private:
  bool Execute(const ScriptCommand& cmd);
  void RunFor(uint64_t ms);
  bool RunUntil(const ScriptCondition& condition, uint64_t limit_ms, std::string& actual);
  bool ApplyOption(const std::string& key, const std::string& value, std::string& error);
  // Game starts and ends the game recorded since the last look.
  void ReportGames();
  void Say(const std::string& text);
  std::string Stamp() const;

  SimSession& session_;
  std::ostream& out_;
  RunnerOptions options_;
  bool started_ = false;
  std::string last_hint_ = "none";  // of the last Show Hint: none, mark or press N
  WindowId cover_ = kNoWindow;
  const gamesim::SessionRecord* watched_ = nullptr;
  size_t reported_started_ = 0;
  size_t reported_finished_ = 0;
};

// "hh:mm:ss.mmm" of a virtual time; hours keep counting past 24.
std::string VirtualTimeText(uint64_t ms);

}  // namespace corvo::simrun
