/*
 * Checks that IniFile::WriteString changes no more of a file than it must, and that a write which
 * cannot be done leaves the old contents whole. The tests put known bytes in a scratch directory,
 * write through an IniFile, then compare the complete file and often read the value back with
 * GetString. Several also look at the path with ".tmp" added, which the writer uses for the new
 * contents and must not leave behind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/ini_file.h"
#include "support/scratch_dir.h"

namespace corvo {
namespace {

using namespace std::literals;
using testing::ScratchDir;

namespace fs = std::filesystem;

// The edit follows the same lookup rules as reading: the first matching key in the first matching
// section is the one changed, in any ASCII case. A new key goes after the section's last key line,
// or right after the header if it has none, so a comment that leads into the next section stays
// with it. Keys of the nameless section go at the front, but after a byte-order mark. Replacing a
// value adds no line end to a last line that lacked one.
TEST(IniWrite, EditsOnlyTheLineItNeeds) {
  struct Case {
    std::optional<std::string_view> before;  // no file at all when empty
    std::string_view section, key, value, after;
  };
  const std::string_view sample = "; top\n[SPEED]\nPlaySpeed:=1\nOther = x \n\n[GENERAL]\nAlwaysHint:=0\n";
  const Case cases[] = {
      {std::nullopt, "SPEED", "PlaySpeed:", "4", "[SPEED]\r\nPlaySpeed:=4\r\n"},
      {"", "S", "K", "v", "[S]\r\nK=v\r\n"},
      {sample, "SPEED", "PlaySpeed:", "9", "; top\n[SPEED]\nPlaySpeed:=9\nOther = x \n\n[GENERAL]\nAlwaysHint:=0\n"},
      {sample, "speed", "playspeed:", "9", "; top\n[SPEED]\nPlaySpeed:=9\nOther = x \n\n[GENERAL]\nAlwaysHint:=0\n"},
      {sample, "SPEED", "New:", "n", "; top\n[SPEED]\nPlaySpeed:=1\nOther = x \nNew:=n\n\n[GENERAL]\nAlwaysHint:=0\n"},
      {sample, "NEW", "K", "v", "; top\n[SPEED]\nPlaySpeed:=1\nOther = x \n\n[GENERAL]\nAlwaysHint:=0\n[NEW]\nK=v\n"},
      {sample, "SPEED", "Other", "  lead  ", "; top\n[SPEED]\nPlaySpeed:=1\nOther = \"  lead  \"\n\n[GENERAL]\nAlwaysHint:=0\n"},
      {"[S]\n  K  =  1  \n", "S", "K", "2", "[S]\n  K  =  2\n"},
      {"[S]\nK  \n", "S", "K", "3", "[S]\nK=3\n"},
      {"[S]\r\nA=1\r\n[T]\r\nB=1", "T", "C", "2", "[S]\r\nA=1\r\n[T]\r\nB=1\r\nC=2\r\n"},
      {"[S]\rA=1\r", "T", "B", "2", "[S]\rA=1\r[T]\rB=2\r"},
      {"[A]\nX=1\r\n[B]\rY=2", "B", "Z", "3", "[A]\nX=1\r\n[B]\rY=2\nZ=3\n"},  // the first line end sets the style
      {"[S]\nK=1\nK=2\n[S]\nK=3\n", "S", "K", "9", "[S]\nK=9\nK=2\n[S]\nK=3\n"},
      {"[S]\n; about T\n\n[T]\n", "S", "K", "v", "[S]\nK=v\n; about T\n\n[T]\n"},
      {"[S]\nA=1\n[T]", "T", "B", "2", "[S]\nA=1\n[T]\nB=2\n"},
      {"[S]\nK=a", "S", "K", "b", "[S]\nK=b"},
      {"[S\nK=a\n", "S", "K", "b", "[S\nK=a\n[S]\nK=b\n"},
      {"\xef\xbb\xbf[S]\nK=a\n", "S", "K", "b", "\xef\xbb\xbf[S]\nK=b\n"},
      {"\xef\xbb\xbf[S]\n", "", "K", "v", "\xef\xbb\xbfK=v\n[S]\n"},
      {"[S]\nK=a\n", "S", "K", "5\0junk"sv, "[S]\nK=5\n"},
      {"[S]\nK=a\0b\n"sv, "S", "K", "c", "[S]\nK=c\n"},
      {"[S]\nK\0x=a\n"sv, "S", "K", "c", "[S]\nK\0x=c\n"sv},
  };
  ScratchDir dir;
  IniFile ini(dir.Path("t.ini"));
  for (const Case& c : cases) {
    // Clears the file left by the case before, so that a case with nullopt really starts without
    // one. Removing a file that does not exist is no error here.
    fs::remove(ini.Path());
    if (c.before) ScratchDir::Put(ini.Path(), *c.before);
    EXPECT_TRUE(ini.WriteString(c.section, c.key, c.value)) << c.before.value_or("<none>");
    EXPECT_EQ(ScratchDir::Get(ini.Path()), std::string(c.after)) << c.before.value_or("<none>");
  }
  EXPECT_FALSE(fs::exists(ini.Path() + ".tmp"));
}

// Reading takes off one pair of quotes, so a value that has its own pair must be stored with a
// second one around it. "x\x1a" belongs here because ^Z counts as a space at the end of a value.
TEST(IniWrite, ValuesReadBackAsWritten) {
  // Spaces at the ends and quotes around a value would be taken off by reading, so they are written in quotes.
  const std::string_view values[] = {"plain", "a b.wav", " lead", "trail ", " ", "\t", "\"quoted\"", "'single'",
                                     "\"", "'", "\"half", "half\"", "\"\"", "a\"b'", "x\x1a"};
  ScratchDir dir;
  IniFile ini(dir.Path("t.ini"));
  for (std::string_view v : values) {
    ASSERT_TRUE(ini.WriteString("S", "K", v)) << v;
    EXPECT_EQ(ini.GetString("S", "K", "DEF"), v);
  }
  ASSERT_TRUE(ini.WriteString("S", "K", "cut\0here"sv));
  EXPECT_EQ(ini.GetString("S", "K", "DEF"), "cut");
}

// Each of these would change meaning once in the file. A line end would start a new line, "a=b"
// would read back as key a, ";K" would be a comment and "[K]" a header. The writer must return
// false before it touches the file.
TEST(IniWrite, RefusesWhatTheFileCannotHold) {
  struct Case {
    std::string_view section, key, value;
  };
  const Case cases[] = {
      {"S", "K", "x\r\ny=z"}, {"S", "K", "x\ry"}, {"S\nT", "K", "v"}, {"S", "a=b", "v"},
      {"S", ";K", "v"},       {"S", "[K]", "v"},  {"S", "K\nL", "v"},
  };
  ScratchDir dir;
  IniFile ini(dir.Path("t.ini"));
  const std::string before = "[S]\nK=a\n";
  ScratchDir::Put(ini.Path(), before);
  for (const Case& c : cases) {
    EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.section << " / " << c.key << " / " << c.value;
    EXPECT_EQ(ScratchDir::Get(ini.Path()), before);
    EXPECT_EQ(ini.GetString("S", "K", ""), "a");
  }
  const std::string utf16_be = "\xfe\xff\0[\0S\0]"s;
  ScratchDir::Put(ini.Path(), utf16_be);
  EXPECT_FALSE(ini.WriteString("S", "K", "v"));
  EXPECT_EQ(ScratchDir::Get(ini.Path()), utf16_be);
  // A key written at the start of a file without a header first must not turn it into UTF-16.
  const std::string headed = "[S]\nK=a\n";
  ScratchDir::Put(ini.Path(), headed);
  // Keys without a section are written at the very start, where the bytes FF FE would be taken for
  // the UTF-16 LE mark.
  EXPECT_FALSE(ini.WriteString("", "\xff\xfekey", "v"));
  EXPECT_FALSE(ini.WriteString("", "\xef\xbb\xbf", "v"));  // would read as a byte-order mark
  EXPECT_EQ(ScratchDir::Get(ini.Path()), headed);
  EXPECT_EQ(ini.GetString("S", "K", ""), "a");
}

// Even writing the value already there returns false, although on a writable file that succeeds
// without a change. On POSIX systems a file can be replaced by a rename with rights on its
// directory alone, so the file's own mode does not stop that kind of write.
TEST(IniWrite, ReadOnlyFileIsLeftAlone) {
  ScratchDir dir;
  IniFile ini(dir.Path("t.ini"));
  const std::string before = "[S]\nK=a\n";
  ScratchDir::Put(ini.Path(), before);
  fs::permissions(ini.Path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(ini.WriteString("S", "K", "b"));
  EXPECT_FALSE(ini.WriteString("S", "K", "a"));
  EXPECT_FALSE(ini.WriteString("T", "K", "b"));
  EXPECT_EQ(ScratchDir::Get(ini.Path()), before);
  EXPECT_FALSE(fs::exists(ini.Path() + ".tmp"));
}

TEST(IniWrite, FailedWritesLoseNothing) {
  ScratchDir dir;
  IniFile in_missing_dir(dir.Path("no-such-dir/t.ini"));
  EXPECT_FALSE(in_missing_dir.WriteString("S", "K", "v"));
  EXPECT_FALSE(fs::exists(dir.Path("no-such-dir")));

  IniFile a_directory(dir.Dir().string());
  EXPECT_FALSE(a_directory.WriteString("S", "K", "v"));
  EXPECT_TRUE(fs::is_directory(dir.Dir()));

  // Where the new contents cannot be written, the old file is never touched.
  IniFile blocked(dir.Path("t.ini"));
  const std::string before = "[S]\nK=a\n";
  ScratchDir::Put(blocked.Path(), before);
  // A directory in the place of the temporary file makes it impossible to create, which stands in
  // for a write that fails before the old file is replaced.
  fs::create_directory(blocked.Path() + ".tmp");
  EXPECT_FALSE(blocked.WriteString("S", "K", "b"));
  EXPECT_EQ(ScratchDir::Get(blocked.Path()), before);
  fs::remove(blocked.Path() + ".tmp");

  // A temporary file left by an interrupted write is simply replaced.
  ScratchDir::Put(blocked.Path() + ".tmp", "[S]\nK=half");
  EXPECT_TRUE(blocked.WriteString("S", "K", "b"));
  EXPECT_EQ(ScratchDir::Get(blocked.Path()), "[S]\nK=b\n");
  EXPECT_FALSE(fs::exists(blocked.Path() + ".tmp"));

  // No path names no file: nothing appears in the current folder.
  const fs::path here = fs::current_path();
  // Counts the entries of the scratch directory, which becomes the current folder below. An empty
  // path with ".tmp" added would be a relative name, so a stray file would show up in this count.
  const auto entries = [&] { return std::distance(fs::directory_iterator(dir.Dir()), fs::directory_iterator()); };
  const auto before_nowhere = entries();
  fs::current_path(dir.Dir());
  IniFile nowhere("");
  EXPECT_FALSE(nowhere.WriteString("S", "K", "v"));
  EXPECT_EQ(nowhere.GetString("S", "K", "def"), "def");
  EXPECT_EQ(entries(), before_nowhere);
  // The current folder belongs to the whole process, so it is put back for later tests. The checks
  // since the change are EXPECT and not ASSERT, so a failed one still gets here.
  fs::current_path(here);
}

TEST(IniWrite, UnchangedValueLeavesTheFileAsItIs) {
  ScratchDir dir;
  IniFile ini(dir.Path("t.ini"));
  ScratchDir::Put(ini.Path(), "[S]\nK = a\n");
  // An hour back, so that a rewrite would show even where file times are coarse. Comparing
  // contents would not do, as a rewrite could give the same bytes. The value is compared as it
  // reads: the spaces in "K = a" do not make it different from "a".
  auto stamp = fs::last_write_time(ini.Path()) - std::chrono::hours(1);
  fs::last_write_time(ini.Path(), stamp);
  EXPECT_TRUE(ini.WriteString("S", "K", "a"));
  EXPECT_EQ(fs::last_write_time(ini.Path()), stamp);
}

}  // namespace
}  // namespace corvo
