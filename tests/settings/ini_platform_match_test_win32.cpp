// Our INI reader and writer against the platform's own profile functions, on
// the same files. Cases where we choose to differ are left out on purpose: see
// the notes beside IniFile. In UTF-16 LE files that leaves out characters code
// page 1252 lacks (the platform gives best-fit look-alikes, and two '?' for a
// surrogate pair, where we give one '?'), case folding beyond ASCII, and an odd
// last byte (Wine reads past the end of its buffer for it). The non-ASCII cases
// assume the ANSI code page 1252, which ours always uses and Wine has here;
// Windows with another code page converts by that one.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ini_file.h"
#include "support/scratch_dir.h"
#include "settings/utf16_file.h"

namespace corvo {
namespace {

using namespace std::literals;
using testing::ScratchDir;
using testing::Utf16LeFile;

std::string PlatformString(const std::string& path, std::string_view section, std::string_view key) {
  std::vector<char> buffer(32767);
  DWORD n = GetPrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(), "DEF", buffer.data(),
                                     DWORD(buffer.size()), path.c_str());
  return std::string(buffer.data(), n);
}

// Built by append: GCC 12 warns wrongly (-Wrestrict) about a literal + std::string here.
std::string NumberedName(const char* prefix, int n) {
  std::string name = prefix;
  name += std::to_string(n);
  name += ".ini";
  return name;
}

int PlatformInt(const std::string& path, std::string_view section, std::string_view key) {
  return int(GetPrivateProfileIntA(std::string(section).c_str(), std::string(key).c_str(), 77, path.c_str()));
}

struct ReadCase {
  std::string_view file, section, key;
  bool absent = false;  // the platform finds no value for the key there
};

const ReadCase kReadCases[] = {
    {"[SPEED]\r\nPlaySpeed:=7\r\n", "speed", "playspeed:"},
    {"[SPEED]\r\nPlaySpeed:=7\r\n", " SPEED ", " PlaySpeed: "},
    {"[SPEED]\nPlaySpeed=7\n", "SPEED", "PlaySpeed:", true},
    {"  [ SPEED ]  \n \t PlaySpeed:   =   7 x  \t\n", "SPEED", "PlaySpeed:"},
    {"[S]\nK=\"quoted\"\n", "S", "K"},
    {"[S]\nK='single'\n", "S", "K"},
    {"[S]\nK=\"mixed'\n", "S", "K"},
    {"[S]\nK=\"\n", "S", "K"},
    {"[S]\nK=\"\"\n", "S", "K"},
    {"[S]\nK=\"a\"b\"\n", "S", "K"},
    {"[S]\nK=a=b\n", "S", "K"},
    {"[S]\nK=\n", "S", "K"},
    {"[S]\nK\n", "S", "K", true},
    {"[S]\nK\nK=5\n", "S", "K", true},
    {"[S]\n;K=3\nK=4\n", "S", "K"},
    {"[S]\nK=1\nk=2\n", "S", "K"},
    {"[S]\nA=1\n[S]\nK=2\n", "S", "K", true},
    {"[S]\nK=1\n[s]\nK=2\n", "S", "K"},
    {"K=0\n[S]\nK=2\n", "S", "K"},
    {"K=0\n[S]\nK=2\n", "", "K"},
    {"[S] ;note\nK=5\n", "S", "K"},
    {"[S]x]\nK=5\n", "S]x", "K"},
    {"[S\nK=5\n", "S", "K", true},
    {"[S\nK=5\n", "", "K"},
    {"[NOPE]\nK=5\n", "S", "K", true},
    {"[S]\rK=5\r", "S", "K"},
    {"[S]\r\n\r\n\n\rK=5", "S", "K"},
    {"[A]\rX=1\n[S]\r\nK=5", "S", "K"},
    {"[S]\nK\0x=5\n"sv, "S", "K"},
    {"[S]\nK=5\0" "6\n"sv, "S", "K"},
    {"[S]\nA\0K=5\n"sv, "S", "K", true},
    {"[S\0X]\nK=5\n"sv, "S", "K"},
    {"[S]\nK=\x1a" "5\x1a\x0b\x0c\n", "S", "K"},
    {"\xef\xbb\xbf[S]\nK=5\n", "S", "K"},
    {"[S]\nK=5\n", "S", "Missing", true},
};

TEST(IniPlatformMatch, StringsReadAsTheProfileFunctionsReadThem) {
  ScratchDir dir;
  int n = 0;
  for (const ReadCase& c : kReadCases) {
    // A fresh name per case: the platform caches a file by name and modification time.
    IniFile ini(dir.Path(NumberedName("r", n++)));
    ScratchDir::Put(ini.Path(), c.file);
    const std::string platform = PlatformString(ini.Path(), c.section, c.key);
    EXPECT_EQ(ini.GetString(c.section, c.key, "DEF"), platform) << "case " << n - 1 << " [" << c.section << "] " << c.key;
    // Both readers agreeing on the default proves nothing unless the key is truly absent.
    EXPECT_EQ(platform == "DEF", c.absent) << "case " << n - 1 << ": the platform read " << platform;
  }
  std::string long_value(40000, 'v');
  long_value[5] = 'a';
  IniFile ini(dir.Path("long.ini"));
  ScratchDir::Put(ini.Path(), "[S]\nK=" + long_value + "\n");
  EXPECT_EQ(ini.GetString("S", "K", ""), PlatformString(ini.Path(), "S", "K"));
}

TEST(IniPlatformMatch, Utf16StringsReadAsTheProfileFunctionsReadThem) {
  struct Case {
    std::string file;
    std::string_view section, key;
  };
  const Case cases[] = {
      {Utf16LeFile(u"[SPEED]\r\nPlaySpeed:=7\r\n"), "speed", "playspeed:"},
      {Utf16LeFile(u"  [ SPEED ]  \n \t PlaySpeed:   =   7 x  \t\x1a\n"), " SPEED ", "PlaySpeed:"},
      {Utf16LeFile(u"[S]\rK=\"q\"\r"), "S", "K"},
      {Utf16LeFile(u"[S]\r\n\r\n\n\rK='5'"), "S", "K"},
      {Utf16LeFile(u"[S]\n;K=3\nK=4\n"), "S", "K"},
      {Utf16LeFile(u"[S]\nK\nK=5\n"), "S", "K"},
      {Utf16LeFile(u"[S]\nA=1\n[S]\nK=2\n"), "S", "K"},
      {Utf16LeFile(u"K=0\n[S]\nK=2\n"), "", "K"},
      {Utf16LeFile(u"[S]\nK=5\0" u"6\n"sv), "S", "K"},
      {Utf16LeFile(u"[S]\nK\0x=5\n"sv), "S", "K"},
      {Utf16LeFile(u"[S]\nK=\u00e9\u00ff\u00a0\u20ac\u201a\u0178\u0081\u009d\n"), "S", "K"},
      {Utf16LeFile(u"[S]\nK=\u0080\u4e2d\u0391|\xD800|\xDC00|\ufeff\n"), "S", "K"},
      {Utf16LeFile(u"[S]\nK=a\xD800"), "S", "K"},
      {Utf16LeFile(u"[S]\n\u20ac=5\n"), "S", "\x80"},
      {Utf16LeFile(u"[S]\n\u0100=5\n"), "S", "?"},
      {Utf16LeFile(u"[\u00c9]\nK=5\n"), "\xc9", "K"},
      {Utf16LeFile(u"\ufeff[S]\nK=5\n"), "S", "K"},
      {Utf16LeFile(u"[S]\nK=5\n"), "S", "Missing"},
      {Utf16LeFile(u""), "S", "K"},
      {Utf16LeFile(u"[S]\nK=" + std::u16string(40000, u'v') + u"\n"), "S", "K"},
  };
  ScratchDir dir;
  int n = 0;
  for (const Case& c : cases) {
    IniFile ini(dir.Path(NumberedName("u", n++)));
    ScratchDir::Put(ini.Path(), c.file);
    EXPECT_EQ(ini.GetString(c.section, c.key, "DEF"), PlatformString(ini.Path(), c.section, c.key))
        << "case " << n - 1 << " [" << c.section << "] " << c.key;
  }
  for (std::string_view v : {"5", "-12x", "", "\"42\"", "99999999999"}) {
    IniFile ini(dir.Path(NumberedName("ui", n++)));
    ScratchDir::Put(ini.Path(), Utf16LeFile(u"[S]\r\nK=" + testing::Utf16FromAscii(v) + u"\r\n"));
    EXPECT_EQ(ini.GetInt("S", "K", 77), PlatformInt(ini.Path(), "S", "K")) << "value [" << v << "]";
  }
}

TEST(IniPlatformMatch, IntegersReadAsTheProfileFunctionsReadThem) {
  const std::string_view values[] = {"5",    "-5",   "12abc",  "abc",  "",          " ",           "\"\"",
                                     "-",    "--5",  "- 5",    "\"42\"", "\"42",    "4 2",         "3.7",
                                     "007",  "1e3",  "2147483647", "-2147483648", "2147483648", "4294967295",
                                     "99999999999", "-2147483649"};
  ScratchDir dir;
  int n = 0;
  for (std::string_view v : values) {
    IniFile ini(dir.Path(NumberedName("i", n++)));
    ScratchDir::Put(ini.Path(), "[S]\r\nK=" + std::string(v) + "\r\n");
    EXPECT_EQ(ini.GetInt("S", "K", 77), PlatformInt(ini.Path(), "S", "K")) << "value [" << v << "]";
  }
}

TEST(IniPlatformMatch, WritesReadTheSameThroughThePlatform) {
  struct Write {
    std::string_view section, key, value;
  };
  const std::string files[] = {
      "",
      "; top\n[SPEED]\nPlaySpeed:=1\nOther = x \n\n[GENERAL]\nAlwaysHint:=0\n",
      "[S]\r\nA=1\r\n[T]\r\nB=1",
      "[S]\rA=1\r",
      "[SPEED]\nPlaySpeed:=1\nPlaySpeed:=2\n[SPEED]\nPlaySpeed:=3\n",
      "[SPEED]\nPlaySpeed:  \n",
      "\xef\xbb\xbf[S]\nK=a\n",
      "[S\nK=a\n",
      Utf16LeFile(u""),
      Utf16LeFile(u"; top \u4e2d\n[SPEED]\nPlaySpeed:=1\nOther = \u00e9 \n\n[GENERAL]\nAlwaysHint:=0\n"),
      Utf16LeFile(u"[S]\r\nA=1\r\n[T]\r\nB=\xD800"),
      Utf16LeFile(u"[SPEED]\rPlaySpeed:  \r[S]\rK=a"),
  };
  const Write writes[] = {{"SPEED", "PlaySpeed:", "9"}, {"speed", "New:", "n"}, {"T", "C", "2"},
                          {"S", "K", "b"},              {"NEW", "K", "new"},   {"GENERAL", "AlwaysHint:", "q"}};
  const Write reads[] = {{"SPEED", "PlaySpeed:", ""}, {"SPEED", "New:", ""}, {"SPEED", "Other", ""},
                         {"GENERAL", "AlwaysHint:", ""}, {"S", "A", ""},   {"S", "K", ""},
                         {"T", "B", ""},               {"T", "C", ""},      {"NEW", "K", ""}, {"", "K", ""}};
  ScratchDir dir;
  int n = 0;
  for (const std::string& file : files) {
    std::string ours = dir.Path("ours" + std::to_string(n) + ".ini");
    std::string theirs = dir.Path("theirs" + std::to_string(n) + ".ini");
    ++n;
    if (!file.empty()) {
      ScratchDir::Put(ours, file);
      ScratchDir::Put(theirs, file);
    }
    IniFile ini(ours);
    for (const Write& w : writes) {
      EXPECT_TRUE(ini.WriteString(w.section, w.key, w.value));
      EXPECT_TRUE(WritePrivateProfileStringA(std::string(w.section).c_str(), std::string(w.key).c_str(),
                                             std::string(w.value).c_str(), theirs.c_str()));
    }
    for (const Write& r : reads) {
      EXPECT_EQ(PlatformString(ours, r.section, r.key), PlatformString(theirs, r.section, r.key))
          << "file " << n - 1 << " [" << r.section << "] " << r.key;
      EXPECT_EQ(ini.GetString(r.section, r.key, "DEF"), PlatformString(theirs, r.section, r.key))
          << "file " << n - 1 << " [" << r.section << "] " << r.key;
    }
  }
  // Where the platform's writer would lose a value's end spaces or its quotes, ours keeps them for both readers.
  IniFile ini(dir.Path("kept.ini"));
  for (std::string_view value : {"  lead  ", "\"q\"", "'s'", " "}) {
    EXPECT_TRUE(ini.WriteString("S", "K", value));
    EXPECT_EQ(PlatformString(ini.Path(), "S", "K"), value);
    EXPECT_EQ(ini.GetString("S", "K", "DEF"), value);
  }
}

// On files in the form the platform writes itself, its rewrite and our one-line edit give the same bytes. Wine
// rewrites the whole file in that form; Windows may keep other lines as they were, which agrees with us only more.
TEST(IniPlatformMatch, Utf16WritesGiveTheProfileFunctionsBytes) {
  struct Write {
    std::string_view section, key, value;
  };
  const std::string files[] = {
      Utf16LeFile(u""),
      Utf16LeFile(u"[SPEED]\r\nPlaySpeed:=1\r\n[GENERAL]\r\nAlwaysHint:=0\r\n"),
      Utf16LeFile(u"[S]\r\nK=\u4e2d\u00e9\U0001F600\r\n[T]\r\nJ=\xD800x\xDC00\r\n"),
  };
  const Write writes[] = {{"SPEED", "PlaySpeed:", "9"},         {"GENERAL", "New:", "\x80\xe9\x81\x9f"},
                          {"NEW", "K", "v"},                    {"speed", "playspeed:", "3"},
                          {"T", "J", "j"},                      {"GENERAL", "AlwaysHint:", "C:\\S\xfc" "d\\a.wav"}};
  ScratchDir dir;
  int n = 0;
  for (const std::string& file : files) {
    const std::string ours = dir.Path(NumberedName("uw-ours", n));
    const std::string theirs = dir.Path(NumberedName("uw-theirs", n));
    ++n;
    ScratchDir::Put(ours, file);
    ScratchDir::Put(theirs, file);
    IniFile ini(ours);
    for (const Write& w : writes) {
      EXPECT_TRUE(ini.WriteString(w.section, w.key, w.value));
      ASSERT_TRUE(WritePrivateProfileStringA(std::string(w.section).c_str(), std::string(w.key).c_str(),
                                             std::string(w.value).c_str(), theirs.c_str()));
      EXPECT_EQ(ScratchDir::Get(ours), ScratchDir::Get(theirs)) << "file " << n - 1 << " [" << w.section << "] " << w.key;
      EXPECT_EQ(ini.GetString(w.section, w.key, "DEF"), PlatformString(theirs, w.section, w.key));
    }
  }
}

}  // namespace
}  // namespace corvo
