/*
 * Checks how a calendar theme travels between a ttheme in memory and its settings files, and how
 * the list of files to pack with it is built. Most tests size the day tables for a year, fill a
 * theme or write raw ini text, then save, read back and compare. The tables must be sized before
 * days are set or read, as their length depends on the year. The fixture points the process-wide
 * program folder at a temporary directory, so ThemeSettingsPath and tempFolder resolve inside it.
 * Raw file text is written as bytes, with \xA4 standing for the "¤" that separates the parts of a
 * day value.
 */
#include "calendar/DefaultTheme.h"
#include "calendar/ThemeFiles.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Error.h"
#include "platform/text/Text.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace brov::calendar;
using brov::test::TempDir;

namespace {

// Gives each test its own program folder on disk and an empty theme. GoogleTest builds a new
// fixture for every test, so nothing set in theme, edit or theme_files carries over to the next
// one.
struct ThemeFolder : ::testing::Test {
    TempDir dir;
    // Taken while the fixture is constructed, before SetUp replaces the folder; reading it any
    // later would save the temporary path instead.
    std::string saved = brov::files::programFolder();
    ttheme theme, edit;
    ForenamesTable forenames{};
    std::vector<std::string> theme_files;

    void SetUp() override
    {
        brov::files::setProgramFolder(dir.str());
        // Writing a placeholder makes temp/ exist, so that a save can put holidays.ini there even
        // when the test writes no file of its own first.
        dir.write("temp/.keep", "");
    }
    // Runs before the members are destroyed, so the global setting stops naming the directory
    // before TempDir goes. It also runs when an assertion in the test has failed.
    void TearDown() override { brov::files::setProgramFolder(saved); }
};

} // namespace

