// Scripts played against the simulated session: what is printed, what the
// options dialog saves, and where a failed check stops the run.
#include "simrun/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/scratch_dir.h"

namespace corvo::simrun {
namespace {

// Keeps the verdict of the run apart from the printed text, so that a test can check the output of
// a failed script too.
struct ScriptResult {
  bool ok = false;
  std::string out;
};

// Parses the script, runs it on the caller's session and collects everything printed. The session
// outlives the call, so tests can look at its settings and windows afterwards. A parse error is
// reported as a test failure but does not end the function.
ScriptResult Play(SimSession& session, const std::string& script, RunnerOptions options = {}) {
  const ParsedScript parsed = ParseScript(script);
  EXPECT_TRUE(parsed.Ok()) << parsed.error;
  std::ostringstream out;
  ScriptRunner runner(session, out, options);
  ScriptResult r;
  r.ok = runner.Run(parsed.commands);
  // Printed after a failed run as well, and before the text is taken, so the summary is part of
  // the result.
  runner.PrintSummary();
  r.out = out.str();
  return r;
}

TEST(ScriptRunner, PlaysAGameThroughTheOptionsDialogAndPrintsWhatWasShown) {
  testing::ScratchDir dir;
  SimSession session;
  RunnerOptions options;
  // Without a settings file the option command fails, as the test of failed checks shows, so this
  // script needs a path in a scratch directory.
  options.ini_path = dir.Path("Quillfern.ini");
  const ScriptResult r = Play(session,
                     "until activity \"Monitoring game...\" within 1m\n"
                     "option PlaySpeed 1\n"
                     "option AlwaysPlayAgain 0\n"
                     "autoplay\n"
                     "expect autoplay on\n"
                     "until autoplay off within 1h\n"
                     "expect screen game-over\n"
                     "expect games 1\n"
                     "expect mistakes 0\n"
                     "expect counters-match-game\n",
                     options);
  EXPECT_TRUE(r.ok) << r.out;
  // The dialog saved the file and the session runs on what it reloaded.
  const std::optional<std::string> ini = testing::ScratchDir::Get(options.ini_path);
  // Must hold before the text is read below, as an empty optional has nothing to search.
  ASSERT_TRUE(ini.has_value());
  EXPECT_NE(ini->find("PlaySpeed:=1"), std::string::npos) << *ini;
  EXPECT_EQ(session.settings.PlaySpeed, 1);
  EXPECT_FALSE(session.settings.AlwaysPlayAgain);

  // The searches start at the closing bracket, so they do not depend on what is printed in front
  // of it. The score is left open in the same way.
  EXPECT_NE(r.out.find("] activity: Monitoring game...\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("] AutoPlay button: STOP\n"), std::string::npos);
  EXPECT_NE(r.out.find("] game 1 over: score "), std::string::npos);
  EXPECT_NE(r.out.find("] games: Games: 1\n"), std::string::npos);
  EXPECT_NE(r.out.find("counters match the game: yes"), std::string::npos);
  EXPECT_NE(r.out.find("1 started, 1 finished"), std::string::npos);
}

// Most scripts here put a one-hour wait after the command that fails. Messages name the line
// counting from 1, repeat the command and add what was found instead.
TEST(ScriptRunner, AFailedCheckStopsTheScriptAndSaysWhatWasFound) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"expect autoplay on\nwait 1h\n", "line 1: expect autoplay on: failed (autoplay off)"},
      {"wait 2s\nuntil screen card within 3s\nwait 1h\n",
       "line 2: until screen card within 3s: not met within 00:00:03.000 (screen start)"},
      {"option PlaySpeed 2\nwait 1h\n", "line 1: option PlaySpeed 2: the options dialog has no settings file"},
      {"option Volume 11\nwait 1h\n", "'Volume 11' is not a setting"},
      {"expect ignored 1\nwait 1h\n", "line 1: expect ignored 1: failed (0 presses ignored)"},
      {"until activity \"Monitoring game...\" within 1m\nshowhint\nexpect hint mark\nwait 1h\n",
       "line 3: expect hint mark: failed (hint press 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A fresh session for each script, so the clock and the game start over and no case inherits
    // another's state.
    SimSession session;
    const ScriptResult r = Play(session, c.script);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    // One hour in milliseconds. Had the script gone on to its last wait, the virtual clock would
    // have reached at least this.
    EXPECT_LT(session.view.Now(), 3'600'000u) << "the script went on after the failure";
  }
}

// Covering the game leaves the activity text as it was, at least right after the command, while
// minimising or closing it must be noticed within two seconds. Each loss is followed by a
// recovery, so the next step starts from a game that is being monitored.
TEST(ScriptRunner, WindowChangesReachTheProgram) {
  SimSession session;
  const ScriptResult r = Play(session,
                     "until activity \"Monitoring game...\" within 1m\n"
                     "cover-game\n"
                     "expect activity \"Monitoring game...\"\n"
                     "uncover-game\n"
                     "minimise-game\n"
                     "until activity \"Game Not Found\" within 2s\n"
                     "restore-game\n"
                     "until activity \"Monitoring game...\" within 1m\n"
                     "close-game\n"
                     "until activity \"Game Not Found\" within 2s\n"
                     "open-game 120 80\n"
                     "wait 5s\n"
                     "until activity \"Monitoring game...\" within 1m\n");
  EXPECT_TRUE(r.ok) << r.out;
  PlatformRect rect;
  // The rectangle is that of the reopened window, so its left edge is the 120 given to open-game.
  ASSERT_TRUE(session.desktop.WindowRect(session.Game().Window(), rect));
  EXPECT_EQ(rect.left, 120);
  // The program must hold the id of the new window, not of the one that was closed.
  EXPECT_EQ(session.screen.GameWindow, session.Game().Window());
}

}  // namespace
}  // namespace corvo::simrun
