// When a screen counts as standing still: the same reads over a span of looks
// close enough together, and nothing in them that only a moving screen shows.
#include "game/screen_look.h"

#include <gtest/gtest.h>

#include "gamesim/page_layout.h"
#include "support/game_on_desktop.h"
#include "support/play_until.h"

namespace corvo {
namespace {

ScreenLook CardLook(uint32_t tick, int32_t first_value = 17, bool first_lit = true, Reels reels = {1, 16, 31, 46, 61}) {
  Card cells(kCardCells, mainType(false, 5, 0, 0));
  cells[0] = mainType(first_lit, first_value, 0, 0);
  return ScreenLook::Of(true, "...X....", cells, reels, tick);
}

TEST(StillWatch, AScreenStandsStillOnceItReadTheSameForTheSpan) {
  struct Look {
    uint32_t tick;
    int32_t value;  // of the first cell; 0 marks a look that differs
    bool still;     // expected after it
  };
  struct Case {
    const char* name;
    std::vector<Look> looks;
  };
  const Case cases[] = {
      {"three looks over 80 ms", {{1000, 17, false}, {1043, 17, false}, {1080, 17, true}}},
      {"a change starts the span again", {{0, 17, false}, {43, 18, false}, {80, 18, false}, {123, 18, true}}},
      {"a gap too wide to tell", {{0, 17, false}, {300, 17, false}, {340, 17, false}, {380, 17, true}}},
      {"the tick count wraps", {{0xFFFFFFF0u, 17, false}, {0x20, 17, false}, {0x40, 17, true}}},
  };
  for (const Case& c : cases) {
    StillWatch watch;
    for (const Look& l : c.looks) {
      watch.Add(CardLook(l.tick, l.value));
      EXPECT_EQ(watch.StandsStill(), l.still) << c.name << " at " << l.tick;
    }
  }
}

TEST(StillWatch, WhatOnlyAMovingScreenShowsIsNeverStill) {
  struct Case {
    const char* name;
    ScreenLook look;
    bool moving;
  };
  const Case cases[] = {
      {"a lit cell without a number", CardLook(0, 0, true), true},
      {"a reel read as nothing beside others", CardLook(0, 17, true, {1, 0, 31, 46, 61}), true},
      {"five blank reels before the first spin", CardLook(0, 17, false, {0, 0, 0, 0, 0}), false},
      {"a marked cell", CardLook(0, 0, false), false},
      {"a wild and a red symbol", CardLook(0, 17, true, {WildReel, RedSymbolReel, 31, 46, 61}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.look.InMotion(), c.moving) << c.name;
    StillWatch watch;
    for (uint32_t t : {0u, 50u, 100u}) {
      ScreenLook l = c.look;
      l.tick = t;
      watch.Add(l);
    }
    EXPECT_EQ(watch.StandsStill(), !c.moving) << c.name;
  }
  // Nor is a screen the pass did not find, or a game-over panel whose numbers still change.
  StillWatch lost;
  for (uint32_t t : {0u, 50u, 100u}) lost.Add(ScreenLook::Of(false, ".....X..", {}, {}, t));
  EXPECT_FALSE(lost.StandsStill());
  StillWatch over;
  for (uint32_t t : {0u, 50u, 100u}) {
    ScreenLook l = ScreenLook::Of(true, ".....X..", {}, {}, t);
    l.tokens = 20;
    l.final_score = t == 100 ? 1000 : 100;
    over.Add(l);
  }
  EXPECT_FALSE(over.StandsStill());
}

TEST(StillWatch, AWiderGapMayBeAllowedForLooksThatComeSlowly) {
  StillWatch watch;
  watch.Add(CardLook(0));
  watch.Add(CardLook(500));
  EXPECT_FALSE(watch.StandsStill());
  EXPECT_TRUE(watch.StandsStill(1000));
}

TEST(StillWatch, ARunningReelsPixelsAloneKeepTheScreenMoving) {
  // A strip running past under a reel that reads the same number at every look: only its pixels change.
  StillWatch watch;
  uint32_t tick = 0;
  for (uint32_t changes : {1, 2, 3, 4, 5}) {
    ScreenLook look = CardLook(tick);
    look.reel_changes = {1, 1, changes, 1, 1};
    watch.Add(look);
    EXPECT_FALSE(watch.StandsStill()) << changes << " changes at " << tick;
    tick += 40;
  }
  // Once its pixels hold, the screen stands still after the span.
  for (uint32_t more = 0; more < 2; ++more, tick += 40) {
    ScreenLook look = CardLook(tick);
    look.reel_changes = {1, 1, 5, 1, 1};
    watch.Add(look);
  }
  EXPECT_TRUE(watch.StandsStill());
}

TEST(StillWatch, LooksTheLargestGapApartStillMakeOneRun) {
  struct Case {
    uint32_t gap;
    uint32_t max_gap;  // 0: the default
    bool still;
  };
  const Case cases[] = {
      {kStillLookMaxGapMs, 0, true},
      {kStillLookMaxGapMs + 1, 0, false},
      {600, 600, true},
      {601, 600, false},
  };
  for (const Case& c : cases) {
    StillWatch watch;
    watch.Add(CardLook(1000));
    watch.Add(CardLook(1000 + c.gap));
    EXPECT_EQ(c.max_gap == 0 ? watch.StandsStill() : watch.StandsStill(c.max_gap), c.still)
        << c.gap << " ms apart, at most " << c.max_gap;
  }
}

TEST(StillRead, TheLookDueAtTheWaitLimitStillCounts) {
  // The looks come 0, 43, 80, ... 363 and 400 ms after the start, the last one on the limit. Reels that stop
  // 300 ms after it read the same from the look at 320 on, 80 ms by the look at 400; at 330, only 37 ms.
  constexpr uint32_t kSpinMs = 1200;
  struct Case {
    uint32_t reels_stop_ms;
    bool still;
  };
  for (const Case& c : {Case{300, true}, Case{330, false}}) {
    SCOPED_TRACE(c.reels_stop_ms);
    testing::GameOnDesktop g(96);
    g.game.SetAnimation({kSpinMs, 0, 0, 0});
    ASSERT_TRUE(testing::PlayUntil(g.game.MutableGame(), gamesim::SimScreen::kCard));
    ASSERT_TRUE(g.Settle(12));
    gamesim::ReelRow nothing_lit;
    nothing_lit.fill(gamesim::ReelSymbol::Red());
    g.game.MutableGame().ScriptSpin(nothing_lit);
    const Rect spin = gamesim::SpinButtonRect();
    g.game.GamePage().Click({(spin.left + spin.right) / 2, (spin.top + spin.bottom) / 2});
    ASSERT_TRUE(g.game.GamePage().Busy());
    g.desktop.Sleep(kSpinMs - c.reels_stop_ms);
    const uint32_t start = g.desktop.TickCount();
    std::string text;
    EXPECT_EQ(g.screen.ReadStillGameState(text), c.still);
    EXPECT_EQ(g.desktop.TickCount() - start, kStillWaitLimitMs);
  }
}

}  // namespace
}  // namespace corvo
