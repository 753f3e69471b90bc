/*
 * Checks ISO week numbers, Easter dates and placeholder extraction, first against tables of fixed
 * cases and then in sweeps against an independent answer. The sweeps use a day-by-day walk for the
 * weeks, a second computus for Easter, and all 256 byte values for the characters that end a word.
 * Each table row carries a text that is printed when its check fails. Years outside 1 to 9999 and
 * days that a month lacks must raise Error with one fixed message.
 */
#include "calendar/uzytki.h"

#include "calendar/CalendarWalk.h"
#include "calendar/DateSerial.h"
#include "platform/text/Error.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace brov::calendar {
namespace {

// --- ISO weeks ---------------------------------------------------------------

TEST(IsoWeeks, WeeksInYear)
{
    // An ISO week belongs to the year that holds its Thursday, so a year has 53 weeks when it has
    // 53 Thursdays. 2020 began on a Wednesday and, being a leap year, ended on a Thursday, which
    // gives 53; 2025 began on a Wednesday too but ended on one, which gives 52.
    const struct {
        const char* what;
        int64_t year;
        int weeks;
    } cases[] = {
        {"leap year beginning on a Thursday", 2004, 53},
        {"common year beginning on a Thursday", 2015, 53},
        {"leap year beginning on a Wednesday", 2020, 53},
        {"common year beginning on a Wednesday", 2025, 52},
        {"beginning on a Tuesday", 2019, 52},
        {"beginning on a Friday", 2021, 52},
        {"leap year beginning on a Thursday again", 2032, 53},
        {"first year, beginning on a Monday", 1, 52},
        {"last year", 9999, 52},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsoWeeksInYear(c.year), c.weeks) << c.what;
}

TEST(IsoWeeks, WeekOfYearAtTheTurnOfTheYear)
{
    // The result is the week number alone, without the year it belongs to. 1 January 2021 was a
    // Friday, and the Thursday of its week was 31 December 2020, so it counts as week 53. 30
    // December 2024 was a Monday with its Thursday on 2 January 2025, so it is already week 1.
    const struct {
        const char* what;
        int64_t year;
        int month;
        int day;
        int week;
    } cases[] = {
        {"1 January in the last week of the year before", 2021, 1, 1, 53},
        {"the first Monday starts week 1", 2021, 1, 4, 1},
        {"the Sunday before it", 2021, 1, 3, 53},
        {"1 January a Saturday, after a 52-week year", 2022, 1, 1, 52},
        {"1 January a Tuesday", 2019, 1, 1, 1},
        {"1 January a Monday", 2018, 1, 1, 1},
        {"an ordinary December day", 2024, 12, 1, 48},
        {"30 December in week 1 of the next year", 2024, 12, 30, 1},
        {"31 December in week 1 of the next year", 2024, 12, 31, 1},
        {"31 December of a year that began on a Monday", 2007, 12, 31, 1},
        {"31 December of a leap year that began on a Sunday", 2012, 12, 31, 1},
        {"27 December 2010", 2010, 12, 27, 52},
        {"31 December 2010", 2010, 12, 31, 52},
        {"28 December 2020", 2020, 12, 28, 53},
        {"31 December 2020", 2020, 12, 31, 53},
        {"first day of the calendar", 1, 1, 1, 1},
        {"last day of the calendar", 9999, 12, 31, 52},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsoWeekOfYear(c.year, c.month, c.day), c.week) << c.what;
}

// Every day of years 1 to 9999 against the walk's own week counting, and every
// year's week count against the last week the walk gave that ISO year.
TEST(IsoWeeks, AgreeWithADayByDayCountForTheWholeCalendar)
{
    // Keyed by ISO year, not by calendar year. Every day overwrites the entry, so what remains is
    // the number of that ISO year's last week.
    std::map<int64_t, int> lastWeek;
    testing::CalendarWalk walk;
    while (true) {
        const auto& d = walk.date();
        // ASSERT stops at the first mismatch; with over 3.6 million days, an EXPECT could flood
        // the output.
        ASSERT_EQ(IsoWeekOfYear(d.year, d.month, d.day), walk.isoWeek()) << d.year << "-" << d.month << "-" << d.day;
        lastWeek[walk.isoYear()] = walk.isoWeek();
        // The end is tested after the check and before the step, so the last day is compared and
        // the walk never moves past it.
        if (d.year == 9999 && d.month == 12 && d.day == 31)
            break;
        walk.next();
    }
    for (int64_t year = 1; year <= 9999; ++year)
        ASSERT_EQ(IsoWeeksInYear(year), lastWeek.at(year)) << year;
}

TEST(IsoWeeks, DatesOutsideTheCalendarRaise)
{
    const struct {
        const char* what;
        int64_t year;
        int month;
        int day;
    } cases[] = {
        {"year 0", 0, 6, 1},
        {"year 10000", 10000, 1, 1},
        {"negative year", -2025, 1, 1},
        {"30 February", 2024, 2, 30},
        {"29 February of a common year", 2025, 2, 29},
        {"31 November", 2025, 11, 31},
        {"month 13", 2025, 13, 1},
        {"day 0", 2025, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // If the call returns, ADD_FAILURE records that and the loop goes on to the next case. An
        // exception of another type is not caught here; it fails the test and ends the loop.
        try {
            IsoWeekOfYear(c.year, c.month, c.day);
            ADD_FAILURE() << "IsoWeekOfYear accepted it";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
    }
    for (int64_t year : {int64_t{0}, int64_t{-1}, int64_t{10000}}) {
        try {
            IsoWeeksInYear(year);
            ADD_FAILURE() << "IsoWeeksInYear accepted " << year;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
    }
}

// --- Easter Sunday -------------------------------------------------------------

// The "anonymous Gregorian algorithm" (Meeus, Jones, Butcher): a different
// computus from the one the program uses.
CivilDate easterByMeeus(int year)
{
    // For 2025: a = 11, b = 20, c = 25, d = 5, e = 0, f = 1, g = 6, h = 23, i = 6, k = 1, l = 6
    // and m = 0. The sum 23 + 6 + 114 = 143 gives month 4 and remainder 19, hence 20 April.
    int a = year % 19;
    int b = year / 100;
    int c = year % 100;
    int d = b / 4;
    int e = b % 4;
    int f = (b + 8) / 25;
    int g = (b - f + 1) / 3;
    int h = (19 * a + b - d - g + 15) % 30;
    int i = c / 4;
    int k = c % 4;
    // The dividend can't go below 0, because h is at most 29 and k at most 3, so % never yields a
    // negative remainder.
    int l = (32 + 2 * e + 2 * i - h - k) % 7;
    // m is 0 or 1, and 1 moves the date back a week. With h = 29 and l = 6 the date would be 26
    // April; m = 1 makes it 19 April.
    int m = (a + 11 * h + 22 * l) / 451;
    // 114 is 3 * 31 + 21, so one number holds both month and day. h + l = 0 gives 22 March, and h
    // + l = 34 gives 148, which is 25 April.
    int month = (h + l - 7 * m + 114) / 31;
    int day = (h + l - 7 * m + 114) % 31 + 1;
    return {year, month, day};
}

TEST(Easter, AgreesWithAnotherComputusForEveryYear)
{
    // Pairs sort by month and then by day, so the first and last elements are the earliest and
    // latest Easter of all the years.
    std::set<std::pair<int, int>> seen;
    for (int year = 1; year <= 9999; ++year) {
        double serial = EasterSunday(year);
        // The serial is a double and must be a whole number of days.
        ASSERT_EQ(serial, std::trunc(serial)) << year;
        CivilDate date = DecodeDate(serial);
        ASSERT_EQ(date, easterByMeeus(year)) << year;
        ASSERT_EQ(DayOfTheWeek(serial), 7) << year;
        seen.insert({date.month, date.day});
    }
    // The computus reaches both ends of its range, 22 March and 25 April.
    EXPECT_EQ(*seen.begin(), std::make_pair(3, 22));
    EXPECT_EQ(*seen.rbegin(), std::make_pair(4, 25));
}

TEST(Easter, KnownDates)
{
    // Serials count days from 30 December 1899 and are negative before it. 31 March 2024 and 20
    // April 2025 lie 385 days apart, as 45382 and 45767 do.
    const struct {
        const char* what;
        int64_t year;
        double serial;
    } cases[] = {
        {"20 April 2025", 2025, 45767},
        {"31 March 2024", 2024, 45382},
        {"5 April 2026", 2026, 46117},
        {"22 March 1818, before the origin", 1818, -29868},
        {"25 April 2038, the latest date", 2038, 50520},
        {"22 March 2285, the earliest date", 2285, 140701},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EasterSunday(c.year), c.serial) << c.what;
}

TEST(Easter, YearsOutsideTheCalendarRaise)
{
    // The two int64_t extremes could overflow in arithmetic on the year, so they must be refused
    // as well.
    for (int64_t year : {int64_t{0}, int64_t{-1}, int64_t{10000}, INT64_MIN, INT64_MAX}) {
        try {
            EasterSunday(year);
            ADD_FAILURE() << "accepted " << year;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
    }
}

// --- Word extraction -----------------------------------------------------------

TEST(ExtractPlaceholder, Words)
{
    // The word excludes the marker and runs to the first delimiter. A missing marker and a marker
    // with nothing after it both give an empty word, so the result can't tell them apart.
    const struct {
        const char* what;
        const char* text;
        const char* word;
    } cases[] = {
        {"no marker", "Dzień Matki", ""},
        {"empty text", "", ""},
        {"marker at the end", "abc@_", ""},
        {"only the first marker counts", "x @_Age|1990 y @_eastersunday", "age|1990"},
        {"lower-cased in A to Z only", "@_ŁÓDŹ-Łódź", "ŁÓdŹ"},
        {"\"¤\" keeps the case", "@_AB¤Cd e", "AB¤Cd"},
        {"\"¤\" after the bar keeps it too", "@_AGE|'X¤'", "AGE|'X¤'"},
        {"quotes keep delimiters", "@_age|'19 90' x", "age|'19 90'"},
        {"a closed quote lets delimiters end the word again", "@_age|'1' 9", "age|'1'"},
        {"a further bar ends a quoted word", "@_age|'a|b", "age|'a"},
        {"a bar outside quotes stays in the word", "@_a|b|c d", "a|b|c"},
        {"an apostrophe before the bar does not quote", "@_it's fine", "it's"},
        {"a line feed belongs to the word", "@_age|1990\nx", "age|1990\nx"},
        {"a carriage return ends it", "@_age|1990\rx", "age|1990"},
        {"Polish quotes end the word", "„@_Imię” i ‹@_x› oraz @_y»", "imię"},
        {"the closing Polish quote", "@_abc”", "abc"},
        {"the opening English quote does not", "@_abc“d", "abc“d"},
        {"a character outside Windows-1250 does not", "@_a→b c", "a→b"},
        {"the marker's own @ ends a word", "@_eastersunday@_age", "eastersunday"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractPlaceholder(c.text, "@_"), c.word) << c.what;
}

// Every Windows-1250 byte between two letters: exactly the 26 delimiters end the
// word.
TEST(ExtractPlaceholder, TheDelimiterBytes)
{
    const std::set<int> delimiters = {0x09, 0x0D, 0x20, 0x22, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x3B,
                                      0x3C, 0x3E, 0x3F, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x7E, 0x84, 0x8B, 0x94, 0x9B};
    // A set drops duplicates, so this size also shows that no byte is listed twice.
    ASSERT_EQ(delimiters.size(), 26u);
    for (int b = 0; b < 256; ++b) {
        std::string ch;
        // The byte becomes a character in UTF-8, which may take several bytes, so ch is not always
        // one char long.
        text::appendUtf8(ch, text::ansiChar(static_cast<unsigned char>(b)));
        std::string word = ExtractPlaceholder("@_a" + ch + "b", "@_");
        // 0xA4 is "¤", which turns lower-casing off. Byte 0x41 makes "@_aAb" and must give "aab";
        // byte 0x2D makes "@_a-b" and must give "a".
        std::string whole = b == 0xA4 ? "a" + ch + "b" : text::lowerAZ("a" + ch + "b");
        EXPECT_EQ(word, delimiters.count(b) ? "a" : whole) << "byte " << b;
    }
}

} // namespace
} // namespace brov::calendar
