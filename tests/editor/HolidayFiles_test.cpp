// Path labels, the national-holidays group and the forenames group.

#include "EditorFixture.h"

#include "app/UrlCatcher.h"
#include "editor/ShortenPath.h"
#include "platform/widgets/SpeedButton.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <map>

using brov::test::EditorTest;

namespace {

TEST(ShortenPath, CaptionIsShortAndLowerCasedHintKeepsThePath)
{
    struct Case {
        const char* path;
        const char* caption;
        const char* hint;
    } cases[] = {
        {"D:\\Kalendarz\\Swieta\\Polska.HLN", "d:\\ ... \\polska.hln", "D:\\Kalendarz\\Swieta\\Polska.HLN"},
        {"c:\\pl.hln", "c:\\ ... \\pl.hln", "c:\\pl.hln"},
        {"D:\\Dane\\", "d:\\ ... \\dane", "D:\\Dane"},
        {"pl.hln", " ... ", "pl.hln"},
        {"\\", " ... ", ""},
        {"C:\\ŚWIĘTA\\PL.HLN", "c:\\ ... \\pl.hln", "C:\\ŚWIĘTA\\PL.HLN"},
        {"", "", ""},
        {"/home/Ala/Swieta/Polska.hln", "/ ... /polska.hln", "/home/Ala/Swieta/Polska.hln"},
        {"/home/Ala/", "/ ... /ala", "/home/Ala"},
        {"C:/mixed\\Dir/File.HLF", "c:/ ... /file.hlf", "C:/mixed\\Dir/File.HLF"},
    };
    for (const auto& c : cases) {
        QLabel label(QStringLiteral("before"));
        label.setToolTip(QStringLiteral("before"));
        const QString caption = brov::editor::ShortenPath(QString::fromUtf8(c.path), &label);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.path;
        EXPECT_EQ(label.text(), caption) << c.path;
        EXPECT_EQ(label.toolTip(), QString::fromUtf8(c.hint)) << c.path;
    }
}

TEST(ShortenPath, LowerCasesOnlyTheLettersAToZ)
{
    const auto s = brov::editor::shortenPath(QString::fromUtf8("X:\\ŁÓDŹ\\Dir\\ZAŻÓŁĆ.HLN"));
    EXPECT_EQ(s.caption, QString::fromUtf8("x:\\ ... \\zaŻÓŁĆ.hln"));
    EXPECT_EQ(s.hint, QString::fromUtf8("X:\\ŁÓDŹ\\Dir\\ZAŻÓŁĆ.HLN"));
}

// A stand-in for the national-holiday loader: each "file" names its days.
class HolidayFilesTest : public EditorTest {
protected:
    std::map<std::string, std::vector<std::tuple<int, int, std::string>>> files{
        {"/h/polska.hln", {{1, 1, "Nowy Rok"}, {1, 6, "Trzech Króli"}, {5, 3, "Konstytucji"}}},
        {"/h/espana.hln", {{1, 6, "Reyes"}, {1, 20, "San Sebastián"}}},
    };
    std::vector<std::string> loaded;
    int cleared = 0;

