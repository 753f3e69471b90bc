// Path labels, the national-holidays group and the forenames group.

#include "EditorFixture.h"
#include "FakeDesktop.h"

#include "editor/ShortenPath.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/TabSheet.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>

#include <functional>
#include <map>

using brov::test::EditorTest;

namespace {

// These tests cover how a chosen file gets from the dialog to its label, into the editor's copy of
// the theme and, with OK, into the theme itself. National holidays are loaded into the copy at
// once and the grid is refilled from it, whereas a forenames file is just recorded. Cancel leaves
// the theme as it was. The label carries the path in two forms, a short lower-cased caption and a
// hint with the full path, and the text editor buttons work from the hint. Day tables count months
// and days from 0, while grid rows count days from 1 below a header row.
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
        // The label starts with a text and a hint of its own, so the empty path has to overwrite
        // both and not merely leave them alone.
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
    // This lower-case variant returns caption and hint as a pair and needs no label. In the last
    // part "ZA", "HLN" change while "ŻÓŁĆ" stays in capitals.
    const auto s = brov::editor::shortenPath(QString::fromUtf8("X:\\ŁÓDŹ\\Dir\\ZAŻÓŁĆ.HLN"));
    EXPECT_EQ(s.caption, QString::fromUtf8("x:\\ ... \\zaŻÓŁĆ.hln"));
    EXPECT_EQ(s.hint, QString::fromUtf8("X:\\ŁÓDŹ\\Dir\\ZAŻÓŁĆ.HLN"));
}

// Two small national-holidays files, loaded by the main window's loader.
class HolidayFilesTest : public EditorTest {
protected:
    // P and Q give the same path, as std::string for the theme's fields and as QString for the
    // dialogs and labels.
    std::string P(const char* name) const { return dir.file(std::string("h/") + name + ".hln"); }
    QString Q(const char* name) const { return QString::fromStdString(P(name)); }

    void SetUp() override
    {
        // The override replaces the fixture's own set-up, so that has to be called here, before
        // the files are written.
        EditorTest::SetUp();
        // The two files differ in encoding. This one holds ó as the single byte F3, and the grid
        // must still show "Trzech Króli".
        dir.write("h/polska.hln", "[1]\r\nm=1\r\nd=1\r\nname=Nowy Rok\r\n[2]\r\nm=1\r\nd=6\r\nname=Trzech Kr\xF3li\r\n"
                                  "[3]\r\nm=5\r\nd=3\r\nname=Konstytucji\r\n");
        // This one opens with a UTF-8 byte order mark and holds á as two bytes. Its 6 January is
        // also a day of the first file, and its 20 January meets the own holiday of the first
        // test.
        dir.write("h/espana.hln", "\xEF\xBB\xBF[1]\r\nm=1\r\nd=6\r\nname=Reyes\r\n"
                                  "[2]\r\nm=1\r\nd=20\r\nname=San Sebasti\xC3\xA1n\r\n");
    }
};

TEST_F(HolidayFilesTest, ChoosingAFileReplacesTheNationalHolidaysAtOnce)
{
    // Index 19 is 20 January. Kind "u" marks a holiday of the user's own, against "n" for one from
    // a national file.
    theme().day_table[0][19] = {"", "Moje", "u"};
    openEditor();
    seam.files.push_back(Q("polska"));
    ed().b_LoadNationalHolidays->click();
    ASSERT_EQ(seam.requests.size(), 1u);
    const auto& r = seam.requests[0];
    EXPECT_EQ(r.defaultSuffix, "hln");
    EXPECT_EQ(r.filter, "National holidays (.hln)|*.hln");
    EXPECT_EQ(r.folder, QString::fromStdString(dir.file("holidays")));
    EXPECT_EQ(r.title, "");
    EXPECT_EQ(r.fileName, "");
    EXPECT_FALSE(r.mustExist);
    EXPECT_EQ(copy().day_table[0][0].text, "Nowy Rok");
    EXPECT_EQ(ed().l_NationalHolidaysFile->text(), "/ ... /polska.hln");
    // The cell is given as column, then row: column 1 holds the text, column 2 the picture, and
    // row 6 is index 5 of the month.
    EXPECT_EQ(grid().cell(1, 6), QString::fromUtf8("Trzech Króli"));
    // Orange in the day column marks a national holiday; an own one is green, as the test of the
    // unfinished edit checks.
    EXPECT_EQ(grid().cellColor(0, 6), QColor(255, 165, 0));

    seam.files.push_back(Q("espana"));
    ed().b_LoadNationalHolidays->click();
    EXPECT_EQ(grid().cell(1, 1), "") << "the first file's holiday is gone";
    EXPECT_EQ(grid().cell(1, 6), "Reyes");
    // The second file names San Sebastián for this day, but a day that holds an own holiday is
    // skipped.
    EXPECT_EQ(grid().cell(1, 20), "Moje") << "an own holiday keeps its day";
    EXPECT_EQ(copy().day_table[0][19].kind, "u");
    // 3 May came from the first file. It is cleared as well, though the grid is showing January.
    EXPECT_EQ(copy().day_table[4][2].text, "");
    EXPECT_EQ(ed().l_NationalHolidaysFile->toolTip(), Q("espana"));

    ed().b_OK->click();
    EXPECT_EQ(theme().holiday_file, P("espana"));
    EXPECT_EQ(theme().day_table[0][5].text, "Reyes");
}

