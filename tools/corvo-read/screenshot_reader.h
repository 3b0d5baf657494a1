#pragma once
// Reads a screenshot of a game window the way the program reads the screen:
// tracking passes over the picture until the game area is located, then one
// read pass and the engine's move.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/corvo-read/json_report.h"
#include "vision/image.h"

namespace corvo {

struct ScreenshotOptions {
  std::string window_class = "Chrome_WidgetWin_1";
  std::string window_title = "Spinmark - Play Free Online Games";
  // The display scaling the screenshot was taken at, as pixels per inch; with
  // `try_scales`, every usual scaling from 100 % to 200 % in turn until one locates the game.
  int32_t dpi = 96;
  bool try_scales = false;
  // The display's colour profile, as its file's bytes: what the monitor's colour
  // management names for the window (none: sRGB).
  std::vector<uint8_t> colour_profile;
  // With `try_colour_profiles`, in place of `colour_profile`, sRGB and the common
  // spaces (kCommonProfiles) each: of those that find the game in their own
  // colours, the one whose page lies closest to the anchor's template.
  bool try_colour_profiles = false;
};

// The spaces other than sRGB a display is often set to, as --colour-profile auto tries them.
inline constexpr const char* kCommonProfiles[] = {"display-p3-d65", "adobe-rgb", "rec2020", "generic-rgb"};

// The usual display scalings, as pixels per inch: 100, 125, 150, 175 and 200 %.
inline constexpr int32_t kUsualDpis[] = {96, 120, 144, 168, 192};

// The report of a picture already in memory.
ReadReport ReadScreenshot(const Image& picture, const ScreenshotOptions& options);

// Loads a 24-bit BMP and reads it; false with `error` set for a file that is
// missing, damaged or of another depth.
bool ReadScreenshotFile(const std::string& path, const ScreenshotOptions& options, ReadReport& report,
                        std::string& error);

}  // namespace corvo
