/*
 * Checks colour names, the default theme kept in config.ini, the clean-up of temp/ and the sizing
 * of the day tables, mostly against a real folder on disk. The theme tests build a ProgramFolder,
 * which points the global program folder at a fresh temporary directory, so that resets, saves and
 * deletions work there. After the call they compare the theme's fields, the files left behind, or
 * both. Day tables are indexed from zero, month first, so day_table[1][28] is 29 February, and
 * they are empty until a reset or size_day_tables fills them.
 */
#include "calendar/Colors.h"
#include "calendar/DefaultTheme.h"
#include "calendar/ThemeSettings.h"
#include "platform/files/Files.h"
#include "platform/text/Error.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace brov::calendar;
using brov::test::TempDir;

namespace {

// A program folder with images/ and temp/, as the installed program has.
struct ProgramFolder {
    TempDir dir;
    // Read before the constructor body replaces the global folder, so the destructor can put the
    // old one back. Without that, later tests in the same process would go on using this test's
    // directory.
    std::string saved = brov::files::programFolder();
    ProgramFolder()
    {
        brov::files::setProgramFolder(dir.str());
        dir.write("images/band_music.wmf", "band");
        dir.write("images/bv_rose.emf", "rose");
        dir.write("temp/.keep", "");
    }
    // A destructor's body runs before its members are destroyed, so the old folder is in force
    // again while dir still exists.
    ~ProgramFolder() { brov::files::setProgramFolder(saved); }
};

} // namespace

