/*
 * Checks what the reading side of the INI code gives for hand-written file contents, mostly
 * single-byte text. The tests that need a file make their own scratch directory, put bytes at a
 * path in it and ask an IniFile on that path for strings or integers; ini::ListKeys takes the text
 * directly. One IniFile often serves many contents in turn, so a lookup must see what the file
 * holds now and not what an earlier lookup read. A default such as "DEF" or 77 coming back means
 * that no value was found.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "settings/ini_file.h"
#include "settings/ini_text.h"
#include "support/scratch_dir.h"

namespace corvo {
namespace {

using namespace std::literals;
using testing::ScratchDir;

// Makes file bytes readable in a failure message: printable ASCII stays, the rest becomes hex, so
// "K\n" shows as K\x0a. The loop takes unsigned char so that a byte such as 0xE9 counts as 233 and
// prints as \xe9, not as a negative number.
std::string Shown(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 32 && c < 127) {
      out += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

TEST(IniRead, LookupRules) {
  struct Case {
    std::string_view file, section, key, expected;
  };
  // Contents with a NUL carry the sv suffix; a plain literal would end at the first NUL on its way
  // into the string_view. Literals are split after some escapes because "\x1a5" or "\06" would be
  // read as one longer escape.
  const Case cases[] = {
      {"[SPEED]\r\nPlaySpeed:=7\r\n", "speed", "playspeed:", "7"},
      {"[SPEED]\r\nPlaySpeed:=7\r\n", " SPEED ", "\tPlaySpeed: ", "7"},
      {"[SPEED]\nPlaySpeed=7\n", "SPEED", "PlaySpeed:", "DEF"},  // without the colon it is another key
      {"  [ SPEED ]  \n \t PlaySpeed:   =   7 x  \t\n", "SPEED", "PlaySpeed:", "7 x"},
      {"[S]\nK=\"quoted\"\n", "S", "K", "quoted"},
      {"[S]\nK='single'\n", "S", "K", "single"},
      {"[S]\nK=\"mixed'\n", "S", "K", "\"mixed'"},
      {"[S]\nK=\"\n", "S", "K", "\""},
      {"[S]\nK=\"\"\n", "S", "K", ""},
      {"[S]\nK=\" in \"\n", "S", "K", " in "},
      {"[S]\nK=\"a\"b\"\n", "S", "K", "a\"b"},
      {"[S]\nK=a=b\n", "S", "K", "a=b"},
      {"[S]\nK=\n", "S", "K", ""},
      {"[S]\nK\n", "S", "K", "DEF"},
      {"[S]\nK\nK=5\n", "S", "K", "DEF"},  // the first K wins, and it has no value
      {"[S]\n;K=3\nK=4\n", "S", "K", "4"},
      {"[S]\n  ;K=3\n", "S", ";K", "DEF"},  // a comment is not a key
      {"[S]\nK=1\nk=2\n", "S", "K", "1"},
      {"[S]\nA=1\n[S]\nK=2\n", "S", "K", "DEF"},  // only the first [S] is searched
      {"[S]\nK=1\n[s]\nK=2\n", "S", "K", "1"},
      {"K=0\n[S]\nK=2\n", "S", "K", "2"},
      {"K=0\n[S]\nK=2\n", "", "K", "0"},  // lines before any header form a nameless section
      {"[S] ;note\nK=5\n", "S", "K", "5"},
      {"[S]x]\nK=5\n", "S]x", "K", "5"},  // the name runs to the last bracket
      {"[S\nK=5\n", "S", "K", "DEF"},      // no bracket: not a header
      {"[S\nK=5\n", "", "K", "5"},
      {"[NOPE]\nK=5\n", "S", "K", "DEF"},
      {"[S]\rK=5\r", "S", "K", "5"},
      {"[S]\r\n\r\n\n\rK=5", "S", "K", "5"},
      {"[A]\rX=1\n[S]\r\nK=5", "S", "K", "5"},
      {"[S]\nK\0x=5\n"sv, "S", "K", "5"},  // names and values end at a NUL
      {"[S]\nK=5\0" "6\n"sv, "S", "K", "5"},
      {"[S]\nK\0=5\n"sv, "S", "K", "5"},
      {"[S]\nK \0x=5\n"sv, "S", "K", "5"},   // a name ends at a NUL, then loses its spaces
      {"[S \0x]\nK=5\n"sv, "S", "K", "5"},
      {"[S]\nA\0K=5\n"sv, "S", "K", "DEF"},
      {"[S\0X]\nK=5\n"sv, "S", "K", "5"},
      {"[S]\nK=\x1a" "5\x1a\x0b\x0c\n", "S", "K", "5"},  // ^Z, VT and FF count as spaces
      {"[S]\nK=\x01" "5\xa0\n", "S", "K", "\x01" "5\xa0"},
      {"[S]\nK=\xe9\x80\xff\n", "S", "K", "\xe9\x80\xff"},
      {"\xef\xbb\xbf[S]\nK=5\n", "S", "K", "5"},
      {"\xfe\xff\0[\0S\0]\0\n\0K\0=\0" "5"sv, "S", "K", "DEF"},  // UTF-16 BE is not read
  };
  ScratchDir dir;
  IniFile ini(dir.Path("t.ini"));
  for (const Case& c : cases) {
    ScratchDir::Put(ini.Path(), c.file);
    EXPECT_EQ(ini.GetString(c.section, c.key, "DEF"), c.expected) << Shown(c.file) << " [" << c.section << "] " << c.key;
  }
}

// The list keeps file order and repeats: the second [A] gives another A/k, though a lookup would
// stop at the first. A line without '=' is listed with has_value false, while comments are left
// out.
TEST(IniRead, ListKeysNamesEveryKeyLineAsTheReadersDo) {
  const auto keys =
      ini::ListKeys("\xEF\xBB\xBFtop=1\r\n; note=x\r\n[ A ]\r\n  k  = 2 \r\nbare\r\n[A]\r\nk=3\n[b]c]\rn\0ul=4\r\n"sv);
  struct Want {
    std::string section, key;
    bool has_value;
  };
  const Want want[] = {{"", "top", true}, {"A", "k", true}, {"A", "bare", false}, {"A", "k", true}, {"b]c", "n", true}};
  // Must stop the test on a mismatch, since the loop indexes want by the size of keys.
  ASSERT_EQ(keys.size(), std::size(want));
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].section, want[i].section) << i;
    EXPECT_EQ(keys[i].key, want[i].key) << i;
    EXPECT_EQ(keys[i].has_value, want[i].has_value) << i;
  }
  EXPECT_TRUE(ini::ListKeys("\xFE\xFF\0k\0=\0" "1"sv).empty());
}

// A default goes through part of the value clean-up: end spaces and one pair of quotes come off,
// but leading spaces stay.
TEST(IniRead, DefaultsAreTreatedAsThePlatformDoes) {
  ScratchDir dir;
  IniFile ini(dir.Path("t.ini"));
  ScratchDir::Put(ini.Path(), "[S]\nK=5\n");
  EXPECT_EQ(ini.GetString("S", "Missing", "def  "), "def");
  EXPECT_EQ(ini.GetString("S", "Missing", "\"qdef\""), "qdef");
  EXPECT_EQ(ini.GetString("S", "Missing", "  lead"), "  lead");
  EXPECT_EQ(ini.GetString("S", "Missing", ""), "");
}

// An empty value, even a quoted one, gives the default, while text that does not start with a
// number gives 0. Quotes come off first, so "42" in a full pair is 42 but a lone opening quote
// makes it 0. Wrapping is modulo 2^32: 99999999999 less 23 times 4294967296 leaves 1215752191.
TEST(IniRead, IntegerRule) {
  struct Case {
    std::string_view value;
    int expected;
  };
  const Case cases[] = {
      {"5", 5}, {"-5", -5}, {"12abc", 12}, {"abc", 0}, {"", 77}, {" ", 77}, {"\"\"", 77}, {"-", 0}, {"--5", 0},
      {"- 5", 0}, {"\"42\"", 42}, {"\"42", 0}, {"4 2", 4}, {"3.7", 3}, {"1e3", 1}, {"+5", 0}, {"0x10", 0},
      {"007", 7}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      // Past 32 bits the value wraps, as the platform's conversion does.
      {"2147483648", INT_MIN}, {"4294967295", -1}, {"4294967296", 0}, {"99999999999", 1215752191},
      {"-2147483649", INT_MAX},
  };
  ScratchDir dir;
  IniFile ini(dir.Path("t.ini"));
  for (const Case& c : cases) {
    ScratchDir::Put(ini.Path(), "[S]\r\nK=" + std::string(c.value) + "\r\n");
    EXPECT_EQ(ini.GetInt("S", "K", 77), c.expected) << "value [" << c.value << "]";
  }
  // A key line without '=' has no value at all, so the default comes back and not 0.
  ScratchDir::Put(ini.Path(), "[S]\nK\n");
  EXPECT_EQ(ini.GetInt("S", "K", 77), 77);
}

TEST(IniRead, StringsStopAtTheBufferSize) {
  ScratchDir dir;
  IniFile ini(dir.Path("t.ini"));
  std::string long_value(40000, 'v');
  long_value[0] = 'a';
  long_value[IniFile::kMaxStringChars] = 'z';  // the first character that no longer fits
  ScratchDir::Put(ini.Path(), "[S]\nK=" + long_value + "\n");
  EXPECT_EQ(ini.GetString("S", "K", ""), long_value.substr(0, 32766));

  // Quotes come off before the cut, so a quoted value that fits comes back whole.
  std::string fits(IniFile::kMaxStringChars, 'q');
  ScratchDir::Put(ini.Path(), "[S]\nK=\"" + fits + "\"\n");
  EXPECT_EQ(ini.GetString("S", "K", ""), fits);
  // If the cut came before the quotes were removed, the closing quote would be lost and the
  // opening one would stay in the result.
  ScratchDir::Put(ini.Path(), "[S]\nK=\"" + long_value + "\"\n");
  EXPECT_EQ(ini.GetString("S", "K", ""), long_value.substr(0, 32766));
}

TEST(IniRead, MissingFileGivesDefaultsAndStaysMissing) {
  ScratchDir dir;
  IniFile ini(dir.Path("absent.ini"));
  EXPECT_EQ(ini.GetInt("S", "K", 9), 9);
  EXPECT_EQ(ini.GetString("S", "K", "dd"), "dd");
  // Reading must not create the file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(ini.Path()));

  IniFile in_missing_dir(dir.Path("no-such-dir/x.ini"));
  EXPECT_EQ(in_missing_dir.GetInt("S", "K", 9), 9);
  // A path that exists but is a directory has to behave like a missing file.
  IniFile a_directory(dir.Dir().string());
  EXPECT_EQ(a_directory.GetString("S", "K", "dd"), "dd");
}

}  // namespace
}  // namespace corvo