TEST(SplitDayValue, Cases)
{
    // In the 0x1E case the literal is broken before "c.bmp" because c is a hexadecimal digit and
    // would otherwise be read as part of the escape \x1E.
    struct Case {
        const char* name;
        std::string value;
        // The fields of hol stand in another order than the stored parts: the value is text, kind,
        // picture, while the initialiser is picture, text, kind. So "Nowy Rok¤n¤rose.emf" is
        // expected as {"rose.emf", "Nowy Rok", "n"}.
        hol expected;
    } cases[] = {
        {"all three", "Nowy Rok¤n¤rose.emf", {"rose.emf", "Nowy Rok", "n"}},
        {"empty kind and picture", "Tekst¤¤", {"", "Tekst", ""}},
        {"text only", "Tekst", {"", "Tekst", ""}},
        {"empty value", "", {"", "", ""}},
        {"picture without text", "¤¤pic.bmp", {"pic.bmp", "", ""}},
        {"blank kind is none", "T¤  ¤p.bmp", {"p.bmp", "T", ""}},
        {"kind keeps its blanks", "T¤ u¤", {"", "T", " u"}},
        {"picture reduced to its bare name", "T¤u¤C:\\obrazki\\a.bmp", {"a.bmp", "T", "u"}},
        {"unix path too", "T¤u¤/home/x/b.jpg", {"b.jpg", "T", "u"}},
        {"0x1E wins and ¤ stays in the text", "Cena 5¤\x1Eu\x1E" "c.bmp", {"c.bmp", "Cena 5¤", "u"}},
        {"further parts ignored", "a¤b¤c¤d", {"c", "a", "b"}},
        {"a picture name that climbs out names its bare name", "T¤u¤../../x.bmp", {"x.bmp", "T", "u"}},
        {"dot-dot names no picture", "T¤u¤c:\\..", {"", "T", "u"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitDayValue(c.value), c.expected) << c.name;
}

TEST_F(ThemeFolder, SavingAndReopeningGivesTheSameTheme)
{
    // 2028 is a leap year, so February gets 29 entries and day_table[1][28] below exists. Months
    // and days count from 0 in the tables and from 1 in the file: that entry is key 29 of section
    // [2].
    size_day_tables(theme, edit, 2028);
    theme.day_table[0][0] = {"rose.emf", "Nowy Rok", "n"};
    theme.day_table[1][28] = {"", "Leap day", "u"};
    theme.day_table[2][2] = {"pic.bmp", "", ""};
    theme.day_table[3][3] = {"", "", "u"}; // a kind alone is not written
    theme.day_table[4][4] = {"", "Święto ñandú", " u"};
    theme.bg[5] = "june.jpg";
    theme.font_holiday = {"Tahoma", 20, 0x123456, true, false, true, false};
    theme.font_forenames = {"Arial", 9, 0x80000008};
    theme.name = "Mój temat";
    theme.picture_holiday = "rose.emf";
    theme.picture_left = "";
    theme.forename_file = dir.file("none.hlf");
    theme.holiday_file = "/x/polska.hln";
    theme.sunday_like_weekday = theme.weeks_numbers = true;
    WriteThemeSettings(theme, 2028, ThemeSettingsPath(), theme_files);
    // Month by month: each month's background first, then its days' pictures.
    const std::string temp = brov::files::tempFolder();
    // January's rose.emf and March's pic.bmp come before june.jpg because bg[5] belongs to the
    // sixth month. The order is that of collection; sorting is left to ThemeFileList.
    EXPECT_EQ(theme_files, (std::vector<std::string>{temp + "rose.emf", temp + "pic.bmp", temp + "june.jpg"}));

    // A separate, freshly built theme, so a value that was never written cannot pass by lingering
    // from the one that was saved.
    ttheme back, backEdit;
    size_day_tables(back, backEdit, 2028);
    ReadThemeSettings(back, forenames, 2028, ThemeSettingsPath());
    EXPECT_EQ(back.day_table[0][0], theme.day_table[0][0]);
    EXPECT_EQ(back.day_table[1][28], theme.day_table[1][28]);
    EXPECT_EQ(back.day_table[2][2], theme.day_table[2][2]);
    EXPECT_EQ(back.day_table[3][3], hol{});
    EXPECT_EQ(back.day_table[4][4], theme.day_table[4][4]);
    EXPECT_EQ(back.bg, theme.bg);
    EXPECT_EQ(back.font_holiday, theme.font_holiday);
    EXPECT_EQ(back.font_forenames, theme.font_forenames);
    EXPECT_EQ(back.name, theme.name);
    EXPECT_EQ(back.picture_holiday, "rose.emf");
    EXPECT_EQ(back.picture_left, "");
    EXPECT_EQ(back.forename_file, theme.forename_file);
    EXPECT_EQ(back.holiday_file, theme.holiday_file);
    EXPECT_TRUE(back.sunday_like_weekday && back.weeks_numbers);
    EXPECT_FALSE(back.draw_frames || back.outside_numbers);

    // In a common year the key 29 of February is neither written nor read.
    ttheme common, commonEdit;
    // The file still holds the 2028 save with its key 29 in [2], so this read shows that the key
    // is passed over and the table keeps 28 entries.
    size_day_tables(common, commonEdit, 2027);
    ReadThemeSettings(common, forenames, 2027, ThemeSettingsPath());
    EXPECT_EQ(common.day_table[1].size(), 28u);
    // Shrinks the same theme to a common year and saves over the 2028 file: the old key 29 has to
    // be removed, not merely left unwritten.
    size_day_tables(theme, edit, 2027);
    WriteThemeSettings(theme, 2027, ThemeSettingsPath(), theme_files);
    EXPECT_FALSE(brov::settings::IniFile(ThemeSettingsPath()).valueExists("2", "29"));
}

TEST_F(ThemeFolder, DaysHoldingTheCurrencySignComeBackWhole)
{
    // Joined with "¤", the first day would be stored as "a¤b¤u¤" and split into text "a", kind "b"
    // and picture "u". SplitDayValue also accepts 0x1E as the separator, which lets the sign stay
    // inside a part. The last row puts the sign in all three fields at once.
    const hol days[] = {
        {"", "a¤b", "u"},
        {"", "Nowy Rok¤n¤pic.bmp", ""}, // a config.ini text, whole, without a kind
        {"p¤.bmp", "", ""},
        {"", "T", "x¤"},
        {"", " a¤b ", " u"},
        {"¤", "¤", "¤"},
    };
    size_day_tables(theme, edit, 2027);
    for (size_t i = 0; i < std::size(days); ++i)
        theme.day_table[0][i] = days[i];
    // An ordinary day in another month of the same file, to show that days needing special
    // treatment do not change how the others are written.
    theme.day_table[1][0] = {"rose.emf", "Nowy Rok", "n"};
    theme.name = "Plain";
    WriteThemeSettings(theme, 2027, ThemeSettingsPath(), theme_files);

    ttheme back, backEdit;
    size_day_tables(back, backEdit, 2027);
    ReadThemeSettings(back, forenames, 2027, ThemeSettingsPath());
    // Fields are compared one at a time so that a failure tells which part was split wrongly; the
    // message counts days from 1, as the file's keys do.
    for (size_t i = 0; i < std::size(days); ++i) {
        const hol& read = back.day_table[0][i];
        EXPECT_EQ(read.text, days[i].text) << "day " << i + 1;
        EXPECT_EQ(read.kind, days[i].kind) << "day " << i + 1;
        EXPECT_EQ(read.picture, days[i].picture) << "day " << i + 1;
    }
    EXPECT_EQ(back.day_table[1][0], theme.day_table[1][0]);
    // A value without the sign is written as it always was.
    EXPECT_NE(dir.read("temp/holidays.ini").find("[2]\r\n1=Nowy Rok\xA4n\xA4rose.emf\r\n"), std::string::npos);
}

// Reading drops blanks and control characters from both ends of a value and
// then one pair of enclosing quotes: a day value that would lose anything so
// goes in quotes; every other value is written as it always was.
TEST_F(ThemeFolder, DayValuesKeepTheirEnds)
{
    const std::string sign = "\u00A4";
    struct Case {
        const char* what;
        hol day;
        // Kept beside the day because a round trip alone would not notice needless quotes. Only
        // the ends of the joined value matter: "a  " with kind "u" ends in the sign, so its blanks
        // are already protected, while a picture ending in a blank is exposed.
        std::string written; // the value as it stands in the file
    } cases[] = {
        {"leading blanks", {"", "  spacje wiodące", "u"}, "\"  spacje wiodące" + sign + "u" + sign + "\""},
        {"blanks only", {"", "   ", "u"}, "\"   " + sign + "u" + sign + "\""},
        {"a leading tab", {"", "\tTab", ""}, "\"\tTab" + sign + sign + "\""},
        {"a picture ending in a blank", {"kwiat.bmp ", "T", "u"}, "\"T" + sign + "u" + sign + "kwiat.bmp \""},
        {"own enclosing single quotes", {"b'", "'a", "u"}, "\"'a" + sign + "u" + sign + "b'\""},
        {"own enclosing double quotes", {"b\"", "\"a", ""}, "\"\"a" + sign + sign + "b\"\""},
        {"quotes that do not enclose", {"", "\"a\"", ""}, "\"a\"" + sign + sign},
        {"trailing blanks of the text", {"", "a  ", "u"}, "a  " + sign + "u" + sign},
        {"a picture alone", {"pic.bmp", "", ""}, sign + sign + "pic.bmp"},
        {"a plain day", {"rose.emf", "Nowy Rok", "n"}, "Nowy Rok" + sign + "n" + sign + "rose.emf"},
    };
    size_day_tables(theme, edit, 2027);
    for (size_t i = 0; i < std::size(cases); ++i)
        theme.day_table[0][i] = cases[i].day;
    WriteThemeSettings(theme, 2027, ThemeSettingsPath(), theme_files);

    // Decoded to UTF-8 first, since the expected strings in the table are UTF-8 and the sign is a
    // single byte in the file.
    const std::string file = brov::text::decodeFile(dir.read("temp/holidays.ini"));
    ttheme back, backEdit;
    size_day_tables(back, backEdit, 2027);
    ReadThemeSettings(back, forenames, 2027, ThemeSettingsPath());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // The line breaks on both sides pin the whole line, so extra quotes or characters at
        // either end of the value fail the search. Key 1 matches too, because the line break of
        // its section header precedes it.
        EXPECT_NE(file.find("\r\n" + std::to_string(i + 1) + "=" + cases[i].written + "\r\n"), std::string::npos)
            << file;
        const hol& read = back.day_table[0][i];
        EXPECT_EQ(read.text, cases[i].day.text);
        EXPECT_EQ(read.kind, cases[i].day.kind);
        EXPECT_EQ(read.picture, cases[i].day.picture);
    }
}

TEST_F(ThemeFolder, PictureNamesAreReadAsBareNamesInTemp)
{
    // Slashes, backslashes and a drive colon all end the folder part, so "c:rose.emf" leaves
    // "rose.emf". When what is left is ".", ".." or nothing, as in "temp/", the result is empty,
    // meaning no picture.
    struct Case {
        const char* value;
        const char* bare;
    } cases[] = {
        {"../../victim.txt", "victim.txt"},
        {"..\\holidays\\polska.hln", "polska.hln"},
        {"c:\\x\\rose.emf", "rose.emf"},
        {"c:rose.emf", "rose.emf"},
        {"rose.emf", "rose.emf"},
        {"..", ""},
        {".", ""},
        {"images/.", ""},
        {"d:..", ""},
        {"temp/", ""},
    };
    for (const auto& c : cases) {
        const std::string v = c.value;
        dir.write("config.ini", "[main]\r\npicture_holiday=" + v + "\r\npicture_left=" + v + "\r\n");
        ReadDefaultTheme(theme, edit, 2027, dir.file("config.ini"));
        EXPECT_EQ(theme.picture_holiday, c.bare) << "config.ini: " << v;
        EXPECT_EQ(theme.picture_left, c.bare) << "config.ini: " << v;

        // Puts the same value in the three places where this file can name a picture: a month
        // background, a day and the main section. Section [3] with key 4 lands in bg[2] and
        // day_table[2][3].
        dir.write("temp/holidays.ini", "[3]\r\nbg=" + v + "\r\n4=T\xA4u\xA4" + v + "\r\n[main]\r\npicture_holiday=" + v +
                                           "\r\npicture_left=" + v + "\r\n");
        size_day_tables(theme, edit, 2027);
        ReadThemeSettings(theme, forenames, 2027, ThemeSettingsPath());
        EXPECT_EQ(theme.picture_holiday, c.bare) << "holidays.ini: " << v;
        EXPECT_EQ(theme.picture_left, c.bare) << "holidays.ini: " << v;
        EXPECT_EQ(theme.bg[2], c.bare) << "holidays.ini: " << v;
        EXPECT_EQ(theme.day_table[2][3].picture, c.bare) << "holidays.ini: " << v;
    }
}

TEST_F(ThemeFolder, RewritingDropsOldDayKeysButKeepsOtherKeys)
{
    // The theme saved next has nothing in March, so both the day key and bg must go and the
    // section with them, while the unknown key in [main] has to survive.
    dir.write("temp/holidays.ini", "[3]\r\n7=old\xA4u\xA4\r\nbg=old.bmp\r\n[main]\r\ncustom=kept\r\n");
    size_day_tables(theme, edit, 2027);
    WriteThemeSettings(theme, 2027, ThemeSettingsPath(), theme_files);
    brov::settings::IniFile ini(ThemeSettingsPath());
    EXPECT_FALSE(ini.sectionExists("3"));
    EXPECT_EQ(ini.readString("main", "custom", ""), "kept");
    EXPECT_EQ(ini.readString("main", "version", ""), "1.70");
    EXPECT_FALSE(ini.valueExists("main", "lang"));
}

// With no day values (whose "¤" is no UTF-8) in the file, the Windows-1250 bytes
// of "ÓŁ" and "ÓŚ" would make the whole file valid UTF-8 of other letters.
TEST_F(ThemeFolder, NamesThatLookLikeUtf8InWindows1250SurviveASave)
{
    size_day_tables(theme, edit, 2027);
    // In Windows-1250 "ÓŁ" is the bytes D3 A3, which are also a well-formed UTF-8 pair for U+04E3;
    // "ÓŚ" is D3 8C, likewise U+04CC. A reader that took the file for UTF-8 would return those
    // letters instead.
    theme.name = "STÓŁ";
    theme.picture_holiday = "ÓŚMY.bmp";
    theme.bg[0] = "STÓŁ.jpg";
    WriteThemeSettings(theme, 2027, ThemeSettingsPath(), theme_files);

    ttheme back, backEdit;
    size_day_tables(back, backEdit, 2027);
    ReadThemeSettings(back, forenames, 2027, ThemeSettingsPath());
    EXPECT_EQ(back.name, "STÓŁ");
    EXPECT_EQ(back.picture_holiday, "ÓŚMY.bmp");
    EXPECT_EQ(back.bg[0], "STÓŁ.jpg");
}

TEST_F(ThemeFolder, MissingSettingsGiveTheOpenedThemeDefaults)
{
    size_day_tables(theme, edit, 2027);
    // No holidays.ini has been written here, so every value comes from the reader's fallbacks. The
    // default forename file is expected as a full path under the program folder.
    ReadThemeSettings(theme, forenames, 2027, ThemeSettingsPath());
    EXPECT_EQ(theme.font_holiday, (TFont{"SF Intellivised Outline", 46, 0x000000}));
    EXPECT_EQ(theme.font_user_holiday, (TFont{"SF Intellivised Outline", 46, 0x000000}));
    EXPECT_EQ(theme.picture_holiday, "flower.wmf");
    EXPECT_EQ(theme.picture_left, "band_music.wmf");
    EXPECT_EQ(theme.forename_file, dir.str() + "holidays/default.hlf");
    for (const auto& bg : theme.bg)
        EXPECT_EQ(bg, "");
}

TEST_F(ThemeFolder, ABadColourStopsAfterTheDays)
{
    // "blue-ish" cannot be read as a colour. The assertions after the throw fix the reading order:
    // the days are already in the theme, while the name from [main] has not replaced "Old", so a
    // caller that catches the error holds a partly updated theme.
    dir.write("temp/holidays.ini", "[1]\r\n1=Day\xA4\xA4\r\n[font_weekday]\r\ncolor=blue-ish\r\n[main]\r\nname=New\r\n");
    size_day_tables(theme, edit, 2027);
    theme.name = "Old";
    EXPECT_THROW(ReadThemeSettings(theme, forenames, 2027, ThemeSettingsPath()), brov::Error);
    EXPECT_EQ(theme.day_table[0][0].text, "Day");
    EXPECT_EQ(theme.name, "Old");
}

TEST_F(ThemeFolder, FileListIsSortedAndHoldsEachPathOnce)
{
    theme.picture_holiday = "Rose.emf";
    theme.picture_left = "";
    const std::string temp = brov::files::tempFolder();
    std::vector<std::string> collected{temp + "b.bmp", temp + "a.bmp", temp + "b.bmp", temp + "B.bmp",
                                       temp + "Rose.emf"};
    auto list = ThemeFileList(theme, ThemeSettingsPath(), collected);
    // Sorting ignores case, with "B.bmp" ahead of "b.bmp" where only case differs, yet these two
    // stay separate entries. The repeated b.bmp and Rose.emf, the latter both collected and set as
    // picture_holiday, appear once; the empty picture_left adds nothing, and the settings file is
    // added to the list.
    EXPECT_EQ(list, (std::vector<std::string>{temp + "a.bmp", temp + "B.bmp", temp + "b.bmp", temp + "holidays.ini",
                                              temp + "Rose.emf"}));
}

// Themes written on Windows name pictures in any case and hold lower-cased
// members: the list names the file that the page shows, so the save packs it.
TEST_F(ThemeFolder, PicturesNamedInAnotherCaseArePackedAsTheirFiles)
{
    // Rose.emf and rose.emf must be two files, so this test relies on a file system that tells
    // case apart.
    for (const char* f : {"band_music.wmf", "kwiatek.wmf", "tło.jpg", "Rose.emf", "rose.emf"})
        dir.write(std::string("temp/") + f, "x");
    size_day_tables(theme, edit, 2027);
    theme.picture_left = "Band_Music.WMF";
    theme.picture_holiday = "Rose.emf"; // the exact name wins over rose.emf
    theme.day_table[0][0] = {"Kwiatek.WMF", "Nowy Rok", "n"};
    theme.day_table[0][1] = {"KWIATEK.wmf", "Drugi", "u"}; // the same file: packed once
    theme.day_table[0][2] = {"Brak.bmp", "Trzeci", "u"};   // no such file: skipped by the archive
    // Matches "tło.jpg" only if case is folded beyond ASCII, since Ł has to equal ł.
    theme.bg[3] = "TŁO.JPG";
    WriteThemeSettings(theme, 2027, ThemeSettingsPath(), theme_files);
    const std::string temp = brov::files::tempFolder();
    // "Brak.bmp" has no file to match and so keeps the spelling of the theme, while the two
    // spellings of kwiatek.wmf resolve to one path and merge.
    EXPECT_EQ(ThemeFileList(theme, ThemeSettingsPath(), theme_files),
              (std::vector<std::string>{temp + "band_music.wmf", temp + "Brak.bmp", temp + "holidays.ini",
                                        temp + "kwiatek.wmf", temp + "Rose.emf", temp + "tło.jpg"}));
    // The settings file keeps the theme's own spelling.
    brov::settings::IniFile ini(ThemeSettingsPath());
    EXPECT_EQ(ini.readString("main", "picture_left", ""), "Band_Music.WMF");
    EXPECT_EQ(ini.readString("4", "bg", ""), "TŁO.JPG");
}

// A shipped theme names the shipped files by a path relative to the program
// folder, so it finds them wherever the program lies; both settings files read
// both paths alike. Full paths, Windows paths and the empty path (no file)
// are taken as they stand.
TEST_F(ThemeFolder, RelativeFilePathsNameFilesOfTheProgramFolder)
{
    struct Case {
        std::string stored, read;
    } cases[] = {
        {"holidays/polska.hln", dir.str() + "holidays/polska.hln"},
        {"Moje/Imiona.HLF", dir.str() + "Moje/Imiona.HLF"},
        {"/data/Polska.hln", "/data/Polska.hln"},
        {"C:\\Kalendarz\\pl.hln", "C:\\Kalendarz\\pl.hln"},
        {"\\\\serwer\\pl.hln", "\\\\serwer\\pl.hln"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string main = "[main]\r\nforename_file=" + c.stored + "\r\nholiday_file=" + c.stored + "\r\n";
        dir.write("temp/holidays.ini", main);
        size_day_tables(theme, edit, 2027);
        ReadThemeSettings(theme, forenames, 2027, ThemeSettingsPath());
        EXPECT_EQ(theme.holiday_file, c.read) << "theme, " << c.stored;
        EXPECT_EQ(theme.forename_file, c.read) << "theme, " << c.stored;

        dir.write("config.ini", main);
        // Built anew in each round, so a path left from the previous case cannot stand in for one
        // that ReadDefaultTheme failed to set, which matters most for the empty path.
        ttheme reset, resetEdit;
        ReadDefaultTheme(reset, resetEdit, 2027, dir.file("config.ini"));
        EXPECT_EQ(reset.holiday_file, c.read) << "config, " << c.stored;
        EXPECT_EQ(reset.forename_file, c.read) << "config, " << c.stored;
    }
}
