#include "calendar/DateSerial.h"

#include "platform/text/Error.h"

#include <chrono>
#include <cmath>
#include <optional>

namespace brov::calendar {

namespace {

using namespace std::chrono;

constexpr sys_days kOrigin = sys_days{1899y / December / 30};
// 400 Gregorian years: a whole number of weeks, and the calendar repeats after it.
constexpr int64_t kDaysPer400Years = 146097;
constexpr double kMsPerDay = 86400000.0;

bool valid(int64_t y, int m, int d)
{
    // Checked before the calendar types see them: year holds only -32767..32767
    // and month and day only 0..255.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    return year_month_day{year{static_cast<int>(y)}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

int64_t serialOf(int64_t y, int m, int d)
{
    year_month_day ymd{year{static_cast<int>(y)}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    return (sys_days{ymd} - kOrigin).count();
}

// The whole day of a serial, or nothing when the serial is no date.
std::optional<int64_t> wholeDay(double serial)
{
    if (!std::isfinite(serial))
        return std::nullopt;
    double ms = std::nearbyint(serial * kMsPerDay);
    // Beyond 2^53 ms (some 285,000 years) a double holds whole milliseconds
    // anyway; the bound keeps the conversion to 64 bits defined.
    if (!(std::fabs(ms) < 9.0e18))
        return std::nullopt;
    int64_t day = static_cast<int64_t>(ms) / static_cast<int64_t>(kMsPerDay); // towards zero
    if (day < kFirstSerialDay || day > INT32_MAX)
        return std::nullopt;
    return day;
}

} // namespace

bool TryEncodeDate(int64_t year, int month, int day, double& serial)
{
    if (!valid(year, month, day))
        return false;
    serial = static_cast<double>(serialOf(year, month, day));
    return true;
}

double EncodeDate(int64_t year, int month, int day)
{
    double serial = 0;
    if (!TryEncodeDate(year, month, day, serial))
        throw Error("Invalid argument to date encode");
    return serial;
}

CivilDate DecodeDate(double serial)
{
    std::optional<int64_t> day = wholeDay(serial);
    if (!day)
        return {};
    // Past 9999 the day is moved back by whole 400-year cycles into the years the
    // calendar types hold; month and day do not change by that.
    int64_t cycles = *day > kLastSerialDay ? (*day - kFirstSerialDay) / kDaysPer400Years : 0;
    int64_t reduced = *day - cycles * kDaysPer400Years;
    year_month_day ymd{kOrigin + days{reduced}};
    return {static_cast<int>(static_cast<int>(ymd.year()) + 400 * cycles), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int DayOfTheWeek(double serial)
{
    std::optional<int64_t> day = wholeDay(serial);
    if (!day)
        return 0;
    return static_cast<int>(weekday{kOrigin + days{*day}}.iso_encoding());
}

int IsoWeekday(int64_t year, int month, int day)
{
    return DayOfTheWeek(EncodeDate(year, month, day));
}

} // namespace brov::calendar
