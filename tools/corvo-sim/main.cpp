// corvo-sim: runs the program's control loop, game screen and engine against
// the simulated game on a simulated desktop, in virtual time, following a
// script of user actions, and prints what the program showed and what the
// game recorded. See simrun/session_script.h for the script's commands.
//
//   corvo-sim [options] SCRIPT        (SCRIPT may be - for standard input)
//   corvo-sim [options] --games N     auto-play N games and check them
//                                     (--memory: the memory held after the first and the last)
//   corvo-sim [options] -e LINE ...   script lines from the command line
//
// Exit codes: 0 every check held, 1 a check failed, 2 the command line or the
// script was wrong.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "gamesim/animation_options.h"
#include "settings/config.h"
#include "simrun/script_runner.h"
#include "vision/colour_profile_file.h"

namespace {

int Usage(std::ostream& to, int code) {
  to << "usage: corvo-sim [--seed N] [--worker-ms N] [--ini FILE] [--scale S] [--colour-profile FILE] [--speed N]\n"
        "                 [--animate ...] [--quiet]\n"
        "                 (SCRIPT | --games N [--memory] [--expect-ignored N] | -e LINE...)\n"
        "  --seed N       the simulated game's seed\n"
        "  --scale S      the display scaling, 1 to 3: the desktop runs at 96 x S pixels per inch (rounded)\n"
        "                 and the game's browser draws at that scale\n"
        "  --colour-profile FILE  the monitor's ICC profile: the browser converts the game's colours into it\n"
        "  --worker-ms N  virtual time one engine computation takes (default 40)\n"
        "  --ini FILE     the settings file: read at start, written by 'option'\n"
        "  --quiet        print failures and the summary only\n"
        "  --speed N      PlaySpeed from 1 to 10 for the run, as if set in the options dialog first\n"
        "  --memory       with --games: print the memory held after the first game and after the last\n"
        "  --expect-ignored N  with --games: fail unless the moving game ignored exactly N presses\n"
     << corvo::gamesim::kAnimationUsage;
  return code;
}

bool ParseCount(const char* text, uint64_t& out) {
  char* end = nullptr;
  if (text == nullptr || *text < '0' || *text > '9') return false;
  out = std::strtoull(text, &end, 10);
  return *end == '\0';
}

bool ParseScale(const char* text, double& out) {
  char* end = nullptr;
  if (text == nullptr || *text < '0' || *text > '9') return false;
  out = std::strtod(text, &end);
  return *end == '\0' && out >= 1 && out <= 3;
}

bool ReadAll(const std::string& path, std::string& text) {
  std::ostringstream buffer;
  if (path == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    buffer << in.rdbuf();
  }
  text = buffer.str();
  return true;
}

// A settings file of our own for the run, removed at the end.
class ScratchSettingsFile {
 public:
  ScratchSettingsFile() {
    std::error_code ec;
    dir_ = std::filesystem::temp_directory_path(ec) /
           ("corvo-sim-" + std::to_string(std::filesystem::file_time_type::clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_, ec);
  }
  ~ScratchSettingsFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Path() const { return (dir_ / std::string(corvo::kSettingsFileName)).string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace

int main(int argc, char** argv) {
  corvo::simrun::SessionOptions session_options;
  corvo::simrun::RunnerOptions runner_options;
  std::string script_path;
  std::string script;
  uint64_t games = 0;
  bool memory = false;
  std::string expect_ignored;  // the check after the games, when asked for
  std::string speed;  // the script line that sets it
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    uint64_t n = 0;
    double scale = 1;
    if (arg == "--help" || arg == "-h") return Usage(std::cout, 0);
    const corvo::gamesim::AnimationWord animation = corvo::gamesim::AnimationOptionKind(arg);
    if (animation != corvo::gamesim::AnimationWord::kNotOurs) {
      const bool takes_value = animation == corvo::gamesim::AnimationWord::kTakesValue;
      if ((takes_value && next == nullptr) ||
          !corvo::gamesim::ApplyAnimationOption(arg, takes_value ? next : "", session_options.animation))
        return Usage(std::cerr, 2);
      i += takes_value ? 1 : 0;
    } else if (arg == "--speed" && ParseCount(next, n) && n >= 1 && n <= 10) {
      speed = "option PlaySpeed " + std::to_string(n) + "\n", ++i;
    } else if (arg == "--quiet") {
      runner_options.narrate = false;
    } else if (arg == "--seed" && ParseCount(next, n)) {
      session_options.seed = n, ++i;
    } else if (arg == "--worker-ms" && ParseCount(next, n) && n <= 60'000) {
      session_options.worker_ms = uint32_t(n), ++i;
    } else if (arg == "--scale" && ParseScale(next, scale)) {
      session_options.dpi = int32_t(std::lround(96 * scale)), ++i;
    } else if (arg == "--colour-profile" && next != nullptr) {
      std::string why;
      if (!corvo::ReadColourProfileFile(next, session_options.colour_profile, why)) {
        std::cerr << "corvo-sim: " << why << "\n";
        return 2;
      }
      ++i;
    } else if (arg == "--games" && ParseCount(next, n) && n > 0 && n <= 100'000) {
      games = n, ++i;
    } else if (arg == "--expect-ignored" && ParseCount(next, n)) {
      expect_ignored = "expect ignored " + std::to_string(n) + "\n", ++i;
    } else if (arg == "--memory") {
      memory = true;
    } else if (arg == "--ini" && next != nullptr) {
      runner_options.ini_path = next, ++i;
    } else if (arg == "-e" && next != nullptr) {
      script += std::string(next) + "\n", ++i;
    } else if (!arg.empty() && (arg[0] != '-' || arg == "-") && script_path.empty()) {
      script_path = arg;
    } else {
      return Usage(std::cerr, 2);
    }
  }
  if (!script_path.empty()) {
    std::string text;
    if (!ReadAll(script_path, text)) {
      std::cerr << "corvo-sim: cannot read " << script_path << "\n";
      return 2;
    }
    script = text + "\n" + script;
  }
  script = speed + script;
  if (games > 0) {
    const std::string n = std::to_string(games);
    // The user waits until the program has found the game, then presses AutoPlay.
    const std::string until_last = "until games " + n + " within " + std::to_string(games) + "h\n";
    script += "until activity \"Monitoring game...\" within 1m\nautoplay\n";
    script += memory ? "until games 1 within 1h\nmemory\n" + until_last + "memory\n" : until_last;
    script += "autoplay\nexpect mistakes 0\nexpect counters-match-game\n" + expect_ignored;
  }
  if (script.empty()) return Usage(std::cerr, 2);

  const corvo::simrun::ParsedScript parsed = corvo::simrun::ParseScript(script);
  if (!parsed.Ok()) {
    std::cerr << "corvo-sim: line " << parsed.error_line << ": " << parsed.error << "\n";
    return 2;
  }

  ScratchSettingsFile scratch;
  corvo::simrun::SimSession session(session_options);
  if (runner_options.ini_path.empty()) {
    runner_options.ini_path = scratch.Path();
  } else {
    // The main dialog reads the file once as it starts.
    corvo::LoadSettings(corvo::CConfig(runner_options.ini_path), session.settings);
  }
  corvo::simrun::ScriptRunner runner(session, std::cout, runner_options);
  const bool ok = runner.Run(parsed.commands);
  runner.PrintSummary();
  return ok ? 0 : 1;
}
