/*
 * Checks the conversion between calendar dates and day serials, together with the weekday
 * functions, in both directions. Hand-picked dates pin the serials to known values, and a walk
 * over the whole calendar then compares each day with an independent count. Encoding is strict and
 * raises on dates outside years 1 to 9999, while decoding takes any double and answers with an
 * empty CivilDate when there is no date to give. The last test fixes how fractions of a day are
 * rounded.
 */
#include "calendar/DateSerial.h"

#include "calendar/CalendarWalk.h"
#include "platform/text/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brov::calendar {
namespace {

struct KnownSerial {
    const char* what;
    int64_t year;
    int month;
    int day;
    double serial;
    int weekday;
};

// Weekdays run from 1 for Monday to 7 for Sunday. The 1900 rows show the count across February: 1
// January is 2, 1 February is 33, and 28 days later 1 March is 61; a leap day would make it 62.
TEST(DateSerial, KnownDaysHaveTheirSerialAndWeekday)
{
    const KnownSerial cases[] = {
        {"origin", 1899, 12, 30, 0, 6},
        {"1 January 1900", 1900, 1, 1, 2, 1},
        {"1 March 1900, after a February of 28 days", 1900, 3, 1, 61, 4},
        {"2000", 2000, 1, 1, 36526, 6},
        {"Easter Sunday 2025", 2025, 4, 20, 45767, 7},
        {"leap day 2024", 2024, 2, 29, 45351, 4},
        {"before the origin", 1818, 3, 22, -29868, 7},
        {"first day", 1, 1, 1, -693593, 1},
        {"last day", 9999, 12, 31, 2958465, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
        EXPECT_EQ(IsoWeekday(c.year, c.month, c.day), c.weekday);
        EXPECT_EQ(DayOfTheWeek(c.serial), c.weekday);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(DecodeDate(c.serial), (CivilDate{static_cast<int>(c.year), c.month, c.day}));
    }
}

struct BadDate {
    const char* what;
    int64_t year;
    int month;
    int day;
};

TEST(DateSerial, DatesOutsideTheCalendarRaise)
{
    const BadDate cases[] = {
        {"year 0", 0, 1, 1},
        {"negative year", -1, 6, 15},
        {"year 10000", 10000, 1, 1},
        {"a year that 32 bits would wrap to 2025", (int64_t{1} << 32) + 2025, 1, 1},
        {"30 February", 2024, 2, 30},
        {"29 February of a common year", 2023, 2, 29},
        {"29 February 1900", 1900, 2, 29},
        {"31 April", 2025, 4, 31},
        {"month 0", 2025, 0, 1},
        {"month 13", 2025, 13, 1},
        {"day 0", 2025, 1, 0},
        {"day 32", 2025, 1, 32},
        {"day 256, a byte's wrap to 0", 2025, 1, 256},
        {"negative day", 2025, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Caught by hand rather than with EXPECT_THROW because the message is checked too. A date
        // that is accepted is recorded as a failure and the loop goes on to the next case.
        try {
            EncodeDate(c.year, c.month, c.day);
            ADD_FAILURE() << "EncodeDate accepted it";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
        EXPECT_THROW(IsoWeekday(c.year, c.month, c.day), Error);
        double serial = 12345;
        EXPECT_FALSE(TryEncodeDate(c.year, c.month, c.day, serial));
        EXPECT_EQ(serial, 12345) << "a refused date leaves the serial alone";
    }
}

// Covers serials -693593 to 2958465, which is 3652059 days. The assertions are fatal so that one
// wrong rule stops at the first bad day instead of reporting every later one.
TEST(DateSerial, EveryDayOfTheCalendarEncodesDecodesAndHasItsWeekday)
{
    testing::CalendarWalk walk;
    while (true) {
        const auto& d = walk.date();
        auto serial = static_cast<double>(walk.serial());
        ASSERT_EQ(EncodeDate(d.year, d.month, d.day), serial) << d.year << "-" << d.month << "-" << d.day;
        ASSERT_EQ(DecodeDate(serial), (CivilDate{static_cast<int>(d.year), d.month, d.day})) << serial;
        ASSERT_EQ(DayOfTheWeek(serial), walk.weekday()) << serial;
        // Tested after the checks and before the step, so 31 December 9999 is itself checked and
        // the walk does not enter year 10000, which EncodeDate refuses.
        if (d.year == 9999 && d.month == 12 && d.day == 31)
            break;
        walk.next();
    }
}

// An empty date in a row means that the serial has no date.
struct Decoding {
    const char* what;
    double serial;
    CivilDate date;
};

// Rounding comes first: 0.4 ms before midnight becomes the next day, 21 April, while a full
// millisecond before stays on the 20th. The fraction is then cut towards zero, so -1.25 gives day
// -1, 29 December 1899, where rounding down would give the 28th. Years past 9999 still decode, up
// to serial 2147483647.
TEST(DateSerial, DecodingTakesTheNearestMillisecondThenTheWholeDay)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Decoding cases[] = {
        {"evening stays on its day", 45767.75, {2025, 4, 20}},
        {"a tenth of a millisecond before midnight is midnight", 45767.9999999999, {2025, 4, 21}},
        {"just under half a millisecond before midnight", 45767.0 + 1.0 - 0.4 / 86400000.0, {2025, 4, 21}},
        {"a millisecond before midnight is not", 45767.0 + 1.0 - 1.0 / 86400000.0, {2025, 4, 20}},
        {"fractions before the origin go towards zero", -0.5, {1899, 12, 30}},
        {"and stay on the whole day", -1.25, {1899, 12, 29}},
        {"first day, late", -693593.9, {1, 1, 1}},
        {"the day before year 1 is no date", -693594, {}},
        {"far before year 1", -1e9, {}},
        {"the first day after 9999", 2958466, {10000, 1, 1}},
        {"a leap day 400 years on", 3104622, {10400, 2, 29}},
        {"the last day of the 32-bit range", 2147483647.0, {5881510, 7, 10}},
        {"beyond the 32-bit range", 2147483648.0, {}},
        {"beyond 64-bit milliseconds", 1e300, {}},
        {"not a number", nan, {}},
        {"infinity", inf, {}},
        {"minus infinity", -inf, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeDate(c.serial), c.date);
    }
    // Zero lies outside the weekdays 1 to 7, so callers can tell a serial without a date from a
    // real day.
    EXPECT_EQ(DayOfTheWeek(nan), 0);
    EXPECT_EQ(DayOfTheWeek(-693594), 0);
    EXPECT_EQ(DayOfTheWeek(45767.75), 7);
}

} // namespace
} // namespace brov::calendar