TEST_F(HolidayFilesTest, TheGridIsRefilledFromTheCopyWithoutWritingBack)
{
    theme().day_table[0][2].picture = "p.bmp";
    openEditor();
    grid().setFocus();
    grid().setCurrentCell(2, 3);
    // Both changes, this deletion and the text set in the next line, are in the grid alone when
    // Clear is pressed. Had Clear stored the grid first, the picture would be gone from the copy
    // and the stray text would be in it.
    key(Qt::Key_Delete);
    grid().setCell(1, 4, "not written back");
    ed().b_ClearNationalHolidays->click();
    EXPECT_EQ(grid().cell(2, 3), "p.bmp") << "the deleted picture comes back";
    EXPECT_EQ(grid().cell(1, 4), "");
    EXPECT_EQ(shown_month, 0);
}

// A text typed into a day and left without Enter, then another tab and back:
// leaving the tab ends the edit as losing the focus does, so the text is in the
// copy when the national-holidays buttons refill the grid from it.
TEST_F(HolidayFilesTest, AnUnfinishedEditLeftOnAnotherTabSurvivesChoosingAndClearing)
{
    struct Case {
        const char* name;
        // Either button refills the grid from the copy, so both go through the same steps. The
        // file chosen in the second case has nothing on 9 January that could hide a lost edit.
        std::function<void()> press;
    } cases[] = {
        {"Clear", [this] { ed().b_ClearNationalHolidays->click(); }},
        {"Choose...",
         [this] {
             seam.files.push_back(Q("polska"));
             ed().b_LoadNationalHolidays->click();
         }},
    };
    for (const auto& c : cases) {
        openEditor();
        QTabBar* tabs = ed().PageControl1->tabBar();
        // The tab is clicked with the mouse, not switched by a call, so the editor loses the day
        // the way it does in use.
        auto clickTab = [&](QWidget* page) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(ed().PageControl1->indexOf(page)).center());
        };
        typeInto(1, 9, "Moje");
        // If the edit had already ended here, the change of tab would prove nothing.
        ASSERT_TRUE(grid().isEditing()) << c.name;
        clickTab(ed().ts_Main);
        clickTab(ed().ts_Holidays);
        ASSERT_EQ(ed().PageControl1->currentWidget(), ed().ts_Holidays) << c.name;
        c.press();
        EXPECT_EQ(grid().cell(1, 9), "Moje") << c.name;
        EXPECT_EQ(copy().day_table[0][8].text, "Moje") << c.name;
        EXPECT_EQ(copy().day_table[0][8].kind, "u") << c.name;
        EXPECT_EQ(grid().cellColor(0, 9), QColor(0, 255, 0)) << c.name;
        ed().b_Cancel->click();
    }
}

