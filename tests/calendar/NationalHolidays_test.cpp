/*
 * Checks how a national holiday file becomes entries in a theme's day tables, from single rules up
 * to the shipped Polish and Spanish files. Most tests use the HolidayFile fixture: a file is
 * written, the tables are sized for the year, the file is loaded, and placed() collects the
 * entries of kind "n" for comparison. A section gives either a fixed month and day or a formula
 * whose value is a day serial. Failures arrive as brov::Error, and the tests tell those that end a
 * load at once from those raised after the remaining sections have been placed.
 */
#include "calendar/DateSerial.h"
#include "calendar/NationalHolidays.h"
#include "calendar/ReportedFiles.h"
#include "formula/CalcExpress.h"
#include "platform/text/Error.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace brov::calendar;
using brov::test::TempDir;

namespace {

struct HolidayFile : ::testing::Test {
    TempDir dir;
    // The same evaluator serves each load of a test, so a case that follows a failed formula also
    // shows that the failure left nothing behind in it.
    brov::formula::TCalcExpress ce;
    ttheme theme, edit;

    void load(const std::string& content, int64_t year)
    {
        dir.write("t.hln", content);
        // Sizing must come before loading, because a new theme has no days to fill. It also blanks
        // the tables, without which the entries of one case would show up in the next.
        size_day_tables(theme, edit, year);
        LoadNationalHolidays(dir.file("t.hln"), theme, year, EvaluatorOf(ce));
    }
    // The national holidays as month, day and text.
    std::set<std::tuple<int, int, std::string>> placed() const
    {
        // Table indexes start at 0 and months and days at 1, hence the + 1 on both. The user's own
        // days, kind "u", and texts without a kind are left out.
        std::set<std::tuple<int, int, std::string>> out;
        for (size_t m = 0; m < theme.day_table.size(); ++m)
            for (size_t d = 0; d < theme.day_table[m].size(); ++d)
                if (theme.day_table[m][d].kind == "n")
                    out.emplace(int(m + 1), int(d + 1), theme.day_table[m][d].text);
        return out;
    }
};

std::string section(int n, const std::string& keys)
{
    return "[" + std::to_string(n) + "]\r\n" + keys + "\r\n";
}

using Placed = std::set<std::tuple<int, int, std::string>>;

} // namespace

// A missing or empty section ends the reading, so what follows a gap is never seen. A section
// whose date cannot be used is only skipped, and the next one is still read.
TEST_F(HolidayFile, SectionsAndFixedDates)
{
    // Serials count days from 30 December 1899, so 45767 is 20 April 2025, that year's Easter
    // Sunday. Adding 0.75 stays on that day, but 0.9999999999 is within half a millisecond of
    // midnight and rounds to 21 April. Easter plus 365 is 20 April 2026, and its month and day are
    // used in the 2025 table. The month 65541 is 65536 + 5 and is taken as 5. -693594 is the day
    // before 1 January of year 1.
    struct Case {
        const char* name;
        std::string file;
        int64_t year;
        Placed expected;
    } cases[] = {
        {"first section must be 1", section(2, "m=1\r\nd=1\r\nname=A"), 2025, {}},
        {"stops at a gap", section(1, "m=1\r\nd=1\r\nname=A") + section(2, "m=1\r\nd=2\r\nname=B") +
                               section(4, "m=1\r\nd=4\r\nname=D"),
         2025, {{1, 1, "A"}, {1, 2, "B"}}},
        {"leading zero is another name", section(1, "m=1\r\nd=1\r\nname=A") + "[02]\r\nm=1\r\nd=2\r\nname=B\r\n", 2025,
         {{1, 1, "A"}}},
        {"empty section stops", section(1, "m=1\r\nd=1\r\nname=A") + "[2]\r\n" + section(3, "m=1\r\nd=3\r\nname=C"),
         2025, {{1, 1, "A"}}},
        {"29 February in a leap year", section(1, "m=2\r\nd=29\r\nname=L"), 2024, {{2, 29, "L"}}},
        {"29 February in a common year", section(1, "m=2\r\nd=29\r\nname=L"), 2025, {}},
        {"days and months out of range",
         section(1, "m=4\r\nd=31\r\nname=X") + section(2, "m=13\r\nd=1\r\nname=X") +
             section(3, "m=5\r\nd=0\r\nname=X") + section(4, "m=5\r\nname=X") + section(5, "m=65541\r\nd=2\r\nname=W"),
         2025, {{5, 2, "W"}}},
        {"number forms and junk", section(1, "m=$3\r\nd=0x4\r\nname=H") + section(2, "m=abc\r\nd=5\r\nname=J"), 2025,
         {{3, 4, "H"}}},
        {"first of two for one day wins", section(1, "m=6\r\nd=1\r\nname=One") + section(2, "m=6\r\nd=1\r\nname=Two"),
         2025, {{6, 1, "One"}}},
        {"missing name gives an empty text", section(1, "m=7\r\nd=7"), 2025, {{7, 7, ""}}},
        {"a fixed date never uses its formula", section(1, "m=1\r\nd=9\r\nexpr=@_eastersunday\r\nname=F"), 2025,
         {{1, 9, "F"}}},
        {"Easter Monday and Ash Wednesday",
         section(1, "expr=@_eastersunday+1\r\nname=Mon") + section(2, "expr=@_eastersunday-46\r\nname=Ash"), 2025,
         {{4, 21, "Mon"}, {3, 5, "Ash"}}},
        {"a value in another year places month and day",
         section(1, "expr=@_eastersunday+365\r\nname=Y"), 2025, {{4, 20, "Y"}}},
        {"whole-day part and nearest millisecond",
         section(1, "expr=45767+0.75\r\nname=A") + section(2, "expr=45767+0.9999999999\r\nname=B"), 2025,
         {{4, 20, "A"}, {4, 21, "B"}}},
        {"before year 1 and far away place nothing",
         section(1, "expr=-693594\r\nname=A") + section(2, "expr=1e12\r\nname=B") + section(3, "m=1\r\nd=1\r\nname=C"),
         2025, {{1, 1, "C"}}},
    };
    for (const auto& c : cases) {
        load(c.file, c.year);
        EXPECT_EQ(placed(), c.expected) << c.name;
    }
}

