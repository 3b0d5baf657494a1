// The status texts' answer: what goes into the block, which blocks the asker
// takes, and which askers are answered at all.
#include "ui/status_answer.h"

#include <gtest/gtest.h>

#include <array>

namespace corvo {
namespace {

using namespace std::string_literals;

TEST(StatusAnswer, FiveTextsRoundTripAndLongOnesAreCut) {
  const std::array<std::string, 5> texts{"Monitoring game...", "", "Games: 3", std::string(300, 'x'), "Tokens: 12"};
  const std::string block = PackStatusTexts(texts);
  // Each text takes its length plus one closing NUL, an empty one just the NUL. The 300 characters
  // are cut to 255, which makes 296 bytes in all.
  EXPECT_EQ(block.size(), 18 + 1 + 1 + 8 + 1 + 255 + 1 + 10 + 1u);
  const auto back = UnpackStatusTexts(block, 5);
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)[0], "Monitoring game...");
  EXPECT_EQ((*back)[1], "");
  EXPECT_EQ((*back)[2], "Games: 3");
  EXPECT_EQ((*back)[3], std::string(255, 'x'));
  EXPECT_EQ((*back)[4], "Tokens: 12");
  // A NUL inside a text ends it there rather than shifting the slots after it.
  const std::array<std::string, 2> nul{"a\0b"s, "c"};
  EXPECT_EQ(UnpackStatusTexts(PackStatusTexts(nul), 2), (std::vector<std::string>{"a", "c"}));
}

TEST(StatusAnswer, OnlyAWholeBlockOfTheRightCountIsTaken) {
  // The block carries no count of its own, so the reader must find exactly as many closed texts as
  // it asked for. A text of 256 characters is refused, not cut: packing stops at 255, so a longer
  // one cannot come from there.
  struct Case {
    std::string block;
    const char* what;
  } refused[] = {
      {""s, "empty"},
      {"a\0b\0c\0d\0"s, "one text short"},
      {"a\0b\0c\0d\0e\0f\0"s, "one text too many"},
      {"a\0b\0c\0d\0e"s, "the last text not closed"},
      {"a\0b\0c\0d\0"s + std::string(256, 'x') + "\0"s, "a text over the limit"},
  };
  for (const Case& c : refused) EXPECT_EQ(UnpackStatusTexts(c.block, 5), std::nullopt) << c.what;
  // Five NULs are five closed, empty texts and are accepted, unlike the block of no bytes above.
  EXPECT_EQ(UnpackStatusTexts("\0\0\0\0\0"s, 5), std::vector<std::string>(5)) << "five empty texts";
}

// Every condition has to hold: a real window, a known owner other than this process, and two known
// sessions that are equal. Each refused row breaks just one of them, so a dropped check shows up
// by name.
TEST(StatusAnswer, OnlyAWindowOfAnotherProcessInTheSameSessionIsAnswered) {
  constexpr uint32_t kOwn = 100, kSession = 1;
  struct Case {
    // The asker's fields are, in order, whether it is a window, its process id, with 0 for
    // unknown, and its session, if that could be read.
    StatusAsker asker;
    std::optional<uint32_t> own_session;
    bool answer;
    const char* what;
  } cases[] = {
      {{true, 200, kSession}, kSession, true, "another process, same session"},
      {{false, 200, kSession}, kSession, false, "not a window"},
      {{true, kOwn, kSession}, kSession, false, "the program itself"},
      {{true, 0, kSession}, kSession, false, "owner unknown"},
      {{true, 200, 2}, kSession, false, "another session"},
      {{true, 200, std::nullopt}, kSession, false, "asker's session unread"},
      {{true, 200, kSession}, std::nullopt, false, "own session unread"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShouldAnswerStatusAsker(c.asker, kOwn, c.own_session), c.answer) << c.what;
}

}  // namespace
}  // namespace corvo
