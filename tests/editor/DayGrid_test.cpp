// The day grid of the editor: showing a month of the copy, its colours, edits
// that reach the copy, the key filter, and day pictures.

#include "EditorFixture.h"

#include "editor/FontMapping.h"
#include "platform/report/Color.h"

#include <QPushButton>

using brov::test::EditorTest;

namespace {

// Lets expected values stay in the program's TColor while the grid hands out QColor, so both sides
// are compared in one type.
QColor colorOf(brov::calendar::TColor c)
{
    return brov::report::toQColor(c);
}

// Fills January of the theme first and opens the editor afterwards, because the checks read what
// the showing made of that table. Days without an entry here keep whatever the fixture's theme
// holds.
TEST_F(EditorTest, DayNumbersAreColouredByKindAndSunday)
{
    // January 2025: the 5th, 12th, 19th and 26th are Sundays.
    struct Case {
        // Counted from 1. It is also the grid row, since row 0 lies above the days, while the
        // table index is one less: day 14 is row 14 and day_table[0][13].
        int day;
        const char* text;
        const char* kind;
        // Expected colour of the day number in column 0, not of the text cell.
        brov::calendar::TColor color;
        // Kind expected in the copy once the month is shown. It differs from kind for days 14 and
        // 26, where a text came without a kind and is turned into "u".
        const char* kindAfter;
    } cases[] = {
        {2, "", "", brov::report::clBtnFace, ""},
        {19, "", "", brov::report::clRed, ""},
        {5, "Narodowe w niedzielę", "n", brov::editor::clOrange, "n"},
        {6, "Trzech Króli", "n", brov::editor::clOrange, "n"},
        {12, "Własne w niedzielę", "u", brov::editor::clLime, "u"},
        {13, "Własne", "u", brov::editor::clLime, "u"},
        {14, "Bez rodzaju", "", brov::editor::clLime, "u"},
        {26, "Bez rodzaju w niedzielę", "", brov::editor::clLime, "u"},
        {27, "Inny rodzaj", "x", brov::report::clBtnFace, "x"},
        {28, "", "n", brov::editor::clOrange, "n"},
    };
    for (const auto& c : cases)
        theme().day_table[0][static_cast<size_t>(c.day - 1)] = {"", c.text, c.kind};
    openEditor();
    ASSERT_EQ(grid().rowCount(), 32);
    for (const auto& c : cases) {
        EXPECT_EQ(grid().cellColor(0, c.day), colorOf(c.color)) << "day " << c.day;
        // The kind alone does not need a text: day 28 keeps "n" and is orange although its text is
        // empty. An unknown kind such as "x" is left as it is and gets the plain colour.
        EXPECT_EQ(copy().day_table[0][static_cast<size_t>(c.day - 1)].kind, c.kindAfter) << "day " << c.day;
        EXPECT_EQ(grid().cell(0, c.day), QString::number(c.day));
        EXPECT_EQ(grid().cell(1, c.day), QString::fromUtf8(c.text));
    }
    // A text without a kind became an own holiday in the copy, and OK keeps that.
    EXPECT_EQ(theme().day_table[0][13].kind, "");
    // Up to this click the theme still holds the empty kind of day 14; OK carries the "u" over
    // from the copy.
    ed().b_OK->click();
    EXPECT_EQ(theme().day_table[0][13].kind, "u");
    EXPECT_EQ(theme().day_table[0][27].kind, "") << "writing back an empty text drops the kind";
}

TEST_F(EditorTest, EveryMonthShowsItsOwnNumberOfRows)
{
    // The years cover the leap year rule: 2024 divides by 4, 1900 by 100 but not by 400, and 2000
    // by 400. Months count from 0, so month 1 is February and 2024 gives 29 days and 30 rows.
    struct Case {
        const char* year;
        int month;
        int days;
    } cases[] = {{"2024", 1, 29}, {"2025", 1, 28}, {"2000", 1, 29}, {"1900", 1, 28},
                 {"2025", 2, 31}, {"2025", 3, 30}, {"2025", 11, 31}};
    for (const auto& c : cases) {
        // The year is set before the editor opens, so the showing already counts the days of that
        // year.
        f_Main->se_year->setText(c.year);
        openEditor();
        chooseMonth(c.month);
        EXPECT_EQ(grid().rowCount(), c.days + 1) << c.year << "/" << c.month + 1;
        EXPECT_EQ(grid().cell(0, c.days), QString::number(c.days));
        EXPECT_EQ(shown_month, c.month);
        // Closes the editor so that the next case opens it afresh with another year.
        ed().b_Cancel->click();
    }
    // 2024-02-29 is no Sunday, 2032-02-29 is one.
    f_Main->se_year->setText("2032");
    openEditor();
    chooseMonth(1);
    EXPECT_EQ(grid().cellColor(0, 29), colorOf(brov::report::clRed));
}

// Works through real key events: F2 opens the cell, the text is replaced or deleted, and Return
// ends the edit. The cases share one open editor, which works because each uses a day of its own.
TEST_F(EditorTest, AnEndedEditGoesIntoTheCopyWithItsKind)
{
    theme().day_table[0][5] = {"", "Trzech Króli", "n"};
    theme().day_table[0][9] = {"", "Do usunięcia", "n"};
    theme().day_table[0][10] = {"", "Własne", "u"};
    openEditor();
    struct Case {
        const char* name;
        int day;
        const char* typed; // replaces the text; empty: the text is deleted
        const char* text;
        const char* kind;
        brov::calendar::TColor color;
    } cases[] = {
        {"a new text is an own holiday", 3, "Nowe", "Nowe", "u", brov::editor::clLime},
        {"a changed national holiday stays national", 6, "Objawienie", "Objawienie", "n", brov::editor::clOrange},
        {"an emptied national holiday loses its kind", 10, "", "", "", brov::report::clBtnFace},
        {"an emptied own holiday loses its kind", 11, "", "", "", brov::report::clBtnFace},
        {"an emptied Sunday is red again", 12, "", "", "", brov::report::clRed},
    };
    for (const auto& c : cases) {
        // key() sends to whatever has the focus, so the grid must have it before F2 is pressed.
        grid().setFocus();
        grid().setCurrentCell(1, c.day);
        key(Qt::Key_F2);
        ASSERT_TRUE(grid().isEditing()) << c.name;
        // After F2 typing goes on behind the old text. Without selecting it, day 6 would become
        // "Trzech KróliObjawienie" instead of "Objawienie".
        ed().sag_Holidays->inplaceEditor()->selectAll();
        if (*c.typed)
            type(QString::fromUtf8(c.typed));
        else
            key(Qt::Key_Delete);
        key(Qt::Key_Return);
        // Lets pending events run before the copy is read.
        QApplication::processEvents();
        const auto& day = copy().day_table[0][static_cast<size_t>(c.day - 1)];
        EXPECT_EQ(day.text, c.text) << c.name;
        EXPECT_EQ(day.kind, c.kind) << c.name;
        // The number is recoloured with the edit: day 6 stays orange because its kind is still
        // "n", while day 10 loses the kind and falls back to the plain colour.
        EXPECT_EQ(grid().cellColor(0, c.day), colorOf(c.color)) << c.name;
    }
}

// Refused keys are checked twice, in the cell while it is edited and in the copy after Return.
TEST_F(EditorTest, TheKeyFilterKeepsSeparatorAndTabOutOfTheCopy)
{
    theme().day_table[0][1].text = "Drugi";
    openEditor();
    grid().setFocus();
    grid().setCurrentCell(1, 2);
    key(Qt::Key_F2);
    type(QString::fromUtf8("¤"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(grid().isEditing()) << "Tab neither ends the edit nor leaves the cell";
    EXPECT_EQ(grid().cell(1, 2), "Drugi");
    // The accepted "!" shows that the cell's editor still takes input after the refused keys; the
    // second separator is dropped again, which leaves "Drugi!".
    type(QString::fromUtf8("!¤"));
    key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(copy().day_table[0][1].text, "Drugi!");
}

TEST_F(EditorTest, EscWhileEditingRestoresTheCellAndLeavesTheCopy)
{
    theme().day_table[0][3] = {"", "Czwarty", "u"};
    openEditor();
    grid().setFocus();
    grid().setCurrentCell(1, 4);
    key(Qt::Key_F2);
    type("xyz");
    // The cell shows the typing at once, but the copy gets a text only when the edit ends. That is
    // why Esc has just the cell to restore.
    EXPECT_EQ(grid().cell(1, 4), "Czwartyxyz");
    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(grid().cell(1, 4), "Czwarty");
    EXPECT_EQ(copy().day_table[0][3].text, "Czwarty");
    // Esc ends the edit alone; the editor window must not close with it.
    EXPECT_TRUE(ed().isVisible());
}

TEST_F(EditorTest, SwitchingMonthsKeepsTheEditsOfEach)
{
    openEditor();
    // No Return is sent, so the cell is still being edited when the month changes. The text has to
    // land in January before the grid is filled with March.
    typeInto(1, 1, "Styczniowe");
    chooseMonth(2); // the focus leaves the cell first
    EXPECT_EQ(copy().day_table[0][0].text, "Styczniowe");
    EXPECT_EQ(grid().cell(1, 1), "");
    // setCell changes the grid without any edit, so this text can reach the copy only through the
    // writing back at the change of month.
    grid().setCell(1, 31, "Marcowe, bez Enter");
    chooseMonth(3);
    EXPECT_EQ(grid().rowCount(), 31);
    chooseMonth(0);
    EXPECT_EQ(grid().cell(1, 1), "Styczniowe");
    chooseMonth(2);
    EXPECT_EQ(grid().cell(1, 31), "Marcowe, bez Enter");
    // Index 30 of month 2 is 31 March. The text never went through an ended edit and still got the
    // kind of an own holiday.
    EXPECT_EQ(copy().day_table[2][30].kind, "u");
}

TEST_F(EditorTest, ADoubleClickInThePictureColumnSetsThatDaysPicture)
{
    writePicture("images/dzien.bmp", 10, 10);
    openEditor();
    ed().opd_OpenPictureBG.initialDir = "images";
    // Outside the picture column no dialog opens, but the folder is set all the same.
    doubleClick(1, 5);
    EXPECT_TRUE(seam.requests.empty());
    // The relative "images" has become the full path in the program folder, with a slash at its
    // end.
    EXPECT_EQ(ed().opd_OpenPictureBG.initialDir, QString::fromStdString(dir.file("images/")));
    grid().hideEditor();

    // Each queued name answers one file dialog. With the queue empty the dialog counts as
    // cancelled, as for day 6 below.
    seam.files.push_back(QString::fromStdString(dir.file("images/dzien.bmp")));
    doubleClick(2, 5);
    ASSERT_EQ(seam.requests.size(), 1u);
    EXPECT_EQ(seam.requests[0].folder, QString::fromStdString(dir.file("images/")));
    EXPECT_EQ(grid().row(), 5);
    EXPECT_EQ(grid().cell(2, 5), "dzien.bmp");
    EXPECT_EQ(copy().day_table[0][4].picture, "dzien.bmp");
    // The cell and the copy hold the bare name, so the file itself has to be in temp, byte for
    // byte.
    EXPECT_EQ(dir.read("temp/dzien.bmp"), dir.read("images/dzien.bmp"));

    // A cancelled dialog changes nothing.
    doubleClick(2, 6);
    // The count rises to two, so the dialog did open and the unchanged cell comes from the
    // cancelling.
    EXPECT_EQ(seam.requests.size(), 2u);
    EXPECT_EQ(grid().cell(2, 6), "");
    EXPECT_EQ(copy().day_table[0][5].picture, "");
    ed().b_OK->click();
    EXPECT_EQ(theme().day_table[0][4].picture, "dzien.bmp");
}

TEST_F(EditorTest, APictureOfAnExistingNameReplacesTheFileInTemp)
{
    writePicture("temp/same.bmp", 2, 2);
    const std::string old = dir.read("temp/same.bmp");
    theme().day_table[0][0].picture = "same.bmp";
    theme().picture_left = "same.bmp";
    writePicture("images/other/same.bmp", 4, 4);
    // The sizes 2 by 2 and 4 by 4 make the files differ. Otherwise the comparison after the double
    // click would hold even if nothing were copied.
    ASSERT_NE(old, dir.read("images/other/same.bmp"));
    openEditor();
    seam.files.push_back(QString::fromStdString(dir.file("images/other/same.bmp")));
    grid().setFocus();
    doubleClick(2, 9);
    EXPECT_EQ(dir.read("temp/same.bmp"), dir.read("images/other/same.bmp"));
    EXPECT_EQ(copy().day_table[0][8].picture, "same.bmp");
    // Cancelling keeps the copy in temp.
    ed().b_Cancel->click();
    EXPECT_EQ(dir.read("temp/same.bmp"), dir.read("images/other/same.bmp"));
    // The theme gets no new name on Cancel, although the file in temp is already the new one.
    EXPECT_EQ(theme().day_table[0][8].picture, "");
}

TEST_F(EditorTest, DeleteInThePictureColumnEmptiesTheCell)
{
    struct Case {
        const char* name;
        int col;
        bool confirm;
        const char* themeAfter;
    } cases[] = {
        {"Delete in the picture column, then OK", 2, true, ""},
        {"Delete in the picture column, then Cancel", 2, false, "p.bmp"},
        {"Delete in the text column does nothing here", 1, true, "p.bmp"},
    };
    for (const auto& c : cases) {
        // Set again for every case, since the first one ends with OK and empties the picture in
        // the theme.
        theme().day_table[0][2] = {"p.bmp", "", ""};
        openEditor();
        grid().setFocus();
        grid().setCurrentCell(c.col, 3);
        key(Qt::Key_Delete);
        EXPECT_EQ(grid().cell(2, 3), c.col == 2 ? "" : "p.bmp") << c.name;
        EXPECT_EQ(copy().day_table[0][2].picture, "p.bmp") << c.name << ": only the grid until written back";
        // OK writes the emptied cell back through to the theme; Cancel drops the grid's state, so
        // "p.bmp" stays.
        if (c.confirm)
            ed().b_OK->click();
        else
            ed().b_Cancel->click();
        EXPECT_EQ(theme().day_table[0][2].picture, c.themeAfter) << c.name;
    }
}

TEST_F(EditorTest, AYearWithoutDatesStopsTheShowingAtTheSundayTest)
{
    theme().day_table[0][0].text = "Nowy Rok";
    f_Main->se_year->setText("0");
    openEditor();
    EXPECT_EQ(messages(), "Invalid argument to date encode.");
    // After a finished showing this would be the index of the month, 0 for January.
    EXPECT_EQ(shown_month, 255);
    // The rest of the showing is skipped; nothing in the editor breaks on it.
    seam.files.push_back(QString::fromStdString(dir.file("images/none.bmp")));
    grid().setCurrentCell(2, 1);
    doubleClick(2, 1);
    ed().b_Cancel->click();
    // Opening, double-clicking and cancelling on the half-shown month must leave the theme's text
    // alone.
    EXPECT_EQ(theme().day_table[0][0].text, "Nowy Rok");
}

} // namespace
