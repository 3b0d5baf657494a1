// corvo-read: reads a screenshot of a game window as the program would and
// prints what it sees as JSON. It shows why the game is not seen, and checks
// the templates against a real screenshot.
//
//   corvo-read [--class NAME] [--title TEXT] [--scale S|auto] [--colour-profile FILE|srgb|auto] screenshot.bmp
//
// --scale is the display scaling the screenshot was taken at (1.5 for 150 %);
// auto reads first at the one of 1, 1.25, 1.5, 1.75 and 2 whose enlarging
// explains the picture best, then at the others until one finds the game;
// "scales_tried" in the JSON lists each with what it left unexplained.
//
// --colour-profile is the display's ICC profile, as the monitor's colour
// management names it: the browser converted the game's colours into it. auto
// tries sRGB and the common wide-gamut spaces and reports, as
// "colour_profile_found", the one in whose colours the game was found.
//
// Exit codes: 0 the game area was located, 3 it was not, 1 the file could not
// be used, 2 the command line was wrong.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/corvo-read/screenshot_reader.h"
#include "vision/colour_profile_file.h"

namespace {

int Usage(FILE* to) {
  std::fprintf(to, "usage: corvo-read [--class NAME] [--title TEXT] [--scale S|auto] [--colour-profile FILE|srgb|auto] "
                   "screenshot.bmp\n");
  return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  corvo::ScreenshotOptions options;
  std::string path;
  std::string profile_name = "srgb";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--class" && i + 1 < argc) {
      options.window_class = argv[++i];
    } else if (arg == "--title" && i + 1 < argc) {
      options.window_title = argv[++i];
    } else if (arg == "--scale" && i + 1 < argc) {
      const std::string s = argv[++i];
      if (s == "auto") {
        options.try_scales = true;
        continue;
      }
      char* end = nullptr;
      const double scale = std::strtod(s.c_str(), &end);
      const double dpi = scale * 96.0;
      // 1 to 4, in steps a display setting can make: whole pixels per inch.
      if (s.empty() || *end != '\0' || !(scale >= 1.0 && scale <= 4.0) || std::abs(dpi - std::round(dpi)) > 1e-6) {
        std::fprintf(stderr, "corvo-read: --scale takes a scaling from 1 to 4 in 96ths, or auto; not '%s'\n", s.c_str());
        return 2;
      }
      options.dpi = int32_t(std::lround(dpi));
    } else if (arg == "--colour-profile" && i + 1 < argc) {
      profile_name = argv[++i];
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
  options.try_colour_profiles = profile_name == "auto";
  if (profile_name != "srgb" && profile_name != "auto" &&
      !corvo::ReadColourProfileFile(profile_name, options.colour_profile, error)) {
    std::fprintf(stderr, "corvo-read: %s\n", error.c_str());
    return 1;
  }
  if (!corvo::ReadScreenshotFile(path, options, report, error)) {
    std::fprintf(stderr, "corvo-read: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  if (!options.try_colour_profiles) report.colour_profile = profile_name;
  std::fputs(corvo::FormatReadReport(report).c_str(), stdout);
  return report.located ? 0 : 3;
}
