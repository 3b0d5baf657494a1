// The debug log beside the program is written only when the display's profile
// is refused: an ordinary start, with no profile, sRGB or another usable one,
// leaves no file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/debug_log.h"
#include "support/game_on_desktop.h"
#include "support/play_until.h"
#include "support/scratch_dir.h"

namespace corvo {
namespace {

using gamesim::SimScreen;

// A file that cannot be opened gives an empty vector, not an error, hence the check for emptiness
// on the sRGB bytes below.
std::vector<uint8_t> ProfileBytes(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(CORVO_SOURCE_DIR) / "tests" / "game" / "colour_profiles" / name;
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A missing file gives no lines, so the count of exactly one line also fails when no log was
// written.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The base class builds the desktop and the game first, then scratch, then log, which takes its
// path from scratch and so must stay declared after it. The constructor's body runs last, so
// profile and log path are both set before the first reading pass. The destructor changes the path
// while scratch still exists, as members are destroyed after its body.
struct LoggedGame : testing::GameOnDesktop {
  explicit LoggedGame(const std::vector<uint8_t>& profile) : GameOnDesktop(96) {
    desktop.SetColourProfile(profile);
    SetDebugLogPath(log);
  }
  ~LoggedGame() { SetDebugLogPath(""); }
  testing::ScratchDir scratch;
  const std::string log = scratch.Path("corvo-debug.log");
};

TEST(DisplayProfileLog, OnlyARefusedProfileIsLoggedWithItsReasonOncePerProfile) {
  constexpr const char* kRefused = "display colour profile not used, read as sRGB: ";
  struct Case {
    const char* what;
    std::vector<uint8_t> profile;
    bool logged;
  };
  const std::vector<uint8_t> srgb = ProfileBytes("srgb.icc");
  ASSERT_FALSE(srgb.empty());
  // The last case keeps 140 bytes of a valid profile: the 128-byte ICC header, the 4-byte tag
  // count and 8 bytes of the first 12-byte tag entry, so the tag table breaks off.
  const Case cases[] = {
      {"no profile", {}, false},
      {"sRGB", srgb, false},
      {"wide gamut", ProfileBytes("display-p3-d65.icc"), false},
      {"bytes that are no profile", std::vector<uint8_t>(200, 7), true},
      {"a profile cut short", std::vector<uint8_t>(srgb.begin(), srgb.begin() + 140), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoggedGame g(c.profile);
    ASSERT_TRUE(testing::PlayUntil(g.game.MutableGame(), SimScreen::kCard));
    ASSERT_TRUE(g.Settle(20));
    // The game hidden and shown again: its area is sought again with the same profile, which gives no second line.
    const uint64_t asked = g.desktop.Faults().CallCount("WindowColourProfile");
    ASSERT_TRUE(g.desktop.HideWindow(g.game.Window()));
    // Passes made while the window is hidden let the screen lose the game, so that it has to look
    // for it again once shown.
    for (int pass = 0; pass < 3; ++pass) g.screen.ReadGameState();
    ASSERT_TRUE(g.desktop.ShowWindow(g.game.Window()));
    ASSERT_TRUE(g.Settle(40));
    // Without a second request for the profile, finding a single line would prove nothing about
    // repeated logging.
    ASSERT_GT(g.desktop.Faults().CallCount("WindowColourProfile"), asked) << "the profile was not asked for again";
    if (!c.logged) {
      EXPECT_FALSE(std::filesystem::exists(g.log)) << "a start with nothing wrong wrote the log";
      continue;
    }
    const std::vector<std::string> lines = Lines(g.log);
    // Stops the test on any other count, since the next lines index lines[0].
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 matches only at the start of the line, so this is a test for the
    // prefix. The size check after it demands some text behind the prefix.
    ASSERT_EQ(lines[0].rfind(kRefused, 0), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), std::string(kRefused).size()) << "no reason given";
  }
}

}  // namespace
}  // namespace corvo
