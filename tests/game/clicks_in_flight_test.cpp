// A click on its way: the same target waits until its pixels change or the
// time is up; other targets do not wait.
#include "game/clicks_in_flight.h"

#include <gtest/gtest.h>

namespace corvo {
namespace {

ClickTarget Button(MoveCode m) { return {m, -1, {-1, -1}, -1, {{0, 0, 9, 9}}}; }
ClickTarget Cell(int32_t cell, int32_t wild_column = -1) {
  return {kMarkCellMove, cell, {100 + cell, 50}, wild_column, {{cell, 0, cell + 5, 5}}};
}

TEST(ClicksInFlight, TheSameTargetWaitsForItsPixelsOrTheTime) {
  const std::vector<uint8_t> before{1, 2, 3}, after{1, 2, 4};
  struct Case {
    const char* name;
    ClickTarget clicked;
    ClickTarget next;
    uint32_t later_ms;
    std::vector<uint8_t> pixels_now;
    bool holds;
  };
  const Case cases[] = {
      {"spin again, unchanged", Button(kSpinButton), Button(kSpinButton), 400, before, true},
      {"spin again, its button redrawn", Button(kSpinButton), Button(kSpinButton), 400, after, false},
      {"spin again, time up", Button(kSpinButton), Button(kSpinButton), ClicksInFlight::kInFlightMs, before, false},
      {"another button", Button(kSpinButton), Button(kPlayAgainButton), 400, before, false},
      {"the same cell", Cell(7), Cell(7), 300, before, true},
      {"the same point, cell unknown", Cell(7), {kMarkCellMove, -1, {107, 50}, -1, {}}, 300, before, true},
      {"another cell", Cell(7), Cell(8), 300, before, false},
      {"another cell of the wild column used", Cell(7, 2), Cell(12), 300, before, true},
      {"a cell of another column", Cell(7, 2), Cell(13), 300, before, false},
      {"pixels that cannot be read", Cell(7), Cell(7), 300, {}, false},
  };
  for (const Case& c : cases) {
    ClicksInFlight guard;
    EXPECT_FALSE(guard.Holds(c.next, 1000, [&](const std::vector<Rect>&) { return before; })) << c.name;
    guard.Clicked(c.clicked, before, 1000);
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
