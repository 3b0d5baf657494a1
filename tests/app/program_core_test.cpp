// The program's start-up as the core runs it: the settings file read before
// anything uses it, always-on-top, the start-up sound, then the start texts
// and the first timers, in that order.
#include "app/program_core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random_generator.h"
#include "support/scratch_dir.h"
#include "simrun/virtual_time_view.h"

namespace corvo {
namespace {

// Every start-up call the window sees, in order.
struct LoggingView : simrun::VirtualTimeView {
  using VirtualTimeView::VirtualTimeView;
  void PlaceAlwaysOnTop(bool on) override { log.push_back(on ? "on top" : "not on top"); }
  void PlayStartSound(const std::string& path) override { log.push_back("sound " + path); }
  void SetStatusText(int slot, std::string_view text) override {
    log.push_back("text " + std::to_string(slot) + " " + std::string(text));
  }
  // Logged first and then passed on, so the base view still receives the timer; the overrides
  // above only log and leave nothing else behind.
  void SetTimer(uint32_t id, uint32_t ms) override {
    log.push_back("timer " + std::to_string(id) + " " + std::to_string(ms));
    VirtualTimeView::SetTimer(id, ms);
  }
  std::vector<std::string> log;
};

// Member order matters, since members are built from top to bottom: `ini` needs `dir`, `view`
// needs `desktop`, and `core` is handed both. The clock lambda reads `now` at the moment it is
// called, so a test moves the core's time by assigning the member.
struct StartUp : ::testing::Test {
  testing::ScratchDir dir;
  std::string ini = dir.Path("Quillfern.ini");
  sim::SimDesktop desktop;
  LoggingView view{desktop};
  int64_t now = 1'800'000'000;
  ProgramCore core{desktop, view, {{}, {}, [this] { return now; }}};
  const WindowId main_window = WindowId(77);

  // A failed assertion here leaves only this helper, not the test that called it; the test runs on
  // and is still reported as failed.
  void Write(const Settings& s) {
    CConfig config(ini);
    ASSERT_TRUE(SaveSettings(config, s));
  }
  static Settings FileSettings() {
    Settings s;
    // The opposite of the default, so "not on top" in the log proves the value came from the file.
    s.AlwaysOnTop = false;
    s.PlaySoundOnStart2 = true;
    s.SoundFile = "chime.wav";
    s.PlaySpeed = 99;  // out of range: read as 4
    return s;
  }
};

TEST_F(StartUp, ReadsTheFileThenPlacesThenSoundsThenStartsTheLoop) {
  Write(FileSettings());
  core.Start(CConfig(ini), main_window, "C:\\Games\\Corvo");
  // The whole log is compared, so an extra call or a swapped pair fails as well as a missing one.
  // The sound path is the start folder, a backslash and the file name from the settings.
  const std::vector<std::string> want = {"not on top", "sound C:\\Games\\Corvo\\chime.wav", "text 2 Games: 0",
                                         "text 3 HiScore: 0",
                                         "text 4 Tokens: 0", "timer 104 500", "timer 108 60000"};
  EXPECT_EQ(view.log, want);
  EXPECT_EQ(core.settings.PlaySpeed, 4);
  // The stored 99 has become 4 before the loop uses it: 4 * 301 = 1204, not 99 * 301.
  EXPECT_EQ(core.loop.PacingUnitMs(), 4u * 301u);
  EXPECT_EQ(core.screen.MainWindowHandle, main_window);
  EXPECT_FALSE(core.loop.ClockEnabled);
  EXPECT_TRUE(core.loop.ReadyForStep);
}

TEST_F(StartUp, NoSoundUnlessAskedForWithAFile) {
  struct Case {
    bool on;
    const char* file;
    bool plays;
  } cases[] = {{true, "chime.wav", true}, {false, "chime.wav", false}, {true, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Settings s;
    s.PlaySoundOnStart2 = c.on;
    s.SoundFile = c.file;
    Write(s);
    // A view and a core of their own for each case, so the log holds one start only.
    LoggingView fresh(desktop);
    ProgramCore other(desktop, fresh, {{}, {}, [this] { return now; }});
    other.Start(CConfig(ini), main_window, "C:\\Games");
    // Six entries without sound: the placement, three texts and two timers. The sound makes seven.
    EXPECT_EQ(fresh.log.size(), c.plays ? 7u : 6u);
    EXPECT_EQ(fresh.log[0], "on top") << "the default";
  }
}

TEST_F(StartUp, OptionsOkReadsTheFileAgainAndPlacesTheWindow) {
  Write(FileSettings());
  core.Start(CConfig(ini), main_window, "C:\\Games");
  Settings changed = FileSettings();
  changed.AlwaysOnTop = true;
  changed.PlaySpeed = 2;
  Write(changed);
  // Drops what Start logged. The comparison below then also shows that a reload plays no sound,
  // rewrites no text and arms no timer.
  view.log.clear();
  core.ReloadSettings(CConfig(ini));
  EXPECT_EQ(view.log, std::vector<std::string>{"on top"});
  EXPECT_EQ(core.loop.PacingUnitMs(), 2u * 301u);
}

TEST_F(StartUp, ClickJitterIsSeededFromTheClock) {
  auto first_draw = [&](int64_t at) {
    now = at;
    // Puts the generator in the same known state before each start. If Start did not seed it
    // again, all draws would be equal and the last expectation would fail.
    ThreadRandom().Seed(1);
    core.Start(CConfig(ini), main_window, "C:\\Games");
    return ThreadRandom().Next();
  };
  const int32_t a = first_draw(1'800'000'000);
  EXPECT_EQ(first_draw(1'800'000'000), a);
  // One second's difference in the clock is enough to change the draw.
  EXPECT_NE(first_draw(1'800'000'001), a);
}

}  // namespace
}  // namespace corvo