// Whatever ends the load (the formula message once the rest is placed, or an
// error that stops it), the copy has changed under the grid: the grid must
// show the copy, or its old rows go back into the copy at the next change of
// month. Clear the same, also where the showing stops at the Sunday test.
TEST_F(HolidayFilesTest, TheGridShowsTheCopyWhateverTheLoadEndsWith)
{
    // The fields say how far the load gets. A formula that does not parse is reported and the load
    // goes on, so 3 May is placed. An error while a formula is worked out, such as 1/0, stops the
    // load at section 2: 1 May is in the copy and 3 May is not.
    struct Case {
        const char* name;
        const char* formula; // of the section between 1 May and 3 May; none: Clear
        const char* year;
        const char* message; // how the error box begins; none: the formula report
        bool thirdPlaced;    // the section after the formula is reached
    } cases[] = {
        {"a formula that does not parse", "@_eastersunday+", "2025", nullptr, true},
        {"division by zero", "1/0", "2025", "Floating point division by zero.", false},
        {"a bad placeholder argument", "@_age|x", "2025", "'x' is not a valid integer value.", false},
        {"a year without dates", "@_eastersunday", "10000", "Invalid argument to date encode.", false},
        {"Clear in a year without dates", nullptr, "10000", "Invalid argument to date encode.", false},
    };
    // Compares each day of month m in the grid with the copy, with one row more than the month has
    // days for the header. A failed ASSERT in here leaves the lambda only, and the test runs on.
    auto expectGridShowsCopy = [this](int m, const char* name) {
        const auto& month = copy().day_table[static_cast<size_t>(m)];
        ASSERT_EQ(grid().rowCount(), static_cast<int>(month.size()) + 1) << name;
        for (size_t d = 1; d <= month.size(); ++d) {
            EXPECT_EQ(grid().cell(1, static_cast<int>(d)).toStdString(), month[d - 1].text) << name << ", day " << d;
            EXPECT_EQ(grid().cell(2, static_cast<int>(d)).toStdString(), month[d - 1].picture) << name << ", day " << d;
        }
    };
    int n = 0;
    for (const auto& c : cases) {
        f_Main->se_year->setText(c.year);
        f_Main->cb_month->setCurrentRow(4); // May
        // 2 May has a holiday of the earlier file, which each case must clear, and 10 May an own
        // holiday with a picture, which each case must keep. Both have to be in the theme before
        // the editor opens and takes its copy.
        theme().day_table[4][1] = {"", "Stare", "n"}; // of the file chosen before
        theme().day_table[4][9] = {"r.bmp", "Moje", "u"};
        openEditor();
        // Drops whatever opening the editor may have reported, so the count below covers the
        // button alone.
        seam.messages.clear();
        if (c.formula) {
            const std::string file = "h/case" + std::to_string(n++) + ".hln";
            // The bad section stands between two good ones, so 1 May and 3 May show whether the
            // load got to the formula and whether it got past it.
            dir.write(file, std::string("[1]\r\nm=5\r\nd=1\r\nname=Pracy\r\n[2]\r\nname=X\r\nexpr=") + c.formula +
                                "\r\n[3]\r\nm=5\r\nd=3\r\nname=Konstytucji\r\n");
            seam.files.push_back(QString::fromStdString(dir.file(file)));
            ed().b_LoadNationalHolidays->click();
        } else {
            ed().b_ClearNationalHolidays->click();
        }
        ASSERT_EQ(seam.messages.size(), 1u) << c.name << ": " << messages().toStdString();
        // The formula report is worded in the interface language of the fixture's window.
        const QString begins = c.message ? QString::fromUtf8(c.message)
                                         : QCoreApplication::translate(
                                               "NationalHolidays", "Invalid holiday formula in %1, section [%2]: %3")
                                               .section(QStringLiteral("%1"), 0, 0);
        // Of the formula report just the words before its first placeholder are compared, in
        // English "Invalid holiday formula in ", as the path differs from case to case.
        EXPECT_TRUE(messages().startsWith(begins)) << c.name << ": " << messages().toStdString();
        EXPECT_EQ(copy().day_table[4][0].text, c.formula ? "Pracy" : "") << c.name;
        EXPECT_EQ(copy().day_table[4][2].text, c.thirdPlaced ? "Konstytucji" : "") << c.name;
        expectGridShowsCopy(4, c.name);

        // To June and back: nothing of the old rows reaches the copy.
        chooseMonth(5);
        chooseMonth(4);
        EXPECT_EQ(copy().day_table[4][0].text, c.formula ? "Pracy" : "") << c.name;
        EXPECT_EQ(copy().day_table[4][0].kind, c.formula ? "n" : "") << c.name;
        // Index 1 is 2 May. If the grid had kept its old rows, the change of month would have put
        // "Stare" back here.
        EXPECT_EQ(copy().day_table[4][1].text, "") << c.name << ": the old holiday stays cleared";
        EXPECT_EQ(copy().day_table[4][1].kind, "") << c.name;
        EXPECT_EQ(copy().day_table[4][2].text, c.thirdPlaced ? "Konstytucji" : "") << c.name;
        EXPECT_EQ(copy().day_table[4][9].text, "Moje") << c.name;
        EXPECT_EQ(copy().day_table[4][9].picture, "r.bmp") << c.name;
        expectGridShowsCopy(4, c.name);
        ed().b_Cancel->click();
    }
}

