#pragma once
// The local wall clock in whole seconds, for the auto-play clock: a change to or
// from summer time shows in it as it would on a wall clock.
#include <cstdint>
#include <ctime>

namespace corvo {

// Days from 1970-01-01 to the civil date (proleptic Gregorian, month 1..12).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d);

// Seconds from 1970-01-01 00:00:00 to the broken-down time `t`, read as a wall clock shows it.
int64_t WallClockSeconds(const std::tm& t);

// The same for the local time now; the seconds since 1970 in UTC when there is no local time.
int64_t LocalWallClockSeconds();

}  // namespace corvo
