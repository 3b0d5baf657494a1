// The auto-play clock's wall clock: civil dates to days, around the ends of
// February, of leap and century years and of the year itself.
#include "app/wall_clock.h"

#include <gtest/gtest.h>

#include "app/statistics.h"

namespace corvo {
namespace {

struct Date {
  int32_t y, m, d;
};

TEST(WallClock, DaysFromCivilAcrossFebruaryMarchAndTheYearsEnd) {
  const struct {
    Date date;
    int64_t days;
  } cases[] = {
      {{1970, 1, 1}, 0},         {{1969, 12, 31}, -1},       {{1968, 2, 29}, -672},      {{1968, 3, 1}, -671},
      {{1900, 2, 28}, -25'509},  {{1900, 3, 1}, -25'508},    {{1999, 12, 31}, 10'956},   {{2000, 1, 1}, 10'957},
      {{2000, 2, 28}, 11'015},   {{2000, 2, 29}, 11'016},    {{2000, 3, 1}, 11'017},     {{2023, 2, 28}, 19'416},
      {{2023, 3, 1}, 19'417},    {{2024, 1, 31}, 19'753},    {{2024, 2, 1}, 19'754},     {{2024, 2, 29}, 19'782},
      {{2024, 3, 1}, 19'783},    {{2024, 12, 31}, 20'088},   {{2025, 1, 1}, 20'089},     {{2100, 2, 28}, 47'540},
      {{2100, 3, 1}, 47'541},    {{2400, 2, 29}, 157'113},   {{2400, 3, 1}, 157'114},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DaysFromCivil(c.date.y, c.date.m, c.date.d), c.days) << c.date.y << "-" << c.date.m << "-" << c.date.d;
}

std::tm LocalTime(Date date, int32_t h, int32_t min, int32_t s) {
  std::tm t{};
  t.tm_year = date.y - 1900;
  t.tm_mon = date.m - 1;
  t.tm_mday = date.d;
  t.tm_hour = h;
  t.tm_min = min;
  t.tm_sec = s;
  return t;
}

// Auto-play started seven seconds before midnight shows 00:00:12 five seconds past it, whichever day follows.
TEST(WallClock, AClockRunningIntoTheNextMonthOrYearShowsTheTimeItRan) {
  const struct {
    Date started, now;
  } cases[] = {
      {{2024, 2, 29}, {2024, 3, 1}}, {{2023, 2, 28}, {2023, 3, 1}}, {{2100, 2, 28}, {2100, 3, 1}},
      {{2024, 1, 31}, {2024, 2, 1}}, {{2024, 12, 31}, {2025, 1, 1}},
  };
  for (const auto& c : cases) {
    const int64_t elapsed = WallClockSeconds(LocalTime(c.now, 0, 0, 5)) - WallClockSeconds(LocalTime(c.started, 23, 59, 53));
    EXPECT_EQ(ClockText(elapsed), "00:00:12") << c.started.y << "-" << c.started.m << "-" << c.started.d;
  }
}

}  // namespace
}  // namespace corvo
