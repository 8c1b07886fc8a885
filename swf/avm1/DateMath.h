#pragma once
// Calendar arithmetic on times in milliseconds since 1970 (UTC), the way the
// player's Date does it: ECMA's day and year formulas, with the player's
// conversions to 32-bit integers (NaN and anything out of range become the
// smallest integer, which is how a NaN year turns into a far-past date).
// Local time comes from the C library's time zone.

#include <cstdint>
#include <string>

namespace swf::avm1::date {

inline constexpr double kMsPerSecond = 1000;
inline constexpr double kMsPerMinute = 60 * kMsPerSecond;
inline constexpr double kMsPerHour = 60 * kMsPerMinute;
inline constexpr double kMsPerDay = 24 * kMsPerHour;
// The largest time a setter keeps (ECMA's TimeClip range).
inline constexpr double kMaxTime = 8.64e15;

std::int32_t clampToInt32(double n);

// Days since 1970-01-01 (floored).
double dayNumber(double t);
// Days from 1970-01-01 to January 1st of `year`.
double daysBeforeYear(double year);
bool isLeapYear(double year);

// The fields of a time. Callers handle NaN; the infinities and times far
// outside the clip range give the player's out-of-range integers.
double yearOf(double t);
int monthOf(double t);        // 0..11
int dayOfMonth(double t);     // 1..31
int weekDay(double t);        // 0 is Sunday
int hoursOf(double t);        // 0..23
int minutesOf(double t);      // 0..59
int secondsOf(double t);      // 0..59
int millisecondsOf(double t); // 0..999

// ECMA's MakeTime, MakeDay and MakeDate; fields are floored, months outside
// 0..11 carry into the year.
double makeTime(double hours, double minutes, double seconds, double milliseconds);
double makeDay(double year, double month, double date);
double makeDate(double day, double time);
// Milliseconds into the day; `euclidean` keeps them positive before 1970
// (SWF 8 on), otherwise they take the sign of the time.
double timeWithinDay(double t, bool euclidean);
// NaN outside ±kMaxTime, whole milliseconds inside.
double clip(double t);

// Milliseconds the local zone is ahead of UTC at the UTC time `utc`.
double localOffset(double utc);
double toLocal(double utc);
double toUtc(double local);

// "Wed Dec 16 10:49:56 GMT+0100 2026" in local time; "Invalid Date" when
// the time is not finite.
std::string format(double utc);

} // namespace swf::avm1::date
