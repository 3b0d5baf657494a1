// The game moving on its page: frames of a spin, of a cell lighting up and of a
// screen change, presses that come late or while the page moves, and the still
// picture at the end, the same as a game that never moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gamesim/animation_options.h"
#include "gamesim/page_layout.h"
#include "gamesim/spinmark_page.h"

namespace corvo::gamesim {
namespace {

Point Centre(const Rect& r) { return {int32_t(r.left + r.Width() / 2), int32_t(r.top + r.Height() / 2)}; }
Point SpinPoint() { return Centre(SpinButtonRect()); }
Point PlayPoint() { return {kStartButtonAnchor.x + 38, kStartButtonAnchor.y}; }

bool SameIn(const Image& a, const Image& b, const Rect& r) {
  for (int32_t y = r.top; y <= r.bottom; ++y)
    for (int32_t x = r.left; x <= r.right; ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

// A page on a clock the test moves, and the same game kept still beside it.
struct MovingPage {
  explicit MovingPage(PageAnimation animation, uint64_t seed = 7) : page(seed), still(seed) {
    page.SetClock([this] { return now; });
    page.SetAnimation(animation);
  }
  // A click on both; the still one takes it at once.
  void Click(Point p) {
    page.Click(p);
    still.Click(p);
  }
  // Until the moving page stands still (at most a minute).
  void Settle() {
    for (int i = 0; i < 60'000 && page.Changing(); ++i) ++now;
  }
  // The next spin of both shows these reels.
  void Script(const ReelRow& reels) {
    page.Game().ScriptSpin(reels);
    still.Game().ScriptSpin(reels);
  }
  // Reels that light the cells of the top row whose `columns` are set, red symbols elsewhere.
  ReelRow TopRow(std::array<bool, kReels> columns) const {
    ReelRow row;
    for (int32_t c = 0; c < kReels; ++c)
      row[size_t(c)] = columns[size_t(c)] ? ReelSymbol::Number(still.Game().Numbers()[size_t(c)]) : ReelSymbol::Red();
    return row;
  }
  uint64_t now = 1000;
  SpinmarkPage page;
  SpinmarkPage still;
};

TEST(PageMotion, TheReelsRunThenStopLeftToRightAndTheLastFrameIsTheStillPage) {
  MovingPage m({1200, 0, 0, 0});
  m.Click(PlayPoint());
  EXPECT_TRUE(m.page.Picture() == m.still.Picture()) << "a change that moves nothing shows at once";
  const Image before = m.page.Picture();
  m.Script(m.TopRow({true, true, true, true, true}));
  const uint64_t spun = m.now;
  m.Click(SpinPoint());
  ASSERT_TRUE(m.page.Busy());
  const Image final_page = m.still.Picture();
  // Reel c stops at 600 + 150 c ms; until then it shows neither the old symbol nor the new one.
  for (uint64_t at : {0u, 100u, 650u, 800u, 1100u, 1199u}) {
    m.now = spun + at;
    const Image frame = m.page.Picture();
    EXPECT_FALSE(frame == final_page) << at;
    for (int32_t c = 0; c < kReels; ++c) {
      const bool stopped = at >= 600 + 150 * uint64_t(c);
      EXPECT_EQ(SameIn(frame, final_page, ReelWindowRect(c)), stopped) << at << " ms, reel " << c;
      // Its cell lights up as its reel stops.
      EXPECT_EQ(SameIn(frame, final_page, CellRect(c)), stopped) << at << " ms, cell " << c;
      if (!stopped) {
        EXPECT_FALSE(SameIn(frame, before, ReelWindowRect(c))) << at << " ms, reel " << c;
      }
    }
    EXPECT_TRUE(SameIn(frame, before, CellRect(5))) << at;
  }
  // Two frames a few frames apart differ where a reel runs.
  m.now = spun + 300;
  const Image a = m.page.Picture();
  m.now = spun + 350;
  EXPECT_FALSE(SameIn(a, m.page.Picture(), ReelWindowRect(4)));
  m.now = spun + 1200;
  EXPECT_FALSE(m.page.Busy());
  EXPECT_TRUE(m.page.Picture() == final_page) << "the final frame is the still game's screen, byte for byte";
}

TEST(PageMotion, ALitCellFadesInWithItsNumberPlainUntilTheFaceIsInPlace) {
  MovingPage m({0, 200, 0, 0});
  m.Click(PlayPoint());
  m.Script(m.TopRow({false, false, false, false, true}));
  const int32_t lit = 4;
  const uint64_t spun = m.now;
  m.Click(SpinPoint());
  ASSERT_TRUE(m.still.Game().Highlighted(lit));
  const Image final_page = m.still.Picture();
  const Image unlit = m.page.Picture();  // the frame at the spin itself
  EXPECT_FALSE(SameIn(unlit, final_page, CellRect(lit)));
  m.now = spun + 100;
  const Image half = m.page.Picture();
  EXPECT_TRUE(m.page.Busy());
  EXPECT_FALSE(SameIn(half, unlit, CellRect(lit)));
  EXPECT_FALSE(SameIn(half, final_page, CellRect(lit)));
  // Halfway, no pixel of the cell has the highlight's blue yet, and its number is still in plain ink.
  int32_t blue = 0, plain = 0;
  const Rect read = CellReadRect(lit);
  for (int32_t y = read.top; y <= read.bottom; ++y)
    for (int32_t x = read.left; x <= read.right; ++x) {
      blue += half.GetPixel(x, y) == Rgb(51, 102, 255);
      plain += half.GetPixel(x, y) == Rgb(254, 254, 254);
    }
  EXPECT_EQ(blue, 0);
  EXPECT_GT(plain, 20);
  m.now = spun + 200;
  EXPECT_TRUE(m.page.Picture() == final_page);
}

TEST(PageMotion, AScreenCrossFadesIntoTheNext) {
  MovingPage m({0, 0, 300, 0});
  const Image start = m.page.Picture();
  m.Click(PlayPoint());
  const Image card = m.still.Picture();
  m.now += 150;
  const Image half = m.page.Picture();
  EXPECT_FALSE(half == start);
  EXPECT_FALSE(half == card);
  // Halfway, each pixel lies between the two screens.
  for (const Point p : {Point{100, 100}, kCardAnchor, PlayPoint()}) {
    const Colour a = start.GetPixel(p.x, p.y), b = card.GetPixel(p.x, p.y), h = half.GetPixel(p.x, p.y);
    EXPECT_GE(RedOf(h), std::min(RedOf(a), RedOf(b)));
    EXPECT_LE(RedOf(h), std::max(RedOf(a), RedOf(b)));
  }
  m.now += 150;
  EXPECT_TRUE(m.page.Picture() == card);
}

TEST(PageMotion, PressesComeLateAndThoseWhileThePageMovesAreIgnoredAndCounted) {
  MovingPage m(PageAnimation::Preset());
  m.page.Click(PlayPoint());
  m.now += 149;
  EXPECT_EQ(m.page.Game().Screen(), SimScreen::kStart) << "a press takes 150 ms to reach the game";
  m.now += 1;
  m.page.Update();
  EXPECT_EQ(m.page.Game().Screen(), SimScreen::kCard);
  EXPECT_TRUE(m.page.Busy()) << "the card fades in";
  m.Settle();
  // A spin, then presses on the spin button and on a cell while the reels run.
  m.page.Click(SpinPoint());
  m.now += 150 + 1;
  ASSERT_TRUE(m.page.Busy());
  const int32_t spins = m.page.Game().Current()->spins;
  m.page.Click(SpinPoint());
  m.page.Click(Centre(CellRect(3)));
  m.page.Click({2, 2});  // nothing there: not a press the game would take anyway
  m.now += 151;
  m.page.Update();
  const SessionRecord& r = m.page.Game().Session();
  EXPECT_EQ(r.ignored_clicks, 2);
  EXPECT_EQ(r.games.back().mistakes, 0) << "an ignored press is no mistake";
  EXPECT_EQ(m.page.Game().Current()->spins, spins);
  EXPECT_EQ(r.clicks, 5);
  // Once still, the page takes presses again.
  m.Settle();
  EXPECT_FALSE(m.page.Busy());
  m.page.Click(Centre(CellRect(3)));
  m.now += 150;
  m.page.Update();
  EXPECT_EQ(m.page.Game().Session().ignored_clicks, 2);
  EXPECT_EQ(m.page.Game().Session().clicks, 6);
}

TEST(PageMotion, WithoutAClockOrAnAnimationNothingMoves) {
  for (bool clock : {false, true}) {
    SpinmarkPage page(3), still(3);
    uint64_t now = 0;
    if (clock) page.SetClock([&] { return now; });
    else page.SetAnimation(PageAnimation::Preset());
    for (SpinmarkPage* p : {&page, &still}) {
      p->Click(PlayPoint());
      p->Click(SpinPoint());
    }
    EXPECT_FALSE(page.Changing());
    EXPECT_TRUE(page.Picture() == still.Picture());
  }
}

// The largest difference of any channel between two pictures of one size.
int32_t LargestDifference(const Image& a, const Image& b) {
  int32_t largest = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x) {
      const Colour p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      for (const auto channel : {RedOf, GreenOf, BlueOf})
        largest = std::max(largest, std::abs(int32_t(channel(p)) - int32_t(channel(q))));
    }
  return largest;
}

TEST(PageMotion, AnEasedFadeStartsALevelOrTwoFromTheOldScreen) {
  PageAnimation eased{0, 0, 400, 0};
  eased.screen_fade_eases_in = true;
  MovingPage m(eased);
  const Image start = m.page.Picture();
  m.Click(PlayPoint());
  const Image card = m.still.Picture();
  // The first frames already differ from the old screen, but by so little that its readers still see it.
  for (uint64_t at : {0u, 16u}) {
    const int32_t off = LargestDifference(m.page.Picture(), start);
    EXPECT_GE(off, 1) << at << " ms";
    EXPECT_LE(off, 2) << at << " ms";
    m.now += 16;
  }
  m.now += 200 - 32;
  EXPECT_GT(LargestDifference(m.page.Picture(), start), 30);
  EXPECT_FALSE(m.page.Picture() == card);
  m.now += 200;
  EXPECT_TRUE(m.page.Picture() == card);
}

TEST(PageMotion, ARepeatingStripRunsThroughTheNumberItStopsOn) {
  PageAnimation repeating{1200, 0, 0, 0};
  repeating.strip_repeats = true;
  MovingPage m(repeating);
  m.Click(PlayPoint());
  m.Script(m.TopRow({true, true, true, true, true}));
  const uint64_t spun = m.now;
  m.Click(SpinPoint());
  const Image final_page = m.still.Picture();
  // Every 80 ms a frame meets a symbol in its place: the running reel then looks stopped, and between those
  // frames its strip is on its way.
  for (uint64_t at : {80u, 160u, 400u}) {
    m.now = spun + at;
    EXPECT_TRUE(SameIn(m.page.Picture(), final_page, ReelWindowRect(0))) << at << " ms";
    m.now = spun + at + 16;
    EXPECT_FALSE(SameIn(m.page.Picture(), final_page, ReelWindowRect(0))) << at + 16 << " ms";
  }
  EXPECT_TRUE(m.page.Busy());
  m.Settle();
  EXPECT_TRUE(m.page.Picture() == final_page);
}

TEST(AnimationOptions, ReadEachPartAndThePresetAndRefuseBadValues) {
  PageAnimation a;
  EXPECT_EQ(AnimationOptionKind("--animate"), AnimationWord::kFlag);
  EXPECT_EQ(AnimationOptionKind("--spin-ms"), AnimationWord::kTakesValue);
  EXPECT_EQ(AnimationOptionKind("--seed"), AnimationWord::kNotOurs);
  ASSERT_TRUE(ApplyAnimationOption("--animate", "", a));
  EXPECT_EQ(a, (PageAnimation{1200, 200, 300, 150}));
  ASSERT_TRUE(ApplyAnimationOption("--click-latency-ms", "400", a));
  ASSERT_TRUE(ApplyAnimationOption("--spin-ms", "0", a));
  EXPECT_EQ(a, (PageAnimation{0, 200, 300, 400}));
  for (const char* bad : {"", "-1", "10001", "1.5", "12x", "99999999999"})
    EXPECT_FALSE(ApplyAnimationOption("--screen-fade-ms", bad, a)) << bad;
  EXPECT_FALSE(ApplyAnimationOption("--speed", "1", a));
  EXPECT_EQ(a, (PageAnimation{0, 200, 300, 400}));
  for (const char* flag : {"--dim-spin-button", "--fade-eases-in", "--repeat-strip"}) {
    EXPECT_EQ(AnimationOptionKind(flag), AnimationWord::kFlag) << flag;
    EXPECT_TRUE(ApplyAnimationOption(flag, "", a)) << flag;
  }
  EXPECT_TRUE(a.spin_button_dims && a.screen_fade_eases_in && a.strip_repeats);
}

}  // namespace
}  // namespace corvo::gamesim