TEST_F(HolidayFilesTest, ACancelledChoiceChangesNothing)
{
    theme().day_table[0][0] = {"", "Nowy Rok", "n"};
    theme().holiday_file = P("polska");
    openEditor();
    // No file is queued in the seam, so the dialog ends as if it had been cancelled.
    ed().b_LoadNationalHolidays->click();
    // The theme names the Polish file but holds one of its days. An empty 3 May shows that neither
    // opening the editor nor the cancelled dialog read that file.
    EXPECT_EQ(copy().day_table[4][2].text, "") << "nothing was loaded";
    EXPECT_EQ(ed().l_NationalHolidaysFile->toolTip(), Q("polska"));
    EXPECT_EQ(copy().day_table[0][0].text, "Nowy Rok");
}

TEST_F(HolidayFilesTest, ClearingAndThenCancellingKeepsTheThemesHolidays)
{
    theme().day_table[0][0] = {"", "Nowy Rok", "n"};
    theme().holiday_file = P("polska");
    openEditor();
    ed().b_ClearNationalHolidays->click();
    EXPECT_EQ(ed().l_NationalHolidaysFile->text(), "");
    EXPECT_EQ(ed().l_NationalHolidaysFile->toolTip(), "");
    EXPECT_EQ(copy().day_table[0][0].text, "");
    EXPECT_EQ(grid().cell(1, 1), "");
    // Up to here the label, the copy and the grid have all been emptied; the theme still has its
    // holiday and its file.
    ed().b_Cancel->click();
    EXPECT_EQ(theme().day_table[0][0].text, "Nowy Rok");
    EXPECT_EQ(theme().holiday_file, P("polska"));

    // The same clearing once more, now confirmed, to show that OK is what makes it last.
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
    // No such file is written by the test: the choice is recorded without the file being read. OK
    // must store the path in its own case, although the caption is lower-cased.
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
    // Stands in for the desktop and lists the programs that would have been started.
    brov::test::FakeDesktop desktop;
    // Content that a desktop takes for subtitles: it must go to the text editor.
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
            desktop.started.clear();
            // The label is filled directly, without a dialog or a theme. The buttons therefore
            // have to find the path in the label, and in its hint, since the caption is shortened.
            brov::editor::ShortenPath(c.hint, label);
            if (label == ed().l_NationalHolidaysFile)
                ed().sb_EditNationalHolidaysFile->click();
            else
                ed().sb_EditForenameFile->click();
            ASSERT_EQ(desktop.started.size(), c.opened ? 1u : 0u) << c.name;
            if (c.opened) {
                EXPECT_EQ(desktop.started[0].program, QString::fromStdString(desktop.editorProgram())) << c.name;
                // The path arrives as one argument with its case and folders intact.
                EXPECT_EQ(desktop.started[0].arguments, QStringList({"--new-window", existing})) << c.name;
            }
        }
    }
    EXPECT_TRUE(seam.messages.empty());

    // Without a text editor the button says so.
    desktop.removeTextEditor();
    // The last case of the loop started the editor, and its entry would otherwise be taken for a
    // new start.
    desktop.started.clear();
    brov::editor::ShortenPath(existing, ed().l_NationalHolidaysFile);
    ed().sb_EditNationalHolidaysFile->click();
    EXPECT_TRUE(desktop.started.empty());
    ASSERT_EQ(seam.messages.size(), 1u);
    // In the interface language of the fixture's window.
    const QString expected = QCoreApplication::translate(
        "PlainTextOpener", "No application for plain text (text/plain) is set on this desktop to open %1");
    // The message is the translated sentence with the path put in and a full stop added at its
    // end.
    EXPECT_EQ(seam.messages[0].text, expected.arg(existing) + ".");
}

} // namespace
