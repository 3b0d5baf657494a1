#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/ini_file.h"
#include "support/scratch_dir.h"

namespace corvo {
namespace {

using namespace std::literals;
using testing::ScratchDir;

// Every byte value but the line ends, in a fixed pseudo-random order.
std::string BinaryJunk(size_t size) {
  std::string junk;
  uint32_t x = 12345;
  while (junk.size() < size) {
    x = x * 1103515245u + 12345u;
    char c = char(x >> 16);
    if (c != '\r' && c != '\n') junk += c;
  }
  return junk;
}

struct Fixture {
  const char* name;
  std::string bytes;
  std::string_view line_end;  // what new lines must use
  // Other keys with what they read, before and after the writes. Every fixture
  // holds "PlaySpeed:=3" first where it counts, and no [AUTO-PLAY] section.
  struct Key {
    std::string_view section, key;
    std::string value;
  };
  std::vector<Key> others;
};

std::vector<Fixture> Fixtures() {
  std::string long_line(10 * 1024 * 1024, 'x');
  return {
      {"binary junk", "junk " + BinaryJunk(4096) + "\n[SPEED]\nPlaySpeed:=3\n" + BinaryJunk(4096) +
                          "\n[GENERAL]\nAlwaysHint:=0\nAlwaysOnTop:=1\n",
       "\n", {{"GENERAL", "AlwaysHint:", "0"}, {"GENERAL", "AlwaysOnTop:", "1"}}},
      {"10 MB line", "[SPEED]\r\nLong=" + long_line + "\r\nPlaySpeed:=3\r\n[GENERAL]\r\nAlwaysHint:=0\r\n", "\r\n",
       {{"GENERAL", "AlwaysHint:", "0"}, {"SPEED", "Long", long_line.substr(0, IniFile::kMaxStringChars)}}},
      {"no final newline", "[SPEED]\nPlaySpeed:=3\n[GENERAL]\nAlwaysHint:=0", "\n", {{"GENERAL", "AlwaysHint:", "0"}}},
      {"duplicates", "[SPEED]\nPlaySpeed:=3\nPlaySpeed:=5\n[GENERAL]\nAlwaysHint:=0\nalwayshint:=1\n"
                     "[SPEED]\nPlaySpeed:=6\n[general]\nAlwaysOnTop:=0\n",
       "\n", {{"GENERAL", "AlwaysHint:", "0"}, {"GENERAL", "AlwaysOnTop:", "DEF"}}},
      {"mixed line ends", "[SPEED]\r\nPlaySpeed:=3\n\r[GENERAL]\rAlwaysHint:=0\r\nAlwaysOnTop:=1\n", "\r\n",
       {{"GENERAL", "AlwaysHint:", "0"}, {"GENERAL", "AlwaysOnTop:", "1"}}},
      {"NUL bytes", "[SPEED]\nPlaySpeed:=3\nJunk=a\0b\n\0\0\0\n[GEN\0ERAL]\n[GENERAL]\nAlwaysHint:=0\n"s, "\n",
       {{"GENERAL", "AlwaysHint:", "0"}, {"SPEED", "Junk", "a"}, {"GEN", "AlwaysHint:", "DEF"}}},
  };
}

TEST(IniDamagedFile, ReadsAndWritesKeepEverythingElse) {
  ScratchDir dir;
  IniFile ini(dir.Path("damaged.ini"));
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    ScratchDir::Put(ini.Path(), f.bytes);
    auto expect_other_keys = [&] {
      for (const auto& k : f.others) EXPECT_EQ(ini.GetString(k.section, k.key, "DEF"), k.value) << k.key;
    };
    EXPECT_EQ(ini.GetInt("SPEED", "PlaySpeed:", 77), 3);
    expect_other_keys();

    // Replacing a value changes those bytes and nothing else.
    ASSERT_TRUE(ini.WriteString("SPEED", "PlaySpeed:", "8"));
    std::string expected = f.bytes;
    expected.replace(expected.find("PlaySpeed:=3"), 12, "PlaySpeed:=8");
    ASSERT_EQ(ScratchDir::Get(ini.Path()), expected);

    // A new section goes at the end, after a line end the old last line may have lacked.
    ASSERT_TRUE(ini.WriteString("AUTO-PLAY", "PlayTime:", "2"));
    if (expected.back() != '\n' && expected.back() != '\r') expected += f.line_end;
    expected += "[AUTO-PLAY]" + std::string(f.line_end) + "PlayTime:=2" + std::string(f.line_end);
    ASSERT_EQ(ScratchDir::Get(ini.Path()), expected);

    EXPECT_EQ(ini.GetInt("SPEED", "PlaySpeed:", 77), 8);
    EXPECT_EQ(ini.GetInt("AUTO-PLAY", "PlayTime:", 77), 2);
    expect_other_keys();
  }
}

}  // namespace
}  // namespace corvo
