// The program's own glyph reader reads the numbers the game draws.
#include <gtest/gtest.h>

#include <string>

#include "gamesim/page_layout.h"
#include "gamesim/page_view.h"
#include "gamesim_test_support.h"
#include "support/fake_desktop.h"
#include "vision/capture.h"
#include "vision/text_recog.h"

namespace corvo::gamesim {
namespace {

constexpr WindowId kGameWindow = 7;

// Puts a painted page behind the capture layer and reads numbers from it through TextRecog, so no
// real window is needed. One reader serves one page.
class PageReader {
 public:
  explicit PageReader(const Image& page) : capture_(desktop_), reader_(capture_) { capture_.SetWindowImage(page); }

  // As the card and reel reads: near-white first, then the highlight blue.
  int32_t Large(const Rect& r) {
    reader_.Setup(kGameWindow, kCardAnchor.x, kCardAnchor.y, 2004);
    // Zero stands for nothing read and starts the second attempt in blue. That works because card
    // numbers begin at 1. A marked cell fails both attempts and comes back as 0.
    int32_t n = TextRecog::TextToNumber(
        reader_.ReadText(r.left, r.top, r.right, r.bottom, Rgb(254, 254, 254), Rgb(0, 0, 0), false, 5, 1, true));
    if (n == 0)
      n = TextRecog::TextToNumber(
          reader_.ReadText(r.left, r.top, r.right, r.bottom, Rgb(51, 102, 255), Rgb(0, 0, 0), false, 5, 1, true));
    return n;
  }
  // One attempt is enough here, as both end-of-game numbers are drawn in white only.
  int32_t Small(const Rect& r) {
    reader_.Setup(kGameWindow, kGameOverAnchor.x, kGameOverAnchor.y, 2001);
    return TextRecog::TextToNumber(
        reader_.ReadText(r.left, r.top, r.right, r.bottom, Rgb(255, 255, 255), Rgb(0, 0, 0), false, 25, 1, true));
  }

 private:
  // The order of these members matters: capture_ is built on desktop_ and reader_ on capture_, and
  // C++ builds members in the order they are declared.
  corvo::testing::FakeDesktop desktop_;
  ScreenCapture capture_;
  TextRecog reader_;
};

TEST(SpinmarkReading, CardAndReelsReadBack) {
  PageView v;
  v.screen = SimScreen::kCard;
  v.card = testing::SampleCard();
  PageReader reader(PaintPage(v));
  for (int32_t i = 0; i < kCardCells; ++i)
    EXPECT_EQ(reader.Large(CellReadRect(i)), v.card.marked[size_t(i)] ? 0 : v.card.numbers[size_t(i)]) << "cell " << i;
  for (int32_t k = 0; k < kReels; ++k) {
    const ReelSymbol& s = v.card.reels[size_t(k)];
    // Wild, red and default symbols hold neither digit colour, so both attempts in Large find
    // nothing and 0 is expected.
    EXPECT_EQ(reader.Large(ReelReadRect(k)), s.kind == ReelSymbol::Kind::kNumber ? s.number : 0) << "reel " << k;
  }
}

TEST(SpinmarkReading, EveryNumberReadsBack) {
  for (int32_t first = 1; first <= kColumnSpan; first += kCardSide) {
    PageView v;
    v.screen = SimScreen::kCard;
    for (int32_t i = 0; i < kCardCells; ++i) {
      v.card.numbers[size_t(i)] = (i % 5) * kColumnSpan + first + i / 5;
      // About a third of the cells are lit, so both attempts in Large are used on one page. With
      // first at 1 these are cells 2, 5, 8 and so on.
      v.card.highlighted[size_t(i)] = (i + first) % 3 == 0;
    }
    PageReader reader(PaintPage(v));
    for (int32_t i = 0; i < kCardCells; ++i)
      EXPECT_EQ(reader.Large(CellReadRect(i)), v.card.numbers[size_t(i)])
          << "highlighted " << v.card.highlighted[size_t(i)];
  }
}

TEST(SpinmarkReading, EndOfGameNumbersReadBack) {
  // Tokens come first and score second. The lengths run from one digit to five, including repeated
  // digits and zeros within a number.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {7, 350}, {469, 23450}, {1234, 99999}, {9999, 10890}};
  for (const auto& [tokens, score] : cases) {
    PageView v;
    v.screen = SimScreen::kGameOver;
    v.tokens = tokens;
    v.final_score = score;
    PageReader reader(PaintPage(v));
    EXPECT_EQ(reader.Small(TokensWonRect(kGameOverAnchor)), tokens);
    EXPECT_EQ(reader.Small(FinalScoreRect(kGameOverAnchor)), score);
  }
}

}  // namespace
}  // namespace corvo::gamesim
