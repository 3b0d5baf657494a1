// Settings files saved as "Unicode": UTF-16 LE with its byte-order mark, read
// as the ANSI profile functions read them and edited in UTF-16.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ini_file.h"
#include "settings/ini_text.h"
#include "support/scratch_dir.h"
#include "settings/utf16_file.h"

namespace corvo {
namespace {

using namespace std::literals;
using testing::ScratchDir;
using testing::Utf16LeFile;

// Each case goes through a whole file on disk, so the byte-order mark has to be recognised, the
// names matched and the value converted to code page 1252. The length limit counts converted
// characters: 40000 UTF-16 units of 'v' come back as kMaxStringChars bytes.
TEST(IniUtf16, ReadsAsTheAnsiFunctionsWould) {
  struct Case {
    std::string file;
    std::string_view section, key;
    std::string expected;
  };
  const Case cases[] = {
      {Utf16LeFile(u"[SPEED]\r\nPlaySpeed:=7\r\n"), "SPEED", "PlaySpeed:", "7"},
      {Utf16LeFile(u"; note\n  [ speed ]  \n\t PlaySpeed:  =  7 x \x1a\n"), " SPEED", "playspeed:", "7 x"},
      {Utf16LeFile(u"[S]\rA=1\rK=\"q\"\r"), "S", "K", "q"},
      {Utf16LeFile(u"[S]\n;K=3\nK=4\n"), "S", "K", "4"},
      {Utf16LeFile(u"[S]\nK=1\n[T]\nK=2\n"), "T", "K", "2"},
      {Utf16LeFile(u"K=0\n[S]\nK=2\n"), "", "K", "0"},
      {Utf16LeFile(u"[S]\nK=a\0b\n"sv), "S", "K", "a"},
      {Utf16LeFile(u"[S]\nK\n"), "S", "K", "DEF"},
      // Code page 1252: Latin-1 as it is, 0x80..0x9F by its table, its five unassigned bytes as themselves.
      {Utf16LeFile(u"[S]\nK=\u00e9\u00ff\u20ac\u201a\u0178\u0081\u009d\n"), "S", "K", "\xe9\xff\x80\x82\x9f\x81\x9d"},
      // Anything else is one '?': no look-alikes; a pair is one character, and so is a lone surrogate.
      {Utf16LeFile(u"[S]\nK=\u0080\u0100\u4e2d|a\U0001F600b|\xD800|\xDC00|\xD800"), "S", "K", "???|a?b|?|?|?"},
      // Names match in UTF-16: the requested name converts by code page 1252 and folds ASCII case only.
      {Utf16LeFile(u"[S]\n\u20ac=5\n"), "S", "\x80", "5"},
      {Utf16LeFile(u"[S]\n\u0100=5\n"), "S", "?", "DEF"},
      {Utf16LeFile(u"[S]\n\u0100=5\n"), "S", "A", "DEF"},
      {Utf16LeFile(u"[\u00c9]\nK=5\n"), "\xc9", "K", "5"},
      {Utf16LeFile(u"[\u00c9]\nK=5\n"), "\xe9", "K", "DEF"},
      // A second mark is a character of the first line, which then is no header.
      {Utf16LeFile(u"\ufeff[S]\nK=5\n"), "S", "K", "DEF"},
      {Utf16LeFile(u""), "S", "K", "DEF"},
      {Utf16LeFile(u"[S]\nK=" + std::u16string(40000, u'v')), "S", "K", std::string(IniFile::kMaxStringChars, 'v')},
  };
  ScratchDir dir;
  IniFile ini(dir.Path("u.ini"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ScratchDir::Put(ini.Path(), c.file);
    EXPECT_EQ(ini.GetString(c.section, c.key, "DEF"), c.expected) << "case " << i;
    // A lookup converts only what it returns; the file itself has to stay UTF-16, byte for byte.
    EXPECT_EQ(ScratchDir::Get(ini.Path()), c.file) << "case " << i;
  }
  // Integers follow the same rule as in single-byte files: the number ends at the first non-digit,
  // and an empty value gives the default.
  ScratchDir::Put(ini.Path(), Utf16LeFile(u"[S]\r\nK=-12x\r\nE=\r\n"));
  EXPECT_EQ(ini.GetInt("S", "K", 77), -12);
  EXPECT_EQ(ini.GetInt("S", "E", 77), 77);
}

// Listed names are converted to code page 1252, so U+0100 is listed as '?'. Such a name cannot be
// used to look the key up again: GetString matches in UTF-16, where a requested '?' is not U+0100.
TEST(IniUtf16, ListKeysNamesKeysInAnsi) {
  const auto keys = ini::ListKeys(Utf16LeFile(u"top=1\r\n[\u00c9]\r\n\u20ac=1\r\n\u0100 = 2\r\nbare\r\n"));
  struct Want {
    std::string section, key;
    bool has_value;
  };
  const Want want[] = {{"", "top", true}, {"\xc9", "\x80", true}, {"\xc9", "?", true}, {"\xc9", "bare", false}};
  // Fatal on purpose, because the loop below reads want at each index of keys.
  ASSERT_EQ(keys.size(), std::size(want));
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].section, want[i].section) << i;
    EXPECT_EQ(keys[i].key, want[i].key) << i;
    EXPECT_EQ(keys[i].has_value, want[i].has_value) << i;
  }
}