TEST_F(HolidayFile, ReadsAtMost254Sections)
{
    std::string file;
    // 45658 is 1 January 2025, so section n falls on day n of the year. With no two sections on
    // one day, the number of entries equals the number of sections read.
    for (int n = 1; n <= 300; ++n)
        file += section(n, "expr=" + std::to_string(45658 + n - 1) + "\r\nname=" + std::to_string(n));
    load(file, 2025);
    Placed got = placed();
    EXPECT_EQ(got.size(), 254u);
    EXPECT_TRUE(got.count({9, 11, "254"})); // 1 January 2025 + 253 days
    EXPECT_FALSE(got.count({9, 12, "255"}));
}

TEST_F(HolidayFile, OwnHolidaysWinAndLoadingTwiceChangesNothing)
{
    size_day_tables(theme, edit, 2025);
    // Two kinds of occupied day: one the user owns, marked "u", and one with a text but no kind.
    // Only the first is protected from the load.
    theme.day_table[0][0] = hol{"mine.bmp", "Own", "u"};
    theme.day_table[4][0] = hol{"pic.bmp", "From config", ""};
    dir.write("t.hln", section(1, "m=1\r\nd=1\r\nname=Nowy Rok") + section(2, "m=5\r\nd=1\r\nname=Pracy"));
    LoadNationalHolidays(dir.file("t.hln"), theme, 2025, EvaluatorOf(ce));
    EXPECT_EQ(theme.day_table[0][0], (hol{"mine.bmp", "Own", "u"}));
    // The national text replaces the one without a kind, while the picture, which the file does
    // not supply, stays.
    EXPECT_EQ(theme.day_table[4][0], (hol{"pic.bmp", "Pracy", "n"}));
    auto before = theme.day_table;
    LoadNationalHolidays(dir.file("t.hln"), theme, 2025, EvaluatorOf(ce));
    EXPECT_EQ(theme.day_table, before);

    ClearNationalHolidays(theme);
    // Clearing empties the text and kind but keeps the picture. "From config" does not return,
    // since the load overwrote it.
    EXPECT_EQ(theme.day_table[4][0], (hol{"pic.bmp", "", ""}));
    EXPECT_EQ(theme.day_table[0][0], (hol{"mine.bmp", "Own", "u"}));
    // Clearing must also cope with a theme whose tables were never sized.
    ttheme empty;
    ClearNationalHolidays(empty);
    EXPECT_TRUE(empty.day_table.empty());
}

TEST_F(HolidayFile, MissingFileLoadsNothing)
{
    size_day_tables(theme, edit, 2025);
    // A file that does not exist is no error: the call returns normally and the tables stay as
    // they were.
    LoadNationalHolidays(dir.file("none.hln"), theme, 2025, EvaluatorOf(ce));
    EXPECT_TRUE(placed().empty());
}

