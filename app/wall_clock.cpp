/*
 * Turns calendar dates and local times into plain second counts by day arithmetic alone, with no
 * time zone correction.
 */
#include "app/wall_clock.h"

namespace corvo {

int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years counted from March, so that February's leap day ends the year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0, 1 January gives 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 has era 4 and doe 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

int64_t WallClockSeconds(const std::tm& t) {
  return DaysFromCivil(int64_t(t.tm_year) + 1900, int64_t(t.tm_mon) + 1, t.tm_mday) * 86'400 + t.tm_hour * 3600 +
         t.tm_min * 60 + t.tm_sec;
}

int64_t LocalWallClockSeconds() {
  const std::time_t t = std::time(nullptr);
  const std::tm* local = std::localtime(&t);
  if (local == nullptr) return int64_t(t);
  return WallClockSeconds(*local);
}

}  // namespace corvo