// A write replaces a value in place and keeps the spaces before the name and around '='; spaces
// after the old value go. A new key lands after the last key line of its section, ahead of blank
// lines, and a new section goes at the end of the file. New lines take the file's own line end, or
// CR LF where it has none.
TEST(IniUtf16, WritesStayUtf16AndEditOnlyTheirLines) {
  struct Case {
    std::u16string_view before, after;
    std::string_view section, key, value;
  };
  // U+4E2D has no place in code page 1252, so a writer that took the whole file through ANSI and
  // back would turn it into '?' and fail the comparison.
  const std::u16string_view sample =
      u"; top \u4e2d\r\n[SPEED]\r\nPlaySpeed:=1\r\nOther = \u00e9 \r\n\r\n[GENERAL]\r\nAlwaysHint:=0\r\n";
  const Case cases[] = {
      {sample, u"; top \u4e2d\r\n[SPEED]\r\nPlaySpeed:=9\r\nOther = \u00e9 \r\n\r\n[GENERAL]\r\nAlwaysHint:=0\r\n",
       "SPEED", "PlaySpeed:", "9"},
      {sample,
       u"; top \u4e2d\r\n[SPEED]\r\nPlaySpeed:=1\r\nOther = \u00e9 \r\nNew:=n\r\n\r\n[GENERAL]\r\nAlwaysHint:=0\r\n",
       "speed", "New:", "n"},
      {sample,
       u"; top \u4e2d\r\n[SPEED]\r\nPlaySpeed:=1\r\nOther = \u00e9 \r\n\r\n[GENERAL]\r\nAlwaysHint:=0\r\n[NEW]\r\nK=v\r\n",
       "NEW", "K", "v"},
      {sample,
       u"; top \u4e2d\r\n[SPEED]\r\nPlaySpeed:=1\r\nOther = \u00e9 \r\n\r\n[GENERAL]\r\nAlwaysHint:=\u20ac\u00e9\u0081\r\n",
       "GENERAL", "AlwaysHint:", "\x80\xe9\x81"},
      {sample, u"; top \u4e2d\r\n[SPEED]\r\nPlaySpeed:=1\r\nOther = \" lead \"\r\n\r\n[GENERAL]\r\nAlwaysHint:=0\r\n",
       "SPEED", "Other", " lead "},
      {u"[S]\n  K  =  1  \n", u"[S]\n  K  =  2\n", "S", "K", "2"},
      {u"[S]\nK  \n", u"[S]\nK=3\n", "S", "K", "3"},
      {u"[S]\nA=1\n[T]", u"[S]\nA=1\n[T]\nB=2\n", "T", "B", "2"},
      {u"[S]\rA=1\r", u"[S]\rA=1\r[T]\rB=2\r", "T", "B", "2"},
      {u"K=0\r\n[S]\r\n", u"K=1\r\n[S]\r\n", "", "K", "1"},
      {u"", u"[S]\r\nK=v\r\n", "S", "K", "v"},
      {u"[S]\nK=a\0b\nJ=\xD800\U0001F600\n"sv, u"[S]\nK=c\nJ=\xD800\U0001F600\n", "S", "K", "c"},
      // Writing back what a key reads as keeps the characters that read as '?'.
      {u"[S]\nK = \u4e2d\U0001F600.wav \n", u"[S]\nK = \u4e2d\U0001F600.wav \n", "S", "K", "??.wav"},
      {u"[S]\nK=\"\u0100 \"\n", u"[S]\nK=\"\u0100 \"\n", "S", "K", "? "},
      {u"[S]\nK=\u4e2d\n", u"[S]\nK=?!\n", "S", "K", "?!"},
  };
  ScratchDir dir;
  IniFile ini(dir.Path("u.ini"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ScratchDir::Put(ini.Path(), Utf16LeFile(c.before));
    EXPECT_TRUE(ini.WriteString(c.section, c.key, c.value)) << "case " << i;
    EXPECT_EQ(ScratchDir::Get(ini.Path()), Utf16LeFile(c.after)) << "case " << i;
    // The value must also survive reading, which matters where the writer added quotes: " lead "
    // is stored in quotes and comes back without them.
    EXPECT_EQ(ini.GetString(c.section, c.key, "DEF"), c.value) << "case " << i;
  }
}

// Needs the conversion between code page 1252 and UTF-16 to be one to one in both directions,
// including the five unassigned bytes. NUL, CR and LF are left out because a value ends at a NUL
// and may not hold a line end.
TEST(IniUtf16, EveryAnsiByteReadsBackAsWritten) {
  std::string every;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') every.push_back(char(b));
  ScratchDir dir;
  IniFile ini(dir.Path("u.ini"));
  ScratchDir::Put(ini.Path(), Utf16LeFile(u"[S]\r\n"));
  ASSERT_TRUE(ini.WriteString("S", "K", every));
  EXPECT_EQ(ini.GetString("S", "K", "DEF"), every);
  const std::string file = *ScratchDir::Get(ini.Path());
  EXPECT_TRUE(file.starts_with("\xFF\xFE"));
  // Two bytes of mark, then two for each character. The fixed text has 9 characters and the value
  // 253, so the file is 2 + 2 * 262 = 526 bytes. The sum also shows that no quotes were added: the
  // value starts with 0x01 and ends with 0xFF, and neither counts as a space.
  EXPECT_EQ(file.size(), 2 + 2 * (std::string_view("[S]\r\nK=\r\n").size() + every.size()));
}

// Each case writes one key and reads another before and after, to show that damage elsewhere in
// the file neither blocks the edit nor is altered by it. The expected result of WriteString is
// derived from the case: true exactly when after differs from before.
TEST(IniUtf16, DamagedFilesKeepEveryByte) {
  struct Case {
    const char* name;
    std::string before;
    std::string_view section, key, value;
    std::string after;  // as before: the write is refused
    std::string_view read_section, read_key, read;  // another key, before and after
  };
  // An odd last byte reads as a character with a zero high byte.
  const std::string odd = Utf16LeFile(u"[S]\r\nK=1\r\n[T]\r\nJ=ab") + "c";
  // Holds a low surrogate without its high half, a high one cut off by the line end, and a high
  // one as the very last unit. Each reads as '?', yet must be written back as the same unit.
  const std::string surrogates = Utf16LeFile(u"[S]\r\nK=1\r\nJ=\xDC00x\xD800\r\n[T]\r\nE=\xD800");
  // Built from one array: the same bytes as a sum of literals, without GCC's false bounds warning on it.
  static constexpr char kBigEndian[] = "\xFE\xFF\0[\0S\0]\0\r\0\n\0K\0=\0" "1";
  // The length is passed because the text is full of NULs; the minus one drops the literal's own
  // terminator. The last "1" stands apart in the literal since "\01" would be a single escape.
  const std::string big_endian(kBigEndian, sizeof kBigEndian - 1);
  // What happens to the odd byte depends on where the edit falls. An edit before it moves it along
  // unchanged, and replacing the value it belongs to removes it. Text added after it first needs
  // it completed to two bytes, or each following unit would be off by one byte; so the lone 'c'
  // becomes a full u'c' ahead of the new line end.
  const Case cases[] = {
      {"odd end, another key", odd, "S", "K", "2", Utf16LeFile(u"[S]\r\nK=2\r\n[T]\r\nJ=ab") + "c", "T", "J", "abc"},
      {"odd end, its own key", odd, "T", "J", "x", Utf16LeFile(u"[S]\r\nK=1\r\n[T]\r\nJ=x"), "S", "K", "1"},
      {"odd end, a new section", odd, "U", "L", "v",
       Utf16LeFile(u"[S]\r\nK=1\r\n[T]\r\nJ=abc\r\n[U]\r\nL=v\r\n"), "T", "J", "abc"},
      {"mark and one byte", "\xFF\xFE" "x", "S", "K", "v", Utf16LeFile(u"x\r\n[S]\r\nK=v\r\n"), "", "x", "DEF"},
      {"lone surrogates", surrogates, "S", "K", "2",
       Utf16LeFile(u"[S]\r\nK=2\r\nJ=\xDC00x\xD800\r\n[T]\r\nE=\xD800"), "S", "J", "?x?"},
      {"truncated pair at the end", surrogates, "U", "L", "v",
       Utf16LeFile(u"[S]\r\nK=1\r\nJ=\xDC00x\xD800\r\n[T]\r\nE=\xD800\r\n[U]\r\nL=v\r\n"), "T", "E", "?"},
      {"UTF-16 BE, as before", big_endian, "S", "K", "2", big_endian, "S", "K", "DEF"},
  };
  ScratchDir dir;
  IniFile ini(dir.Path("u.ini"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir::Put(ini.Path(), c.before);
    EXPECT_EQ(ini.GetString(c.read_section, c.read_key, "DEF"), c.read);
    EXPECT_EQ(ini.WriteString(c.section, c.key, c.value), c.after != c.before);
    EXPECT_EQ(ScratchDir::Get(ini.Path()), c.after);
    EXPECT_EQ(ini.GetString(c.read_section, c.read_key, "DEF"), c.read);
    // After a refused write there is no new value to find.
    if (c.after != c.before) {
      EXPECT_EQ(ini.GetString(c.section, c.key, "DEF"), c.value);
    }
  }
}

}  // namespace
}  // namespace corvo
