// A click on its way: the same target waits until its pixels have changed and
// come to rest, or the time is up; other targets do not wait.
#include "game/clicks_in_flight.h"

#include <gtest/gtest.h>

namespace corvo {
namespace {

ClickTarget Button(MoveCode m) { return {m, -1, {-1, -1}, -1, {{0, 0, 9, 9}}}; }
ClickTarget Cell(int32_t cell, int32_t wild_column = -1) {
  return {kMarkCellMove, cell, {100 + cell, 50}, wild_column, {{cell, 0, cell + 5, 5}}};
}

TEST(ClicksInFlight, TheSameTargetWaitsUntilItsPixelsChangedAndCameToRestOrTheTime) {
  const std::vector<uint8_t> before{1, 2, 3}, fading{1, 2, 4}, faded{1, 2, 9};
  // A read pass after the click: how long after it, and what the target's pixels were.
  struct Pass {
    uint32_t ms;
    std::vector<uint8_t> pixels;
  };
  struct Case {
    const char* name;
    ClickTarget clicked;
    ClickTarget next;
    std::vector<Pass> passes;
    uint32_t later_ms;
    std::vector<uint8_t> pixels_now;
    bool holds;
  };
  const uint32_t rest = ClicksInFlight::kRestMs;
  const Case cases[] = {
      {"spin again, unchanged", Button(kSpinButton), Button(kSpinButton), {{200, before}}, 400, before, true},
      {"spin again, its button redrawn and at rest", Button(kSpinButton), Button(kSpinButton), {{200, fading}},
       400, fading, false},
      {"spin again, its button changing as the step looks", Button(kSpinButton), Button(kSpinButton), {}, 400,
       fading, true},
      {"changed, at rest exactly its span", Button(kFreeSpinsButton), Button(kFreeSpinsButton), {{300, fading}},
       300 + rest, fading, false},
      {"changed, at rest a millisecond less", Button(kFreeSpinsButton), Button(kFreeSpinsButton), {{300, fading}},
       300 + rest - 1, fading, true},
      // A fade's first frames differ by a level: the rest counts from its last change, not from the first.
      {"a fade under way", Button(kFreeSpinsButton), Button(kFreeSpinsButton),
       {{100, fading}, {140, fading}, {180, fading}, {380, faded}}, 400, faded, true},
      {"a fade that came to rest", Button(kFreeSpinsButton), Button(kFreeSpinsButton),
       {{100, fading}, {380, faded}, {420, faded}}, 380 + rest, faded, false},
      {"a change that went back", Button(kSpinButton), Button(kSpinButton), {{100, fading}, {300, before}}, 330,
       before, true},
      {"spin again, time up", Button(kSpinButton), Button(kSpinButton), {}, ClicksInFlight::kInFlightMs, before,
       false},
      {"another button", Button(kSpinButton), Button(kPlayAgainButton), {}, 400, before, false},
      {"the same cell", Cell(7), Cell(7), {}, 300, before, true},
      {"the same point, cell unknown", Cell(7), {kMarkCellMove, -1, {107, 50}, -1, {}}, {}, 300, before, true},
      {"another cell", Cell(7), Cell(8), {}, 300, before, false},
      {"another cell of the wild column used", Cell(7, 2), Cell(12), {}, 300, before, true},
      {"a cell of another column", Cell(7, 2), Cell(13), {}, 300, before, false},
      {"pixels that cannot be read", Cell(7), Cell(7), {}, 300, {}, false},
      {"pixels unread on a pass, then as before", Cell(7), Cell(7), {{100, {}}}, 300, before, true},
  };
  for (const Case& c : cases) {
    ClicksInFlight guard;
    EXPECT_FALSE(guard.Holds(c.next, 1000, [&](const std::vector<Rect>&) { return before; })) << c.name;
    guard.Clicked(c.clicked, before, 1000);
    for (const Pass& pass : c.passes) {
      guard.Watch(1000 + pass.ms, [&](const std::vector<Rect>& rects) {
        EXPECT_EQ(rects, c.clicked.shows_on) << c.name;
        return pass.pixels;
      });
    }
    std::vector<Rect> asked;
    const bool holds = guard.Holds(c.next, 1000 + c.later_ms, [&](const std::vector<Rect>& rects) {
      asked = rects;
      return c.pixels_now;
    });
    EXPECT_EQ(holds, c.holds) << c.name;
    // The pixels compared are the clicked target's own, even for another cell of its wild column.
    if (!asked.empty()) {
      EXPECT_EQ(asked, c.clicked.shows_on) << c.name;
    }
  }
}

}  // namespace
}  // namespace corvo