TEST(Colors, NamesAndNumbersBothWays)
{
    // The text written back need not be the text that was read. Red is the low byte, so 255 is
    // 0x0000FF and comes back as clRed; -1 wraps to 0xFFFFFFFF, which has no name and comes back
    // as eight hex digits. Names are matched without regard to case.
    struct Case {
        const char* text;
        TColor value;
        const char* written;
    } cases[] = {
        {"clBlack", 0x000000, "clBlack"},
        {"clred", 0x0000FF, "clRed"},
        {"CLNAVY", 0x800000, "clNavy"},
        {"clBtnFace", 0x8000000F, "clBtnFace"},
        {"clInfoBk", 0x80000018, "clInfoBk"},
        {"clNone", 0x1FFFFFFF, "clNone"},
        {"$00123456", 0x123456, "$00123456"},
        {"255", 0xFF, "clRed"},
        {"-1", 0xFFFFFFFF, "$FFFFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringToColor(c.text), c.value) << c.text;
        EXPECT_EQ(ColorToString(c.value), c.written) << c.text;
    }
    EXPECT_THROW(StringToColor("reddish"), brov::Error);
}

TEST(DefaultTheme, WithoutConfigTheResetGivesTheBuiltInTheme)
{
    ProgramFolder pf;
    ttheme theme, edit;
    // A background left over from an earlier theme; it gives the check on bg[3] below something
    // that the reset has to clear.
    theme.bg[3] = "old.bmp";
    ReadDefaultTheme(theme, edit, 2027, pf.dir.file("config.ini"));
    EXPECT_EQ(theme.font_holiday, (TFont{"SF Intellivised Outline", 46, 0x0000FF}));
    EXPECT_EQ(theme.font_weekday, (TFont{"SF Intellivised", 46, 0x000000}));
    EXPECT_EQ(theme.font_user_holiday, (TFont{"SF Intellivised Outline", 46, 0x800000}));
    EXPECT_EQ(theme.font_forenames, (TFont{"Arial", 10, 0x000000}));
    EXPECT_EQ(theme.name, "Default");
    EXPECT_EQ(theme.picture_holiday, "bv_rose.emf");
    EXPECT_EQ(theme.picture_left, "band_music.wmf");
    // Only the path is set: the fixture creates no holidays folder, so the reset does not depend
    // on the file being there.
    EXPECT_EQ(theme.forename_file, pf.dir.str() + "holidays/default.hlf");
    EXPECT_EQ(theme.holiday_file, "");
    EXPECT_FALSE(theme.sunday_like_weekday || theme.draw_frames || theme.weeks_numbers || theme.outside_numbers);
    EXPECT_EQ(theme.bg[3], "");
    ASSERT_EQ(theme.day_table.size(), 12u);
    EXPECT_EQ(theme.day_table[1].size(), 28u);
    EXPECT_EQ(edit.day_table[1].size(), 28u);
    // Before the reset the two pictures exist only in images/, so finding them here shows that it
    // copied them.
    EXPECT_EQ(pf.dir.read("temp/band_music.wmf"), "band");
    EXPECT_EQ(pf.dir.read("temp/bv_rose.emf"), "rose");
}

TEST(DefaultTheme, ResetReadsDayTextsWholeAndKeepsShippedCopies)
{
    ProgramFolder pf;
    pf.dir.write("temp/bv_rose.emf", "mine");
    // The bytes are Windows-1250, where \xEA is ę and \xF3 is ó, and the theme is expected to hold
    // UTF-8. The entry for 31 April has no day to go to and is dropped, while 30=ok after it is
    // still read. size=abc and weeks_numbers=x are no numbers and fall back to 46 and false;
    // style_italic=5 counts as set.
    pf.dir.write("config.ini",
                 "[1]\r\n1=Nowy Rok\xA4n\xA4pic.bmp\r\n"
                 "[2]\r\n29=Przest\xEApny\r\n"
                 "[4]\r\n31=never\r\n30=ok\r\n"
                 "[font_weekday]\r\nname=Tahoma\r\nsize=abc\r\ncolor=$00112233\r\nstyle_bold=1\r\nstyle_italic=5\r\n"
                 "[main]\r\nname=M\xF3j\r\npicture_holiday=c:\\x\\rose.emf\r\ndraw_frames=1\r\nweeks_numbers=x\r\n");
    // The same file is read for a leap year and a common one: the entry for 29 February lands at
    // index 28 in 2028 and has no place in 2027.
    for (int year : {2028, 2027}) {
        ttheme theme, edit;
        ReadDefaultTheme(theme, edit, year, pf.dir.file("config.ini"));
        // The ¤ signs are ordinary characters here: the whole value becomes the text, and neither
        // a kind nor a picture is split off.
        EXPECT_EQ(theme.day_table[0][0].text, "Nowy Rok¤n¤pic.bmp");
        EXPECT_EQ(theme.day_table[0][0].kind, "");
        EXPECT_EQ(theme.day_table[0][0].picture, "");
        EXPECT_EQ(theme.day_table[3][29].text, "ok");
        EXPECT_EQ(theme.day_table[3].size(), 30u);
        if (year == 2028)
            EXPECT_EQ(theme.day_table[1][28].text, "Przestępny");
        else
            EXPECT_EQ(theme.day_table[1].size(), 28u);
        EXPECT_EQ(theme.font_weekday, (TFont{"Tahoma", 46, 0x112233, true, true}));
        EXPECT_EQ(theme.name, "Mój");
        // A picture name is a name in temp/, wherever config.ini says it lies.
        EXPECT_EQ(theme.picture_holiday, "rose.emf");
        EXPECT_TRUE(theme.draw_frames);
        EXPECT_FALSE(theme.weeks_numbers);
    }
    // A shipped picture is copied only when temp/ has no file of that name, so one already there
    // survives both resets.
    EXPECT_EQ(pf.dir.read("temp/bv_rose.emf"), "mine");
}

TEST(DefaultTheme, AColourThatIsNoColourStopsHalfWay)
{
    ProgramFolder pf;
    // Reading goes through the day texts, then the fonts, then [main], and the bad colour sits in
    // the second font. What comes before it is already in the theme when the error is thrown; what
    // comes after keeps its previous value.
    pf.dir.write("config.ini", "[1]\r\n1=Nowy Rok\r\n"
                               "[font_holiday]\r\nname=Verdana\r\nsize=20\r\n"
                               "[font_weekday]\r\nname=Tahoma\r\ncolor=reddish\r\n"
                               "[main]\r\nname=Never\r\n");
    ttheme theme, edit;
    theme.name = "Previous";
    theme.font_forenames = TFont{"Previous", 3, 1};
    try {
        ReadDefaultTheme(theme, edit, 2027, pf.dir.file("config.ini"));
        FAIL() << "a bad colour was read";
    } catch (const brov::Error& e) {
        EXPECT_STREQ(e.what(), "'reddish' is not a valid integer value");
    }
    EXPECT_EQ(theme.day_table[0][0].text, "Nowy Rok");
    EXPECT_EQ(theme.font_holiday.name, "Verdana");
    // The name is stored before the colour is parsed, so this font is left half new.
    EXPECT_EQ(theme.font_weekday.name, "Tahoma");
    EXPECT_EQ(theme.font_forenames, (TFont{"Previous", 3, 1}));
    EXPECT_EQ(theme.name, "Previous");

    // A very first reset that stops still leaves four usable fonts.
    ttheme first, firstEdit;
    EXPECT_THROW(ReadDefaultTheme(first, firstEdit, 2027, pf.dir.file("config.ini")), brov::Error);
    for (const TFont* f : {&first.font_user_holiday, &first.font_forenames}) {
        EXPECT_FALSE(f->name.empty());
        EXPECT_GT(f->size, 0);
    }
}

TEST(DefaultTheme, SavingWritesFontsThenMainAndNothingElse)
{
    ProgramFolder pf;
    pf.dir.write("config.ini", "[1]\r\n1=hand written\r\n[main]\r\nlang=polski\r\n");
    ttheme theme;
    theme.font_holiday = TFont{"SF Intellivised Outline", 46, 0x0000FF, true};
    theme.name = "Default";
    theme.picture_holiday = "bv_rose.emf";
    theme.draw_frames = true;
    SaveDefaultTheme(theme, pf.dir.file("config.ini"));
    std::string written = pf.dir.read("config.ini");
    // Saving replaces the whole file and merges nothing, so the day text and the lang key are
    // gone.
    EXPECT_EQ(written.find("[1]"), std::string::npos);
    EXPECT_EQ(written.find("lang"), std::string::npos);
    EXPECT_EQ(written.substr(0, written.find("[font_weekday]")),
              "[font_holiday]\r\nname=SF Intellivised Outline\r\nsize=46\r\ncolor=clRed\r\nstyle_bold=1\r\n"
              "style_italic=0\r\nstyle_underline=0\r\nstyle_strikeout=0\r\n\r\n");
    size_t fh = written.find("[font_holiday]"), fw = written.find("[font_weekday]"),
           fu = written.find("[font_user_holiday]"), ff = written.find("[font_forenames]"), m = written.find("[main]");
    // For a missing section find gives npos, the largest size_t, so the chain fails when one of
    // the four fonts is absent. A missing [main] would pass here and is caught by the next check.
    EXPECT_TRUE(fh < fw && fw < fu && fu < ff && ff < m);
    EXPECT_NE(written.find("[main]\r\nname=Default\r\npicture_holiday=bv_rose.emf\r\npicture_left=\r\nversion=1.70\r\n"
                           "sunday_like_weekday=0\r\nforename_file=\r\nholiday_file=\r\ndraw_frames=1\r\n"
                           "weeks_numbers=0\r\noutside_numbers=0\r\n"),
              std::string::npos);

    ttheme back, edit;
    // The reader has to turn clRed and style_bold=1 back into the same TFont, so a change to the
    // written form needs one here too.
    ReadDefaultTheme(back, edit, 2027, pf.dir.file("config.ini"));
    EXPECT_EQ(back.font_holiday, theme.font_holiday);
    EXPECT_TRUE(back.draw_frames);
}

TEST(DefaultTheme, FailedSaveKeepsTheOldConfiguration)
{
    ProgramFolder pf;
    // A folder in the way of the temporary file makes every write fail.
    pf.dir.write("config.ini", "[main]\r\nlang=espanol\r\n");
    pf.dir.write("config.ini.new/blocker", "");
    ttheme theme;
    try {
        SaveDefaultTheme(theme, pf.dir.file("config.ini"));
        FAIL() << "save reported success";
    } catch (const brov::Error& e) {
        // The message names the file the caller asked for, not the temporary one that could not be
        // written.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + pf.dir.file("config.ini"));
    }
    EXPECT_EQ(pf.dir.read("config.ini"), "[main]\r\nlang=espanol\r\n");
}

TEST(DefaultTheme, DeleteTempRemovesOnlyWhatTheThemeNames)
{
    ProgramFolder pf;
    // holidays.ini goes although the theme does not name it; other.bmp is there to show that an
    // unnamed picture stays.
    for (const char* f : {"holidays.ini", "rose.emf", "band.wmf", "bg.bmp", "Day.jpg", "other.bmp"})
        pf.dir.write(std::string("temp/") + f, "x");
    ttheme theme, edit;
    // A new theme has no day tables, so they must be sized before an entry such as
    // day_table[2][4], 5 March, can be written.
    size_day_tables(theme, edit, 2027);
    theme.picture_holiday = "rose.emf";
    theme.picture_left = "band.wmf";
    theme.bg[5] = "bg.bmp";
    theme.day_table[2][4].picture = "Day.jpg";
    theme.day_table[3][4].picture = "day.jpg"; // the same name in another case is collected once
    delete_temp(theme);
    for (const char* gone : {"holidays.ini", "rose.emf", "band.wmf", "bg.bmp", "Day.jpg"})
        EXPECT_FALSE(brov::files::fileExists(pf.dir.file(std::string("temp/") + gone))) << gone;
    EXPECT_TRUE(brov::files::fileExists(pf.dir.file("temp/other.bmp")));
    delete_temp(theme); // nothing left to delete: still silent
}

// The clean-up removes the files that the page showed for the theme's names,
// so a later theme that names the same picture without packing it never finds
// this theme's file.
TEST(DefaultTheme, DeleteTempRemovesTheFilesOfNamesInAnotherCase)
{
    ProgramFolder pf;
    // Rose.emf and rose.emf must be two files, so this test needs a file system that tells case
    // apart.
    for (const char* f : {"band_music.wmf", "kwiatek.wmf", "tło.jpg", "Rose.emf", "rose.emf"})
        pf.dir.write(std::string("temp/") + f, "x");
    ttheme theme, edit;
    size_day_tables(theme, edit, 2027);
    theme.picture_left = "Band_Music.WMF";
    // An exact match comes first, so only Rose.emf goes. A name without one, such as
    // Band_Music.WMF, falls back to the file that differs in case, and TŁO.JPG shows that this
    // covers letters outside ASCII.
    theme.picture_holiday = "Rose.emf";
    theme.day_table[0][0].picture = "Kwiatek.WMF";
    theme.day_table[0][1].picture = "kwiatek.wmf";
    theme.bg[3] = "TŁO.JPG";
    delete_temp(theme);
    for (const char* gone : {"band_music.wmf", "kwiatek.wmf", "tło.jpg", "Rose.emf"})
        EXPECT_FALSE(brov::files::fileExists(pf.dir.file(std::string("temp/") + gone))) << gone;
    // The theme named Rose.emf, which is the file its page showed.
    EXPECT_TRUE(brov::files::fileExists(pf.dir.file("temp/rose.emf")));
}

TEST(DayTables, FebruaryFollowsTheYear)
{
    // The Gregorian rule is carried back past year 1: 0 is divisible by 400, and -4 by 4 but not
    // by 100, so both are leap years and -1 is not.
    struct Case {
        int64_t year;
        int february;
    } cases[] = {{2027, 28}, {2028, 29}, {1900, 28}, {2000, 29}, {0, 29}, {-4, 29}, {-1, 28}};
    for (const auto& c : cases)
        EXPECT_EQ(days(2, c.year), c.february) << c.year;

    ttheme theme, edit;
    resize_february(theme, edit, 2028); // before the first theme: nothing
    EXPECT_TRUE(theme.day_table.empty());
    size_day_tables(theme, edit, 2028);
    theme.day_table[1][28] = hol{"p.bmp", "Leap", "u"};
    theme.day_table[1][27] = hol{"", "Kept", ""};
    // Shrinking drops index 28 for good and growing adds a blank day, so "Leap" does not come back
    // while 28 February keeps its entry. Both themes are resized together, since their tables must
    // stay equal in length.
    resize_february(theme, edit, 2027);
    EXPECT_EQ(theme.day_table[1].size(), 28u);
    EXPECT_EQ(edit.day_table[1].size(), 28u);
    resize_february(theme, edit, 2028);
    EXPECT_EQ(theme.day_table[1][28], hol{});
    EXPECT_EQ(theme.day_table[1][27].text, "Kept");
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(theme.day_table[m - 1].size(), edit.day_table[m - 1].size());
}
