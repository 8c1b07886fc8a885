#include "swf/avm1/DateMath.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace swf::avm1::date {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Days before each month, in a common and in a leap year.
constexpr std::array<std::array<int, 13>, 2> kMonthStarts = {{
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
}};

// The remainder as a 32-bit integer, made positive: the player's way of
// taking a field out of a time.
int positiveRemainder(double n, int divisor) {
    int r = clampToInt32(std::fmod(n, divisor));
    if (r < 0)
        r += divisor;
    return r;
}

double euclideanRemainder(double n, double divisor) {
    const double r = std::fmod(n, divisor);
    return r < 0 ? r + divisor : r;
}

int dayWithinYear(double t) {
    return clampToInt32(dayNumber(t) - daysBeforeYear(yearOf(t)));
}

} // namespace

std::int32_t clampToInt32(double n) {
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    if (n >= kLow && n <= kHigh)
        return static_cast<std::int32_t>(n);
    return std::numeric_limits<std::int32_t>::min();
}

double dayNumber(double t) {
    return std::floor(t / kMsPerDay);
}

double daysBeforeYear(double year) {
    return 365 * (year - 1970) + std::floor((year - 1969) / 4) - std::floor((year - 1901) / 100) +
           std::floor((year - 1601) / 400);
}

bool isLeapYear(double year) {
    return std::fmod(year, 4) == 0 && (std::fmod(year, 100) != 0 || std::fmod(year, 400) == 0);
}

double yearOf(double t) {
    // The largest year whose first millisecond is not after `t`, searched
    // between bounds taken as 32-bit integers: out of their range (and for
    // the infinities) the year stays at the smallest integer plus 1970.
    const double day = dayNumber(t);
    const bool before1970 = t < 0;
    const auto bound = [](double days) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(clampToInt32(days)) + 1970);
    };
    // The search itself runs in 64 bits, so stepping past a bound never overflows.
    std::int64_t low = bound(std::floor(day / (before1970 ? 365 : 366)));
    std::int64_t high = bound(std::ceil(day / (before1970 ? 366 : 365)));
    const auto startOf = [](std::int64_t year) {
        return daysBeforeYear(static_cast<double>(year)) * kMsPerDay;
    };
    while (low < high) {
        const std::int64_t pivot = clampToInt32((static_cast<double>(low) + high) / 2);
        if (startOf(pivot) <= t) {
            if (startOf(pivot + 1) > t)
                return static_cast<double>(pivot);
            low = pivot + 1;
        } else {
            high = pivot - 1;
        }
    }
    return static_cast<double>(low);
}

int monthOf(double t) {
    const int day = dayWithinYear(t);
    const auto& starts = kMonthStarts[isLeapYear(yearOf(t)) ? 1 : 0];
    for (int month = 0; month < 11; ++month)
        if (day < starts[static_cast<std::size_t>(month) + 1])
            return month;
    return 11;
}

int dayOfMonth(double t) {
    const auto& starts = kMonthStarts[isLeapYear(yearOf(t)) ? 1 : 0];
    return dayWithinYear(t) - starts[static_cast<std::size_t>(monthOf(t))] + 1;
}

int weekDay(double t) {
    return positiveRemainder(dayNumber(t) + 4, 7);
}

int hoursOf(double t) {
    // Half a millisecond is added first, as the player does: near the ends of
    // the range, where doubles are a millisecond apart, it rounds the hour.
    return positiveRemainder(std::floor((t + 0.5) / kMsPerHour), 24);
}

int minutesOf(double t) {
    return positiveRemainder(std::floor(t / kMsPerMinute), 60);
}

int secondsOf(double t) {
    return positiveRemainder(std::floor(t / kMsPerSecond), 60);
}

int millisecondsOf(double t) {
    return positiveRemainder(t, 1000);
}

double makeTime(double hours, double minutes, double seconds, double milliseconds) {
    return std::floor(hours) * kMsPerHour + std::floor(minutes) * kMsPerMinute +
           std::floor(seconds) * kMsPerSecond + std::floor(milliseconds);
}

double makeDay(double year, double month, double date) {
    const double wholeMonth = std::floor(month);
    const double carriedYear = std::floor(year) + std::floor(wholeMonth / 12);
    const std::int32_t y = clampToInt32(carriedYear);
    const std::int32_t m = clampToInt32(std::floor(euclideanRemainder(wholeMonth, 12)));
    if (m < 0 || m > 11)
        return kNaN;
    const double monthStart = kMonthStarts[isLeapYear(y) ? 1 : 0][static_cast<std::size_t>(m)];
    return daysBeforeYear(y) + monthStart + std::floor(date) - 1;
}

double makeDate(double day, double time) {
    return day * kMsPerDay + time;
}

double timeWithinDay(double t, bool euclidean) {
    return euclidean ? euclideanRemainder(t, kMsPerDay) : std::fmod(t, kMsPerDay);
}

double clip(double t) {
    if (!std::isfinite(t) || std::fabs(t) > kMaxTime)
        return kNaN;
    return std::floor(t);
}

double localOffset(double utc) {
    if (std::isnan(utc))
        return 0;
    // Beyond the clip range the zone rules no longer change.
    const double bounded = std::fmax(-kMaxTime, std::fmin(kMaxTime, utc));
    const auto seconds = static_cast<std::time_t>(std::floor(bounded / kMsPerSecond));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return 0;
    return static_cast<double>(local.tm_gmtoff) * kMsPerSecond;
}

double toLocal(double utc) {
    return utc + localOffset(utc);
}

double toUtc(double local) {
    // The offset of the UTC time the local one most likely stands for.
    return local - localOffset(local - localOffset(local));
}

std::string format(double utc) {
    if (!std::isfinite(utc))
        return "Invalid Date";
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const double offset = localOffset(utc);
    const double t = utc + offset;
    const long long zoneMinutes = std::llround(offset / kMsPerMinute);
    const long long zone = zoneMinutes < 0 ? -zoneMinutes : zoneMinutes;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s %s %d %02d:%02d:%02d GMT%c%02lld%02lld %.0f",
                  kDays[weekDay(t)], kMonths[monthOf(t)], dayOfMonth(t), hoursOf(t), minutesOf(t),
                  secondsOf(t), zoneMinutes < 0 ? '-' : '+', zone / 60, zone % 60, yearOf(t));
    return buffer;
}

} // namespace swf::avm1::date
