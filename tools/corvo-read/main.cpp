// corvo-read: reads a screenshot of a game window as the program would and
// prints what it sees as JSON. It shows why the game is not seen, and checks
// the templates against a real screenshot.
//
//   corvo-read [--class NAME] [--title TEXT] screenshot.bmp
//
// Exit codes: 0 the game area was located, 3 it was not, 1 the file could not
// be used, 2 the command line was wrong.
#include <cstdio>
#include <string>

#include "tools/corvo-read/screenshot_reader.h"

namespace {

int Usage(FILE* to) {
  std::fprintf(to, "usage: corvo-read [--class NAME] [--title TEXT] screenshot.bmp\n");
  return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  corvo::ScreenshotOptions options;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--class" && i + 1 < argc) {
      options.window_class = argv[++i];
    } else if (arg == "--title" && i + 1 < argc) {
      options.window_title = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      return Usage(stdout);
    } else if (arg.empty() || arg[0] == '-' || !path.empty()) {
      return Usage(stderr);
    } else {
      path = arg;
    }
  }
  if (path.empty()) return Usage(stderr);

  corvo::ReadReport report;
  std::string error;
  if (!corvo::ReadScreenshotFile(path, options, report, error)) {
    std::fprintf(stderr, "corvo-read: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  std::fputs(corvo::FormatReadReport(report).c_str(), stdout);
  return report.located ? 0 : 3;
}