TEST_F(HolidayFile, FailuresEndTheLoadAndKeepWhatWasPlaced)
{
    // These formulas parse but fail while their value is worked out. That ends the load at once,
    // unlike a formula that does not parse. In the last case the year 10000 is beyond what the
    // date encoding accepts; the fixed date in section 1 needs no serial and is still placed.
    struct Case {
        const char* name;
        std::string badKeys;
        int64_t year;
        std::string error;
    } cases[] = {
        {"division by zero", "expr=1/0", 2025, "Floating point division by zero"},
        {"bad placeholder argument", "expr=@_age|19x", 2025, "'19x' is not a valid integer value"},
        {"year without a date", "expr=@_eastersunday", 10000, "Invalid argument to date encode"},
    };
    for (const auto& c : cases) {
        std::string file = section(1, "m=1\r\nd=2\r\nname=Before") + section(2, c.badKeys + "\r\nname=Bad") +
                           section(3, "m=1\r\nd=3\r\nname=After");
        try {
            load(file, c.year);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const brov::Error& e) {
            EXPECT_EQ(e.what(), c.error) << c.name;
        }
        // "After" is missing because section 3 was never reached, and "Before" stays because
        // nothing is rolled back.
        EXPECT_EQ(placed(), (Placed{{1, 2, "Before"}})) << c.name;
    }
}

TEST_F(HolidayFile, AFormulaThatDoesNotParseIsSkippedAndNamedAsTheFileHasIt)
{
    struct Case {
        const char* name;
        std::string formula;
    } cases[] = {
        {"an operator without its operand", "1+*2"},
        {"a placeholder and a dangling operator", "@_eastersunday+"},
        {"an empty formula", ""},
        {"a variable name", "x+1"},
    };
    for (const auto& c : cases) {
        // Sections 2 and 3 are both broken, which shows that the error names the first one and
        // that reading goes on to section 4. An expr key with an empty value counts as broken,
        // whereas a section with no expr at all is passed over in silence.
        std::string file = section(1, "m=1\r\nd=2\r\nname=Before") +
                           section(2, "expr=" + c.formula + "\r\nname=Bad") +
                           section(3, "expr=1+\r\nname=Also bad") + section(4, "m=1\r\nd=3\r\nname=After");
        try {
            load(file, 2025);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const brov::Error& e) {
            // The formula is quoted as written in the file, so @_eastersunday appears by name and
            // not as the number put in its place.
            EXPECT_EQ(e.what(), "Invalid holiday formula in " + dir.file("t.hln") + ", section [2]: " + c.formula)
                << c.name;
        }
        EXPECT_EQ(placed(), (Placed{{1, 2, "Before"}, {1, 3, "After"}})) << c.name;
    }
}

TEST_F(HolidayFile, AFileTellsItsBrokenFormulaOnceUntilItChanges)
{
    ReportedFiles reported;
    // Clearing first makes the Kings entry checked below the work of this load and not a remnant
    // of the one before. All steps share one ReportedFiles, which is what carries the memory from
    // load to load.
    auto loadAgain = [&](const std::string& path) {
        ClearNationalHolidays(theme);
        LoadNationalHolidays(path, theme, 2025, EvaluatorOf(ce), &reported);
    };
    const std::string broken = section(1, "expr=@_eastersunday+\r\nname=Bad") + section(2, "m=1\r\nd=6\r\nname=Kings");
    dir.write("t.hln", broken);
    dir.write("other.hln", broken);
    size_day_tables(theme, edit, 2025);
    // The steps depend on their order, each building on what reported has already seen. other.hln
    // has the same content as t.hln and still reports, so the path counts; the edited t.hln
    // reports again, so a known path alone does not silence it.
    struct Step {
        const char* name;
        std::string file;
        std::string rewrite; // new content first, when not empty
        bool reports;
    } steps[] = {
        {"the first load", "t.hln", "", true},
        {"the same file again", "t.hln", "", false},
        {"and again", "t.hln", "", false},
        {"another file with the same fault", "other.hln", "", true},
        {"the file edited, still broken", "t.hln", broken + section(3, "m=1\r\nd=1\r\nname=New"), true},
        {"the edited file again", "t.hln", "", false},
    };
    for (const auto& step : steps) {
        if (!step.rewrite.empty())
            dir.write(step.file, step.rewrite);
        bool thrown = false;
        try {
            loadAgain(dir.file(step.file));
        } catch (const brov::Error&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, step.reports) << step.name;
        EXPECT_EQ(placed().count({1, 6, "Kings"}), 1u) << step.name << ": the rest is loaded either way";
    }
}

