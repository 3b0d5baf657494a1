/*
 * Checks how the program's settings travel between memory and an INI-style text file, and how
 * paths beside the executable or in the system folder are built. The settings tests put bytes into
 * a scratch directory, point a CConfig at that path, run LoadSettings or SaveSettings, and compare
 * the struct and often the exact bytes left on disk. Reading goes through Loaded, so each load
 * starts from a partly spoiled struct. The path tests run tables of input and expected strings
 * instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "platform/module_path.h"
#include "settings/config.h"
#include "settings/program_paths.h"
#include "support/scratch_dir.h"
#include "settings/settings.h"
#include "settings/utf16_file.h"

namespace corvo {
namespace {

using testing::ScratchDir;

// The exact bytes a first save of default settings must produce, CRLF line ends included. The
// colon belongs to the key name, which is why each line shows ":=".
constexpr std::string_view kDefaultsFile =
    "[SPEED]\r\nPlaySpeed:=4\r\n"
    "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
    "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n"
    "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Quillfern.wav\r\n";

// Loads into a struct that does not start at the defaults, so a passing comparison shows that
// LoadSettings assigned these fields itself.
Settings Loaded(const CConfig& config) {
  Settings s;
  s.PlaySpeed = -99;  // so that a field LoadSettings forgets shows
  s.SoundFile = "stale";
  LoadSettings(config, s);
  return s;
}

TEST(ConfigPath, SettingsFileLiesBesideTheExecutable) {
  struct Case {
    std::string_view module_path, expected;
  };
  // Both kinds of slash end the directory part, and the separator is kept, so a file in a drive
  // root stays "C:\\Quillfern.ini". Without a directory the result is the bare file name.
  const Case cases[] = {
      {"C:\\Games\\Corvo\\corvo.exe", "C:\\Games\\Corvo\\Quillfern.ini"},
      {"C:\\corvo.exe", "C:\\Quillfern.ini"},
      {"/opt/corvo/bin/corvo", "/opt/corvo/bin/Quillfern.ini"},
      {"corvo.exe", "Quillfern.ini"},
      {"", "Quillfern.ini"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFilePath(c.module_path, kSettingsFileName), c.expected);
  namespace fs = std::filesystem;
  // Only the parent directories are compared, since where the test program runs from is not fixed.
  EXPECT_EQ(fs::path(CConfig().Path()).parent_path(), fs::path(ModuleFileName()).parent_path());
}

TEST(Config, WritesIntegersAsDecimalText) {
  ScratchDir dir;
  CConfig config(dir.Path("Quillfern.ini"));
  // The two limits check that the sign and all digits survive; INT_MIN has no positive counterpart
  // in an int, so code that negates before printing would break on it.
  const int values[] = {0, 7, -1, INT_MAX, INT_MIN};
  for (int v : values) {
    EXPECT_TRUE(config.WriteInt("AUTO-PLAY", "PlayTime:", v));
    EXPECT_EQ(config.GetString("AUTO-PLAY", "PlayTime:", ""), std::to_string(v));
    // The fallback 6 is not among the values, so a read that missed the key could not pass by
    // accident.
    EXPECT_EQ(config.GetInt("AUTO-PLAY", "PlayTime:", 6), v);
  }
  EXPECT_TRUE(config.WriteString("SOUND", "SoundFile:", "C:\\Sounds\\ding.wav"));
  EXPECT_EQ(config.GetString("SOUND", "SoundFile:", "x"), "C:\\Sounds\\ding.wav");
}

TEST(LoadSettings, NoFileGivesTheDefaultsAndCreatesNothing) {
  ScratchDir dir;
  CConfig config(dir.Path("Quillfern.ini"));
  Settings s = Loaded(config);
  EXPECT_EQ(s.PlaySpeed, 4);
  EXPECT_TRUE(s.AlwaysHint);
  EXPECT_FALSE(s.MinimizeToTray);
  EXPECT_TRUE(s.AlwaysOnTop);
  EXPECT_TRUE(s.AlwaysPlayAgain);
  EXPECT_EQ(s.PlayTime, 6);
  EXPECT_FALSE(s.PlaySoundOnStart2);
  EXPECT_EQ(s.SoundFile, "Quillfern.wav");
  // Ties the fallbacks in LoadSettings to the member defaults of Settings; the lines above fix the
  // values themselves, so the two cannot drift together unnoticed.
  EXPECT_EQ(s, Settings{});
  EXPECT_FALSE(std::filesystem::exists(config.Path()));
}

TEST(LoadSettings, StoredValuesAndNormalisation) {
  struct Case {
    std::string_view file;
    Settings expected;
  };
  // Builds an expected struct from the defaults plus one change, so each row states only what
  // differs from them.
  auto with = [](auto change) {
    Settings s;
    change(s);
    return s;
  };
  // PlaySpeed holds only from 1 to 10; 0, 11, -3 and "fast" all fall back to 4. A stored
  // AlwaysPlayAgain of 0 survives with PlayTime 6 or 9 but comes back true with 2 or -1, while
  // PlayTime itself is kept, even at -1. For the flags a nonzero number such as 2 or -1 means true
  // and "no" means false, but an empty value, quoted or not, gives the default.
  const Case cases[] = {
      {"[SPEED]\nPlaySpeed:=0\n", Settings{}},
      {"[SPEED]\nPlaySpeed:=11\n", Settings{}},
      {"[SPEED]\nPlaySpeed:=fast\n", Settings{}},
      {"[SPEED]\nPlaySpeed:=-3\n", Settings{}},
      {"[SPEED]\nPlaySpeed:=10\n", with([](Settings& s) { s.PlaySpeed = 10; })},
      {"[SPEED]\nPlaySpeed:=1\n", with([](Settings& s) { s.PlaySpeed = 1; })},
      {"[SPEED]\nPlaySpeed=7\n", Settings{}},  // the key needs its colon
      {"[SPEED]\nPlaySpeed:=\n[GENERAL]\nAlwaysHint:=\nAlwaysOnTop:=\"\"\n", Settings{}},
      {"[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=2\n", with([](Settings& s) { s.PlayTime = 2; })},
      {"[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n", with([](Settings& s) { s.AlwaysPlayAgain = false; })},
      {"[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=9\n", with([](Settings& s) {
         s.AlwaysPlayAgain = false;
         s.PlayTime = 9;
       })},
      {"[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=-1\n", with([](Settings& s) { s.PlayTime = -1; })},
      {"[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=2\nAlwaysOnTop:=no\n[SOUND]\nPlaySoundOnStart2:=-1\n",
       with([](Settings& s) {
         s.AlwaysHint = false;
         s.MinimizeToTray = true;
         s.AlwaysOnTop = false;
         s.PlaySoundOnStart2 = true;
       })},
      {"[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=\n", with([](Settings& s) {
         s.PlaySoundOnStart2 = true;
         // Unlike an empty flag or speed, an empty sound file is a value of its own and does not
         // fall back to "Quillfern.wav".
         s.SoundFile = "";
       })},
      {"[SOUND]\nSoundFile:=\"C:\\My Sounds\\a.wav\"\n", with([](Settings& s) { s.SoundFile = "C:\\My Sounds\\a.wav"; })},
  };
  ScratchDir dir;
  CConfig config(dir.Path("Quillfern.ini"));
  for (const Case& c : cases) {
    // Every row overwrites the same path and the CConfig is reused, so a load must see the file as
    // it is now, not what an earlier row held.
    ScratchDir::Put(config.Path(), c.file);
    Settings s = Loaded(config);
    // Compared apart from the whole struct so that a wrong speed is reported as a number.
    EXPECT_EQ(s.PlaySpeed, c.expected.PlaySpeed) << c.file;
    EXPECT_EQ(s, c.expected) << c.file;
    EXPECT_EQ(ScratchDir::Get(config.Path()), std::string(c.file)) << "loading rewrote the file";
  }
}

TEST(SaveSettings, FirstSaveOfTheDefaultsWritesTheFourSections) {
  ScratchDir dir;
  CConfig config(dir.Path("Quillfern.ini"));
  EXPECT_TRUE(SaveSettings(config, Settings{}));
  EXPECT_EQ(ScratchDir::Get(config.Path()), std::string(kDefaultsFile));
}

TEST(SaveSettings, RoundTripsIntoAnEditedFile) {
  ScratchDir dir;
  CConfig config(dir.Path("Quillfern.ini"));
  // A hand-edited file: bare LF line ends, a lower-case section name, a comment, a foreign key and
  // only two of the four sections.
  ScratchDir::Put(config.Path(), "; my settings\n[sound]\nSoundFile:=old.wav\nVolume=3\n\n[SPEED]\nPlaySpeed:=2\n");
  Settings values;
  values.PlaySpeed = 9;
  values.AlwaysHint = false;
  values.MinimizeToTray = true;
  values.AlwaysOnTop = false;
  values.PlayTime = 3;
  values.PlaySoundOnStart2 = true;
  values.SoundFile = "sounds\\start.wav";
  EXPECT_TRUE(SaveSettings(config, values));
  EXPECT_EQ(Loaded(config), values);
  // "[sound]" is matched without regard to case, so no second section appears. The new
  // PlaySoundOnStart2 goes after Volume but before the blank line that closes the section, and the
  // sections not yet there follow at the end. The comment, the foreign key and the LF line ends
  // stay.
  EXPECT_EQ(ScratchDir::Get(config.Path()),
            "; my settings\n[sound]\nSoundFile:=sounds\\start.wav\nVolume=3\nPlaySoundOnStart2:=1\n\n"
            "[SPEED]\nPlaySpeed:=9\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\nAlwaysOnTop:=0\n"
            "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=3\n");
}

TEST(SaveSettings, KeepsAUnicodeFileInUtf16) {
  ScratchDir dir;
  CConfig config(dir.Path("Quillfern.ini"));
  ScratchDir::Put(config.Path(), testing::Utf16LeFile(u"; mine \u00e9\r\n[SPEED]\r\nPlaySpeed:=7\r\n\r\n"
                                                      u"[SOUND]\r\nSoundFile:=d\u00e9j\u00e0 \u20ac\u4e2d.wav\r\n"));
  Settings values = Loaded(config);
  EXPECT_EQ(values.PlaySpeed, 7);
  // Values come back in a one-byte encoding: U+00E9 becomes E9, U+00E0 becomes E0 and the euro
  // sign 80, as in Windows-1252. U+4E2D has no place there and reads as "?".
  EXPECT_EQ(values.SoundFile, "d\xe9j\xe0 \x80?.wav");
  values.PlaySpeed = 2;
  EXPECT_TRUE(SaveSettings(config, values));
  EXPECT_EQ(Loaded(config), values);
  // The save hands the sound file back with its "?", yet U+4E2D is still in the file: a value
  // equal to what the file already reads as must not overwrite the richer text. The added keys and
  // sections are in UTF-16 too.
  EXPECT_EQ(ScratchDir::Get(config.Path()),
            testing::Utf16LeFile(u"; mine \u00e9\r\n[SPEED]\r\nPlaySpeed:=2\r\n\r\n"
                                 u"[SOUND]\r\nSoundFile:=d\u00e9j\u00e0 \u20ac\u4e2d.wav\r\nPlaySoundOnStart2:=0\r\n"
                                 u"[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
                                 u"[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n"));
}

TEST(SaveSettings, NoPlayTimeSelectionForcesPlayAgainOnReload) {
  ScratchDir dir;
  CConfig config(dir.Path("Quillfern.ini"));
  Settings values;
  values.PlayTime = -1;  // the options dialog's list had no selection
  values.AlwaysPlayAgain = false;
  EXPECT_TRUE(SaveSettings(config, values));
  // The fallback 7 tells a stored 0 from a missing key. The save writes the flag as given; it is
  // the load below that turns it to true.
  EXPECT_EQ(config.GetInt("AUTO-PLAY", "AlwaysPlayAgain:", 7), 0);
  Settings s = Loaded(config);
  EXPECT_EQ(s.PlayTime, -1);
  EXPECT_TRUE(s.AlwaysPlayAgain);
}

TEST(SaveSettings, FailedSaveLeavesTheOldValuesToReload) {
  ScratchDir dir;
  CConfig config(dir.Path("Quillfern.ini"));
  ScratchDir::Put(config.Path(), kDefaultsFile);
  // Replaces the whole permission set with owner read, so the file can still be loaded but opening
  // it for writing is refused.
  std::filesystem::permissions(config.Path(), std::filesystem::perms::owner_read);
  Settings values;
  values.PlaySpeed = 9;
  EXPECT_FALSE(SaveSettings(config, values));
  // A failed save must not leave a half-written or emptied file: speed 4 comes back, not 9.
  EXPECT_EQ(Loaded(config), Settings{});
}

TEST(ProgramPaths, ProgramDirectory) {
  struct Case {
    std::string_view module_path, expected;
  };
  // Cuts at the last separator and drops it, so a program in a drive root gives "C:" with no
  // backslash. ResolvePath puts the separator back, as its "C:" row shows.
  const Case cases[] = {
      {"C:\\Games\\Corvo\\corvo.exe", "C:\\Games\\Corvo"},
      {"C:\\corvo.exe", "C:"},
      {"\\\\server\\share\\corvo.exe", "\\\\server\\share"},
      {"/opt/corvo/corvo", "/opt/corvo"},
      {"corvo.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetProgramDirectory(c.module_path), c.expected) << c.module_path;
}

TEST(ProgramPaths, ResolvePath) {
  struct Case {
    std::string_view base, file, expected;
  };
  // The base is cleaned: slashes turn to backslashes, runs shrink to one and a trailing one goes.
  // The file part is appended untouched, so "sounds/ding.wav" keeps its slash and ".." is not
  // resolved. A file that starts with a drive letter and colon, or with a network path, replaces
  // the base altogether, even the drive-relative "d:x.wav".
  const Case cases[] = {
      {"C:\\Games\\Corvo", "Quillfern.wav", "C:\\Games\\Corvo\\Quillfern.wav"},
      {"C:/Games/Corvo", "Quillfern.wav", "C:\\Games\\Corvo\\Quillfern.wav"},
      {"C:\\\\Games\\\\\\Corvo\\\\", "Quillfern.wav", "C:\\Games\\Corvo\\Quillfern.wav"},
      {"C:/Games//Corvo/", "a.wav", "C:\\Games\\Corvo\\a.wav"},
      {"C:\\Games\\Corvo", "sounds\\ding.wav", "C:\\Games\\Corvo\\sounds\\ding.wav"},
      {"C:\\Games\\Corvo", "sounds/ding.wav", "C:\\Games\\Corvo\\sounds/ding.wav"},
      {"C:\\Games\\Corvo", "..\\ding.wav", "C:\\Games\\Corvo\\..\\ding.wav"},
      {"C:\\Games\\Corvo", "a.b.wav", "C:\\Games\\Corvo\\a.b.wav"},
      {"C:\\Games\\Corvo", "noext", "C:\\Games\\Corvo\\noext"},
      {"C:\\Games\\Corvo", "D:\\Music\\x.wav", "D:\\Music\\x.wav"},
      {"C:\\Games\\Corvo", "d:x.wav", "d:x.wav"},
      {"C:\\Games\\Corvo", "1:x.wav", "C:\\Games\\Corvo\\1:x.wav"},  // only a letter makes a drive
      {"C:", "x.wav", "C:\\x.wav"},
      {"", "x.wav", "\\x.wav"},
      // Network paths keep the leading pair that makes them one.
      {"\\\\server\\share\\\\Corvo", "x.wav", "\\\\server\\share\\Corvo\\x.wav"},
      {"//server/share", "x.wav", "\\\\server\\share\\x.wav"},
      {"C:\\Games", "\\\\server\\share\\x.wav", "\\\\server\\share\\x.wav"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.base, c.file), c.expected) << c.base << " + " << c.file;
}

TEST(ProgramPaths, SystemLibraryPathNamesOnlyTheSystemFolder) {
  struct Case {
    std::string_view folder, library;
    std::optional<std::string> expected;
  };
  // A separator is added only where the folder lacks one, so "C:\\" does not end up with two. The
  // library must be a plain file name: a backslash, slash or colon in it gives no path at all, as
  // does an empty folder or name.
  const Case cases[] = {
      {"C:\\Windows\\system32", "shell32.dll", "C:\\Windows\\system32\\shell32.dll"},
      {"C:\\", "winmm.dll", "C:\\winmm.dll"},
      {"\\\\server\\win\\system32", "comdlg32.dll", "\\\\server\\win\\system32\\comdlg32.dll"},
      // A bare name or a path of its own would be searched for or opened elsewhere.
      {"", "shell32.dll", std::nullopt},
      {"C:\\Windows\\system32", "", std::nullopt},
      {"C:\\Windows\\system32", "..\\shell32.dll", std::nullopt},
      {"C:\\Windows\\system32", "sub/shell32.dll", std::nullopt},
      {"C:\\Windows\\system32", "D:shell32.dll", std::nullopt},
  };
  // Rows with nullopt compare against an empty optional, so returning an empty string instead
  // would fail.
  for (const Case& c : cases)
    EXPECT_EQ(SystemLibraryPath(c.folder, c.library), c.expected) << c.folder << " + " << c.library;
}

}  // namespace
}  // namespace corvo
