/*
 * Works the options dialog by calling its handlers directly, and checks what reaches the settings
 * file, the Settings object and the game model. Open must come first: it writes the file, loads
 * the settings from it and fills the form. The handlers then change only the form, until OnOK
 * stores its values in the file and the settings and sets ForceRethink, or OnCancel drops them.
 * Expected values are often read back through a config object, to show that they were really
 * saved.
 */
#include "ui/program_options.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/scratch_dir.h"

namespace corvo {
namespace {

constexpr std::string_view kDefaultFile =
    "[SPEED]\r\nPlaySpeed:=4\r\n";  // only the start of the file is compared below

// The order of the first three members matters: the directory gives the path, and the path gives
// the config. The config is built before Open creates the file, so its values have to be read from
// disk later, when LoadSettings asks for them.
struct OptionsFixture : ::testing::Test {
  testing::ScratchDir dir;
  std::string path = dir.Path("Quillfern.ini");
  CConfig config{path};
  GameModel model;
  Settings settings;
  CProgramOptions form;

  void Open(std::string_view file) {
    testing::ScratchDir::Put(path, file);
    LoadSettings(config, settings);
    form.OnInitDialog(settings);
  }
};

TEST_F(OptionsFixture, UnlistedPlayTimeShowsNoSelectionAndSavesMinusOne) {
  // The colon belongs to the key, which is why the lookups below ask for "PlayTime:". The 9 is
  // loaded as stored but matches no entry in the list, whereas a speed of 0 is replaced by 4 on
  // loading.
  Open("[AUTO-PLAY]\r\nPlayTime:=9\r\n[SPEED]\r\nPlaySpeed:=0\r\n");
  EXPECT_EQ(form.PlayTimeSelection(), -1);
  EXPECT_EQ(settings.PlaySpeed, 4);
  EXPECT_EQ(form.SliderPosition(), 4);
  form.OnOK(config, model, settings);
  // The fallback of 0 differs from the expected -1, so a key that was never written cannot pass.
  EXPECT_EQ(config.GetInt("AUTO-PLAY", "PlayTime:", 0), -1);
  EXPECT_TRUE(model.ForceRethink);
  EXPECT_EQ(settings.PlayTime, -1);
  EXPECT_TRUE(settings.AlwaysPlayAgain);
  EXPECT_EQ(form.result(), CProgramOptions::Result::kOk);
}

TEST_F(OptionsFixture, DefaultThenCancelChangesNothing) {
  const std::string file = "[GENERAL]\r\nAlwaysHint:=0\r\n[SOUND]\r\nSoundFile:=x.wav\r\n";
  Open(file);
  const Settings before = settings;
  form.OnDefault();
  form.OnCancel();
  // Byte for byte the same: a rewrite would show here even with unchanged values, because the file
  // lists only two of its keys.
  EXPECT_EQ(testing::ScratchDir::Get(path), file);
  EXPECT_EQ(settings, before);
  EXPECT_FALSE(model.ForceRethink);
}

TEST_F(OptionsFixture, DefaultThenOkWritesTheDefaultFile) {
  Open("");
  // With the file gone, OnOK has to create it, and what is read afterwards can only come from that
  // save.
  std::remove(path.c_str());
  // Both edits move away from the defaults, so the test fails if OnDefault does not reset them.
  form.OnPlayAgainClicked(false);
  form.OnSliderMoved(9);
  form.OnDefault();
  form.OnOK(config, model, settings);
  EXPECT_EQ(settings, Settings{});
  const CConfig reread(path);
  EXPECT_EQ(reread.GetInt("SPEED", "PlaySpeed:", 0), 4);
  EXPECT_EQ(reread.GetInt("AUTO-PLAY", "PlayTime:", 0), 6);
  EXPECT_EQ(reread.GetInt("AUTO-PLAY", "AlwaysPlayAgain:", 0), 1);
  EXPECT_EQ(reread.GetString("SOUND", "SoundFile:", ""), "Quillfern.wav");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(testing::ScratchDir::Get(path)->rfind(kDefaultFile, 0), 0u);
}

TEST_F(OptionsFixture, PlayAgainAndPlayTimeRules) {
  Open("[AUTO-PLAY]\r\nPlayTime:=2\r\n");
  EXPECT_TRUE(form.PlayTimeListEnabled());
  form.OnPlayTimeSelected(1);
  EXPECT_EQ(form.PlayTimeSelection(), 1);
  EXPECT_EQ(form.AlwaysPlayAgain, 1);
  form.OnPlayAgainClicked(false);
  EXPECT_FALSE(form.PlayTimeListEnabled());
  EXPECT_EQ(form.PlayTimeSelection(), kPlayTimeNeverStop);
  form.OnPlayTimeSelected(0);  // a disabled list takes no choice
  EXPECT_EQ(form.PlayTimeSelection(), kPlayTimeNeverStop);
  EXPECT_EQ(form.AlwaysPlayAgain, 0);
  // Ticking the box again enables the list but does not bring back the earlier choice: the
  // selection stays at "Never Stop" until another entry is picked. Choice 7 below is not taken,
  // although the list is enabled.
  form.OnPlayAgainClicked(true);
  EXPECT_TRUE(form.PlayTimeListEnabled());
  EXPECT_EQ(form.PlayTimeSelection(), kPlayTimeNeverStop);
  form.OnPlayTimeSelected(7);
  EXPECT_EQ(form.PlayTimeSelection(), kPlayTimeNeverStop);
}

TEST_F(OptionsFixture, OpenedWithPlayAgainOffThePlayTimeStaysAsItWas) {
  // Only unticking in the dialog selects "Never Stop". A limit is found with play-again off after the
  // play-time timer ran out; a time past the list is loaded as it was stored.
  const struct {
    int play_time;
    int selection;
  } cases[] = {{2, 2}, {9, -1}};
  for (const auto& c : cases) {
    // Settings and dialog are made anew for each case, because OnOK writes back into settings and
    // would carry one row into the next.
    settings = Settings{};
    settings.AlwaysPlayAgain = false;
    settings.PlayTime = c.play_time;
    CProgramOptions opened;
    opened.OnInitDialog(settings);
    EXPECT_EQ(opened.PlayTimeSelection(), c.selection) << c.play_time;
    EXPECT_FALSE(opened.PlayTimeListEnabled()) << c.play_time;
    opened.OnOK(config, model, settings);
    EXPECT_EQ(config.GetInt("AUTO-PLAY", "PlayTime:", 0), c.selection) << c.play_time;
    // The fallback is 1 here, so a missing key would not look like the saved 0.
    EXPECT_EQ(config.GetInt("AUTO-PLAY", "AlwaysPlayAgain:", 1), 0) << c.play_time;
  }
}

TEST_F(OptionsFixture, SoundRuleKeepsTheFileAndTestNeedsOne) {
  Open("[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=a\\b.wav\r\n");
  EXPECT_TRUE(form.SoundControlsEnabled());
  // The folder and the file are joined with a backslash, and forward slashes in the folder are
  // turned into backslashes as well.
  EXPECT_EQ(form.TestSoundPath("C:/Prog"), "C:\\Prog\\a\\b.wav");
  form.OnPlaySoundClicked(false);
  EXPECT_FALSE(form.SoundControlsEnabled());
  // With sound off the file name is locked: the new name is ignored, and OnOK saves the old one
  // together with the cleared flag.
  form.SetSoundFile("other.wav");
  EXPECT_EQ(form.SoundFile, "a\\b.wav");
  form.OnOK(config, model, settings);
  EXPECT_EQ(settings.SoundFile, "a\\b.wav");
  EXPECT_FALSE(settings.PlaySoundOnStart2);

  form.OnPlaySoundClicked(true);
  form.SetSoundFile("");
  EXPECT_EQ(form.TestSoundPath("C:\\Prog"), "");
}

TEST(SpeedLabel, KeepsEightSpacesBeforeTheNumber) {
  EXPECT_EQ(SpeedLabelText(7), "Play Speed        7  ");
  EXPECT_EQ(SpeedLabelText(10), "Play Speed        10  ");
  CProgramOptions form;
  // A position past the end is cut to 10, so 15 gives the label for 10.
  form.OnSliderMoved(15);
  EXPECT_EQ(form.SpeedLabel(), SpeedLabelText(10));
}

}  // namespace
}  // namespace corvo
