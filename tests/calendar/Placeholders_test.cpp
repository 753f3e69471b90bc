/*
 * Checks how placeholders, words that start with @_, are replaced in a text for a given year.
 * wypelnij_linie works through a whole line and keeps what lies outside the placeholders, while
 * zamien gives the value of one word already in lower case. An unknown name gives an empty value,
 * so the word vanishes from the line. An argument after the bar must be a number even where the
 * name makes no use of it; otherwise an Error leaves the call and no text is returned.
 */
#include "calendar/Placeholders.h"

#include "platform/text/Error.h"

#include <gtest/gtest.h>

namespace brov::calendar {
namespace {

// Shared by two tables: result is the filled text in the first and the error message in the
// second.
struct Filling {
    const char* what;
    int64_t year;
    const char* line;
    const char* result;
};

TEST(Placeholders, FillingTexts)
{
    // The age is the distance between the year and the argument in 16-bit arithmetic: 67526 -
    // 65536 = 1990 gives 35 in 2025, $FFFFFFFF becomes 65535 and gives 63510, and 70000 - 0 leaves
    // 4464. Easter comes out as a date serial, negative before the end of 1899, so that a formula
    // such as @_eastersunday+49 can be calculated after filling.
    const Filling cases[] = {
        {"no marker", 2025, "Dzień Matki", "Dzień Matki"},
        {"empty text", 2025, "", ""},
        {"Easter 2025", 2025, "@_eastersunday", "45767"},
        {"Easter 2024", 2024, "@_eastersunday", "45382"},
        {"Easter 2026", 2026, "@_eastersunday", "46117"},
        {"Easter before the origin is negative", 1818, "@_eastersunday", "-29868"},
        {"the latest Easter", 2038, "@_eastersunday", "50520"},
        {"the earliest Easter", 2285, "@_eastersunday", "140701"},
        {"mixed case", 2025, "@_EasterSunday", "45767"},
        {"upper case", 2025, "@_EASTERSUNDAY", "45767"},
        {"age", 2025, "@_age|1990", "35"},
        {"age is absolute", 2025, "@_age|2030", "5"},
        {"age without a year", 2025, "@_age", "0"},
        {"age in upper case", 2025, "@_AGE|1990", "35"},
        {"only the placeholder changes", 2025, "Jan Kowalski @_age|1990 lat", "Jan Kowalski 35 lat"},
        {"the delimiter stays", 2025, "@_eastersunday+49", "45767+49"},
        {"the next marker ends a word", 2025, "@_eastersunday@_age|2000", "4576725"},
        {"a marker at the end vanishes", 2025, "abc@_", "abc"},
        {"a marker before a space vanishes", 2025, "a@_ b", "a b"},
        {"two markers in a row", 2025, "a@_@_b", "a"},
        {"an unknown word vanishes", 2025, "x@_foo y", "x y"},
        {"two unknown words vanish", 2025, "(@_foo)[@_Bar]", "()[]"},
        {"the carriage return ends the argument and stays", 2025, "@_age|1990\rx", "35\rx"},
        {"a word with \"¤\" is not lower-cased and has no name", 2025, "x@_AGE¤ y", "x y"},
        {"nor when it holds an argument", 2025, "@_AGE¤|1990 y", " y"},
        {"Polish quotes around", 2025, "„@_age|1990”", "„35”"},
        {"hexadecimal argument", 2025, "@_age|$7D0", "25"},
        {"the argument taken modulo 65536", 2025, "@_age|67526", "35"},
        {"a negative argument as an unsigned 16-bit number", 2025, "@_age|$FFFFFFFF", "63510"},
        {"the difference modulo 65536", 70000, "@_age|0", "4464"},
        {"a negative year", -10, "@_age|5", "15"},
        {"age needs no valid date", 0, "@_age|1990", "1990"},
        {"eastersunday ignores an argument", 2025, "@_eastersunday|1", "45767"},
        {"several placeholders", 2025, "@_eastersunday-46 @_eastersunday+1 @_age|2024",
         "45767-46 45767+1 1"},
        {"a value does not form a new marker", 2025, "@@_x_", "@"},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(wypelnij_linie(c.line, c.year), c.result) << c.what;
        } catch (const Error& e) {
            // Catching here names the case and lets the others run; an exception that escaped
            // would end the whole test.
            ADD_FAILURE() << c.what << ": " << e.what();
        }
    }
}

TEST(Placeholders, BadArgumentsRaise)
{
    // Messages quote the argument as the converter received it: lower-cased, so 1990X is reported
    // as 1990x, and cut at the delimiter, so the minus in |-1 leaves an empty one. 4294967296 is 2
    // to the power of 32, one more than 32 bits hold. Easter needs a year from 1 to 9999, which
    // the age does not.
    const Filling cases[] = {
        {"letters after the year", 2025, "@_age|1990x", "'1990x' is not a valid integer value"},
        {"in the lower-cased word", 2025, "@_AGE|1990X", "'1990x' is not a valid integer value"},
        {"empty argument", 2025, "@_age|", "'' is not a valid integer value"},
        {"a minus ends the word before the number", 2025, "@_age|-1", "'' is not a valid integer value"},
        {"an ignored argument is still converted", 2025, "@_eastersunday|x", "'x' is not a valid integer value"},
        {"an unknown name converts too", 2025, "@_foo|x", "'x' is not a valid integer value"},
        {"quotes keep the space", 2025, "@_age|'19 90'", "''19 90'' is not a valid integer value"},
        {"a second bar ends the quoted word", 2025, "@_age|'a|b", "''a' is not a valid integer value"},
        {"a line feed runs on", 2025, "@_age|1990\nx", "'1990\nx' is not a valid integer value"},
        {"the English opening quote runs on", 2025, "@_age|1990“", "'1990“' is not a valid integer value"},
        {"beyond 32 bits", 2025, "@_age|4294967296", "'4294967296' is not a valid integer value"},
        {"the second placeholder", 2025, "@_age|1990 @_age|x", "'x' is not a valid integer value"},
        {"Easter in year 0", 0, "@_eastersunday", "Invalid argument to date encode"},
        {"Easter in a negative year", -1, "@_eastersunday", "Invalid argument to date encode"},
        {"Easter in year 10000", 10000, "Wielkanoc @_EasterSunday", "Invalid argument to date encode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            wypelnij_linie(c.line, c.year);
            // Without this a call that returned normally would pass unnoticed, as the comparison
            // is made only in the handler.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.result);
        }
    }
}

TEST(Placeholders, ValueOfOneWord)
{
    EXPECT_EQ(zamien("eastersunday", 2025), "45767");
    EXPECT_EQ(zamien("age|1990", 2025), "35");
    EXPECT_EQ(zamien("", 2025), "");
    // Names compare exactly: zamien gets words already lower-cased.
    EXPECT_EQ(zamien("Age|1990", 2025), "");
}

} // namespace
} // namespace brov::calendar
