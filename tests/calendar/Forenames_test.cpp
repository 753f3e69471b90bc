/*
 * Checks the built-in forename table and load_forenames, which lays a names file over it. The
 * loader has two outcomes: with no readable file the caller's table stays as it was, and with one,
 * even an empty one, the table is replaced whole, from the file where it has an entry and from the
 * built-in names elsewhere. Tables are indexed by month - 1 and day - 1 and have 31 slots for each
 * month. Tests of the loader write their files to a directory of their own and mostly start from a
 * table of marker texts, so that a slot left over is seen.
 */
#include "calendar/Forenames.h"

#include "calendar/default_forenames.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace brov::calendar {
namespace {

namespace fs = std::filesystem;

TEST(DefaultForenames, FillsEveryDayOfALeapYearAndNoOther)
{
    std::set<std::string_view> texts;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
            std::string_view entry = default_forenames[m - 1][d - 1];
            // 2024 is a leap year, so 29 February must be filled, while slots past the end of a
            // month, such as 30 February, must be empty.
            if (d > days(m, 2024)) {
                EXPECT_TRUE(entry.empty()) << m << "/" << d;
                continue;
            }
            EXPECT_FALSE(entry.empty()) << m << "/" << d;
            texts.insert(entry);
            // Printed as they stand: nothing the page or a settings file would
            // read as markup, and every character fits the legacy code page.
            EXPECT_EQ(entry.find_first_of(",\"/"), std::string_view::npos) << entry;
            EXPECT_EQ(entry.find("@_"), std::string_view::npos) << entry;
            bool lossless = false;
            // Called for its flag alone; the encoded bytes are dropped.
            text::encode(entry, 1250, &lossless);
            EXPECT_TRUE(lossless && text::isValidUtf8(entry)) << entry;
        }
    // The 366 filled days hold 239 different texts, so 127 of them repeat an earlier one.
    // Rewording an entry can change this count.
    EXPECT_EQ(texts.size(), 239u);
}

TEST(DefaultForenames, NamedDays)
{
    const struct {
        int month;
        int day;
        const char* text;
    } cases[] = {
        {1, 1, "Mieczysława"}, {1, 6, "Trzech Króli"},   {3, 8, "Dzień Kobiet"}, {6, 29, "Piotra i Pawła"},
        {12, 24, "Adama i Ewy"}, {12, 31, "Sylwestra"}, {2, 29, "Wiktora"},      {5, 31, "Anieli"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(default_forenames[c.month - 1][c.day - 1], c.text) << c.month << "/" << c.day;
    // 13 February, 12 March and 9 May share one forename of their own.
    std::string_view shared = default_forenames[1][12];
    EXPECT_EQ(default_forenames[2][11], shared);
    EXPECT_EQ(default_forenames[4][8], shared);
    // Two names joined in one entry would have a space between them.
    EXPECT_EQ(shared.find(' '), std::string_view::npos);
}

class LoadForenames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name of the running test is part of the path, so tests run side by side do not share
        // files.
        dir_ = fs::path(::testing::TempDir()) /
               ("forenames_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left if it ended before TearDown.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const std::string& name, const std::string& bytes)
    {
        std::string path = (dir_ / name).string();
        // Binary mode keeps \r\n and the code page bytes as given. The unnamed stream closes at
        // the end of this statement, so the file is complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static ForenamesTable builtIn()
    {
        ForenamesTable t;
        for (size_t m = 0; m < 12; ++m)
            for (size_t d = 0; d < 31; ++d)
                t[m][d] = std::string(default_forenames[m][d]);
        return t;
    }

    static ForenamesTable marked()
    {
        ForenamesTable t;
        // The marks use the zero-based indexes: 1 January holds "held 0/0". No built-in name looks
        // like that.
        for (size_t m = 0; m < 12; ++m)
            for (size_t d = 0; d < 31; ++d)
                t[m][d] = "held " + std::to_string(m) + "/" + std::to_string(d);
        return t;
    }

    fs::path dir_;
};

TEST_F(LoadForenames, WithoutAFileTheTableKeepsWhatItHeld)
{
    // A directory with the right ending exists as a path but cannot be read as a file, and must
    // count as no file.
    fs::create_directories(dir_ / "folder.hlf");
    for (const std::string& path : {std::string(), (dir_ / "missing.hlf").string(), (dir_ / "folder.hlf").string()}) {
        ForenamesTable t = marked();
        load_forenames(t, path);
        EXPECT_EQ(t, marked()) << "'" << path << "'";
    }
}

TEST_F(LoadForenames, AnEmptyFileGivesTheBuiltInTable)
{
    ForenamesTable t = marked();
    load_forenames(t, file("empty.hlf", ""));
    EXPECT_EQ(t, builtIn());
}

TEST_F(LoadForenames, FileEntriesWinAndTheBuiltInTableFillsTheRest)
{
    struct Case {
        const char* what;
        const char* content;
        std::vector<std::tuple<int, int, std::string>> changed; // month, day, text
    };
    // A day the month lacks still has a slot: 30 February goes to t[1][29]. In the Windows-1250
    // case \xA3 and \xAF stand for Ł and Ż, and the literal is split after \xAF because the
    // following "a" would be read as another hexadecimal digit.
    const Case cases[] = {
        {"an empty value clears the day", "[1]\r\n1=\r\n", {{1, 1, ""}}},
        {"values stand as written, placeholders and line breaks included",
         "[2]\r\n14=Walentynki / Zakochanych\r\n[12]\r\n24=Wigilia @_age|0\r\n",
         {{2, 14, "Walentynki / Zakochanych"}, {12, 24, "Wigilia @_age|0"}}},
        {"days a month lacks are read too", "[2]\n30=Nikogo\n", {{2, 30, "Nikogo"}}},
        {"section and key names are numbers in any case of letters", "[ 3 ]\n 8 = Kobiet \n", {{3, 8, "Kobiet"}}},
        {"sections and keys outside the ranges are ignored", "[0]\n1=a\n[13]\n1=b\n[1]\n0=c\n32=d\nx=e\n", {}},
        {"a Windows-1250 file", "[1]\r\n2=\xA3ucji i \xAF" "anety\r\n", {{1, 2, "Łucji i Żanety"}}},
        {"a UTF-8 file", "\xEF\xBB\xBF[1]\n2=Łucji\n", {{1, 2, "Łucji"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Expected tables start from the built-in names, not from the marks, as a file that was
        // read replaces the whole table.
        ForenamesTable expected = builtIn();
        for (const auto& [m, d, text] : c.changed)
            expected[static_cast<size_t>(m - 1)][static_cast<size_t>(d - 1)] = text;
        ForenamesTable t = marked();
        load_forenames(t, file("names.hlf", c.content));
        EXPECT_EQ(t, expected);
    }
}

TEST_F(LoadForenames, RemovingTheFileKeepsTheLastRead)
{
    std::string path = file("names.hlf", "[7]\n1=Haliny i Mariana\n");
    ForenamesTable t;
    load_forenames(t, path);
    // A copy taken before the file goes away, to compare with after the second load.
    ForenamesTable read = t;
    EXPECT_EQ(read[6][0], "Haliny i Mariana");
    fs::remove(path);
    load_forenames(t, path);
    EXPECT_EQ(t, read);
}

} // namespace
} // namespace brov::calendar