// Public holidays as the laws of the two countries give them, with Easter from
// an algorithm other than the program's (Meeus, Jones and Butcher).
namespace {

// Gives month and day of Easter Sunday in the Gregorian calendar, using integer division
// throughout. For 2025: a = 11, g = 6, h = 23, l = 6 and m = 0, so the last sum is 23 + 6 + 114 =
// 143; 143 / 31 = 4 and 143 % 31 + 1 = 20, which is 20 April.
std::pair<int, int> easterMeeus(int y)
{
    int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    int m = (a + 11 * h + 22 * l) / 451;
    int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return {month, day};
}

std::pair<int, int> easterPlus(int y, int days)
{
    auto [m, d] = easterMeeus(y);
    // Going through the serial carries the offset over month ends: 20 April 2025 plus 49 days is 8
    // June. Only Easter itself is independent of the program here; the day arithmetic is its own.
    CivilDate date = DecodeDate(EncodeDate(y, m, d) + days);
    return {date.month, date.day};
}

std::set<std::pair<int, int>> polishHolidays(int y)
{
    std::set<std::pair<int, int>> s{{1, 1}, {5, 1}, {5, 3}, {8, 15}, {11, 1}, {11, 11}, {12, 25}, {12, 26}};
    if (y >= 2011)
        s.insert({1, 6}); // Epiphany, a day off again since 2011
    if (y >= 2025)
        s.insert({12, 24}); // Christmas Eve, a day off since 2025
    // Easter Sunday, Easter Monday, Pentecost and Corpus Christi, as days after Easter.
    for (int offset : {0, 1, 49, 60})
        s.insert(easterPlus(y, offset));
    return s;
}

std::set<std::pair<int, int>> spanishHolidays(int y)
{
    std::set<std::pair<int, int>> s{{1, 1}, {1, 6}, {5, 1}, {8, 15}, {10, 12}, {11, 1}, {12, 6}, {12, 8}, {12, 25}};
    s.insert(easterPlus(y, -2)); // Good Friday
    return s;
}

} // namespace

TEST_F(HolidayFile, ShippedFilesAgreeWithThePublishedLists)
{
    // Each shipped file is paired with the function that builds its expected dates for a year.
    struct Case {
        const char* file;
        std::set<std::pair<int, int>> (*expected)(int);
    } cases[] = {{"polska.hln", polishHolidays}, {"espana.hln", spanishHolidays}};
    for (const auto& c : cases) {
        const std::string path = std::string(BROV_SOURCE_DIR) + "/data/holidays/" + c.file;
        // The range takes in years before and after 2011 and 2025, when the Polish list grows, so
        // a rule that starts a year early or late shows up.
        for (int y = 2000; y <= 2040; ++y) {
            size_day_tables(theme, edit, y);
            LoadNationalHolidays(path, theme, y, EvaluatorOf(ce));
            std::set<std::pair<int, int>> got;
            for (const auto& [m, d, text] : placed()) {
                got.insert({m, d});
                EXPECT_FALSE(text.empty()) << c.file << " " << y;
            }
            // Comparing whole sets catches a holiday too many as well as one that is missing.
            EXPECT_EQ(got, c.expected(y)) << c.file << " " << y;
        }
    }
    size_day_tables(theme, edit, 2025);
    LoadNationalHolidays(std::string(BROV_SOURCE_DIR) + "/data/holidays/polska.hln", theme, 2025, EvaluatorOf(ce));
    // Index [3][20] is 21 April, the day after Easter 2025, and [11][23] is 24 December, in the
    // first year it is a day off.
    EXPECT_EQ(theme.day_table[3][20].text, "Poniedziałek Wielkanocny");
    EXPECT_EQ(theme.day_table[11][23].text, "Wigilia Bożego Narodzenia");
    // Sizing again blanks the Polish entries, so the names checked next can only come from the
    // Spanish file.
    size_day_tables(theme, edit, 2025);
    LoadNationalHolidays(std::string(BROV_SOURCE_DIR) + "/data/holidays/espana.hln", theme, 2025, EvaluatorOf(ce));
    EXPECT_EQ(theme.day_table[0][0].text, "Año Nuevo");
    // 18 April 2025, two days before Easter.
    EXPECT_EQ(theme.day_table[3][17].text, "Viernes Santo");
}