    void SetUp() override
    {
        EditorTest::SetUp();
        f_Main->ClearNationalHolidaysHook = [this](brov::calendar::ttheme& t) {
            ++cleared;
            for (auto& month : t.day_table)
                for (auto& day : month)
                    if (day.kind == "n") {
                        day.kind.clear();
                        day.text.clear();
                    }
        };
        f_Main->LoadNationalHolidaysHook = [this](const std::string& file, brov::calendar::ttheme& t) {
            loaded.push_back(file);
            for (const auto& [m, d, text] : files[file]) {
                auto& day = t.day_table[static_cast<size_t>(m - 1)][static_cast<size_t>(d - 1)];
                if (day.kind.empty())
                    day = {day.picture, text, "n"};
            }
        };
    }
};

TEST_F(HolidayFilesTest, ChoosingAFileReplacesTheNationalHolidaysAtOnce)
{
    theme().day_table[0][19] = {"", "Moje", "u"};
    openEditor();
    seam.files.push_back(QStringLiteral("/h/polska.hln"));
    ed().b_LoadNationalHolidays->click();
    ASSERT_EQ(seam.requests.size(), 1u);
    const auto& r = seam.requests[0];
    EXPECT_EQ(r.defaultSuffix, "hln");
    EXPECT_EQ(r.filter, "National holidays (.hln)|*.hln");
    EXPECT_EQ(r.folder, QString::fromStdString(dir.file("holidays")));
    EXPECT_EQ(r.title, "");
    EXPECT_EQ(r.fileName, "");
    EXPECT_FALSE(r.mustExist);
    EXPECT_EQ(loaded, (std::vector<std::string>{"/h/polska.hln"}));
    EXPECT_EQ(ed().l_NationalHolidaysFile->text(), "/ ... /polska.hln");
    EXPECT_EQ(grid().cell(1, 6), QString::fromUtf8("Trzech Króli"));
    EXPECT_EQ(grid().cellColor(0, 6), QColor(255, 165, 0));

    seam.files.push_back(QStringLiteral("/h/espana.hln"));
    ed().b_LoadNationalHolidays->click();
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(grid().cell(1, 1), "") << "the first file's holiday is gone";
    EXPECT_EQ(grid().cell(1, 6), "Reyes");
    EXPECT_EQ(grid().cell(1, 20), "Moje") << "an own holiday keeps its day";
    EXPECT_EQ(copy().day_table[0][19].kind, "u");
    EXPECT_EQ(copy().day_table[4][2].text, "");
    EXPECT_EQ(ed().l_NationalHolidaysFile->toolTip(), "/h/espana.hln");

    ed().b_OK->click();
    EXPECT_EQ(theme().holiday_file, "/h/espana.hln");
    EXPECT_EQ(theme().day_table[0][5].text, "Reyes");
}

TEST_F(HolidayFilesTest, TheGridIsRefilledFromTheCopyWithoutWritingBack)
{
    theme().day_table[0][2].picture = "p.bmp";
    openEditor();
    grid().setFocus();
    grid().setCurrentCell(2, 3);
    key(Qt::Key_Delete);
    grid().setCell(1, 4, "not written back");
    ed().b_ClearNationalHolidays->click();
    EXPECT_EQ(grid().cell(2, 3), "p.bmp") << "the deleted picture comes back";
    EXPECT_EQ(grid().cell(1, 4), "");
    EXPECT_EQ(shown_month, 0);
}

TEST_F(HolidayFilesTest, ACancelledChoiceChangesNothing)
{
    theme().day_table[0][0] = {"", "Nowy Rok", "n"};
    theme().holiday_file = "/h/polska.hln";
    openEditor();
    ed().b_LoadNationalHolidays->click();
    EXPECT_EQ(cleared, 0);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(ed().l_NationalHolidaysFile->toolTip(), "/h/polska.hln");
    EXPECT_EQ(copy().day_table[0][0].text, "Nowy Rok");
}

TEST_F(HolidayFilesTest, ClearingAndThenCancellingKeepsTheThemesHolidays)
{
    theme().day_table[0][0] = {"", "Nowy Rok", "n"};
    theme().holiday_file = "/h/polska.hln";
    openEditor();
    ed().b_ClearNationalHolidays->click();
    EXPECT_EQ(ed().l_NationalHolidaysFile->text(), "");
    EXPECT_EQ(ed().l_NationalHolidaysFile->toolTip(), "");
    EXPECT_EQ(copy().day_table[0][0].text, "");
    EXPECT_EQ(grid().cell(1, 1), "");
    ed().b_Cancel->click();
    EXPECT_EQ(theme().day_table[0][0].text, "Nowy Rok");
    EXPECT_EQ(theme().holiday_file, "/h/polska.hln");

    openEditor();
    ed().b_ClearNationalHolidays->click();
    ed().b_OK->click();
    EXPECT_EQ(theme().day_table[0][0].text, "");
    EXPECT_EQ(theme().holiday_file, "");
}

TEST_F(HolidayFilesTest, AForenamesFileIsOnlyRecordedUntilOk)
{
    theme().forename_file = "/old/default.hlf";
    openEditor();
    seam.files.push_back(QStringLiteral("/Imiona/Moje.HLF"));
    ed().b_ChooseForenameFile->click();
    ASSERT_EQ(seam.requests.size(), 1u);
    EXPECT_EQ(seam.requests[0].defaultSuffix, "hlf");
    EXPECT_EQ(seam.requests[0].filter, "Forenames (.hlf)|*.hlf");
    EXPECT_EQ(seam.requests[0].folder, QString::fromStdString(dir.file("holidays")));
    EXPECT_EQ(ed().l_ChooseForenamesFile->text(), "/ ... /moje.hlf");
    EXPECT_EQ(copy().forename_file, "/old/default.hlf") << "the copy's path is not the stored one";
    ed().b_OK->click();
    EXPECT_EQ(theme().forename_file, "/Imiona/Moje.HLF");

    openEditor();
    ed().b_ClearForenameFile->click();
    EXPECT_EQ(ed().l_ChooseForenamesFile->text(), "");
    ed().b_OK->click();
    EXPECT_EQ(theme().forename_file, "");
}

TEST_F(HolidayFilesTest, TheTextEditorButtonsOpenOnlyAFileThatExists)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    dir.write("holidays/polska.hln", "[1]\r\n");
    const QString existing = QString::fromStdString(dir.file("holidays/polska.hln"));
    struct Case {
        const char* name;
        QString hint;
        bool opened;
    } cases[] = {
        {"no file chosen", QString(), false},
        {"a file that is gone", QStringLiteral("/nowhere/x.hln"), false},
        {"an existing file", existing, true},
    };
    openEditor();
    for (const auto& c : cases) {
        for (QLabel* label : {ed().l_NationalHolidaysFile, ed().l_ChooseForenamesFile}) {
            catcher.urls.clear();
            brov::editor::ShortenPath(c.hint, label);
            if (label == ed().l_NationalHolidaysFile)
                ed().sb_EditNationalHolidaysFile->click();
            else
                ed().sb_EditForenameFile->click();
            ASSERT_EQ(catcher.urls.size(), c.opened ? 1 : 0) << c.name;
            if (c.opened) {
                EXPECT_EQ(catcher.urls[0].toLocalFile(), existing) << c.name;
            }
        }
    }
    QDesktopServices::unsetUrlHandler("file");
}

} // namespace
