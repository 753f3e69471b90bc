// The dialog as a whole: its form, taking over the theme when shown, OK,
// Cancel, Save and the dialog's own keys.

#include "EditorFixture.h"

#include "calendar/DefaultTheme.h"
#include "editor/ShortenPath.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/TabSheet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

using brov::test::EditorTest;
namespace widgets = brov::widgets;

namespace {

// Checks the options dialog as a whole, from the controls on its form to the ways it can be
// closed. Opening it copies the theme into a working copy and fills the controls and the grid; the
// tests then change some of these and close the dialog by button, key or close box. OK and Save
// gather the copy, the check boxes, the grid rows and the paths on the labels into the theme, and
// Save also writes the configuration. Cancel leaves the theme as it was. The dialog object is
// reused between openings, so several tests look for values left from the time before.
QString textOf(QObject* o)
{
    if (auto* t = qobject_cast<widgets::TTabSheet*>(o))
        return t->caption();
    if (auto* p = qobject_cast<widgets::TPanel*>(o))
        return p->caption();
    // Check boxes and push buttons share this base class, so one branch reads them both.
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(o))
        return g->title();
    return QString();
}

QStringList itemsOf(QComboBox* c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

TEST_F(EditorTest, TheFormHoldsEveryControlByNameWithItsText)
{
    // The names are looked up letter by letter, odd spellings included, so renaming a control in
    // the form means changing it here. An empty text demands an empty caption, unlike nullptr.
    struct Case {
        const char* name;
        const char* kind;
        const char* text; // nullptr: not looked at
    } cases[] = {
        {"PageControl1", "QTabWidget", nullptr},
        {"ts_Main", "brov::widgets::TTabSheet", "Główne"},
        {"ts_Holidays", "brov::widgets::TTabSheet", "Święta"},
        {"ts_Fonts", "brov::widgets::TTabSheet", "Czcionki"},
        {"ts_Pictures", "brov::widgets::TTabSheet", "Rysunki"},
        {"gb_Main", "QGroupBox", ""},
        {"gb_Holidays", "QGroupBox", ""},
        {"gb_Fonts", "QGroupBox", ""},
        {"gb_Pictures", "QGroupBox", ""},
        {"ch_SundayLikeWeekday", "QCheckBox", "Niedziela jak dzień powszedni"},
        {"ch_DrawFrames", "QCheckBox", "Rysuj ramki"},
        {"ch_WeeksNumbers", "QCheckBox", "Numeruj tygodnie"},
        {"ch_OutsideNumbers", "QCheckBox", "Wstaw numery dni spoza miesiąca"},
        {"gb_Forenames", "QGroupBox", "Imieniny"},
        {"l_ChooseForenamesFile", "QLabel", "Wybierz plik z imieninami"},
        {"sb_EditForenameFile", "brov::widgets::TSpeedButton", "abc"},
        {"b_ChooseForenameFile", "QPushButton", "Wybierz..."},
        {"b_ClearForenameFile", "QPushButton", "Czyść"},
        {"l_Year", "QLabel", nullptr},
        {"cb_Holidays", "QComboBox", nullptr},
        {"gb_BGPicture", "QGroupBox", "Rysunek w tle"},
        {"l_BGPicutreName", "QLabel", ""},
        {"b_SetBackgroundPicture", "QPushButton", "Wybierz..."},
        {"b_ClearBGPicture", "QPushButton", "Czyść"},
        {"gb_NationalHolidays", "QGroupBox", "Święta narodowe"},
        {"l_NationalHolidaysFile", "QLabel", ""},
        {"sb_EditNationalHolidaysFile", "brov::widgets::TSpeedButton", "abc"},
        {"b_LoadNationalHolidays", "QPushButton", "Wybierz..."},
        {"b_ClearNationalHolidays", "QPushButton", "Czyść"},
        {"sag_Holidays", "brov::widgets::TStringAlignGrid", nullptr},
        {"cb_Fonts", "QComboBox", nullptr},
        {"b_FontChange", "QPushButton", "Zmień..."},
        {"gb_FontDescription", "QGroupBox", nullptr},
        {"p_FontPreview", "brov::widgets::TPanel", "12"},
        {"cb_Pictures", "QComboBox", nullptr},
        {"b_PictureChange", "QPushButton", "Zmień..."},
        {"b_PictureClear", "QPushButton", "Czyść"},
        {"gb_PictureDescription", "QGroupBox", nullptr},
        {"i_PicturePreview", "brov::widgets::TImage", nullptr},
        {"b_Save", "QPushButton", "&Zapisz"},
        {"b_Cancel", "QPushButton", "Anuluj"},
        {"b_OK", "QPushButton", "OK"},
        {"l_ThemeName", "QLabel", nullptr},
        {"e_ThemeNamef", "QLineEdit", nullptr},
    };
    for (const auto& c : cases) {
        // The search covers all descendants, so the test does not depend on which group or page
        // holds a control.
        auto* o = ed().findChild<QObject*>(QLatin1String(c.name));
        ASSERT_NE(o, nullptr) << c.name;
        // A class derived from the named one passes too.
        EXPECT_TRUE(o->inherits(c.kind)) << c.name << " is a " << o->metaObject()->className();
        EXPECT_EQ(o->property("tag").toInt(), 0) << c.name;
        // A missing property would also read as 0 above; this line proves that it exists.
        EXPECT_TRUE(o->property("tag").isValid()) << c.name;
        if (c.text) {
            EXPECT_EQ(textOf(o), QString::fromUtf8(c.text)) << c.name;
        }
    }
    EXPECT_EQ(ed().objectName(), "f_Options");
    EXPECT_EQ(ed().windowTitle(), "Edycja tematu");
    EXPECT_EQ(itemsOf(ed().cb_Fonts), (QStringList{"Dzień zwykły", "Święto", "Święto własne", "Imieniny"}));
    EXPECT_EQ(itemsOf(ed().cb_Pictures), (QStringList{"Lewy margines", "Święto"}));
    ASSERT_EQ(ed().cb_Holidays->count(), 12);
    // The list must follow the main window's order, because its index is used as the month number.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ed().cb_Holidays->itemText(i), f_Main->cb_month->item(i)->text());
    EXPECT_EQ(ed().cb_Holidays->maxVisibleItems(), 12);
    EXPECT_FALSE(ed().cb_Holidays->isEditable());
    // Cells are addressed by column, then row; row 0 holds the headings.
    EXPECT_EQ(grid().cell(0, 0), "Lp.");
    EXPECT_EQ(grid().cell(1, 0), "Święta");
    EXPECT_EQ(grid().cell(2, 0), "Rysunek");
    EXPECT_EQ(grid().toolTip(),
              "Znak * na początku linii powoduje dodanie dodatkowej ikonki przy liczbie dnia na kalendarzu");
    EXPECT_TRUE(ed().b_OK->font().bold());
    EXPECT_TRUE(ed().b_Cancel->font().bold());
    EXPECT_FALSE(ed().b_Save->font().bold());
}

TEST_F(EditorTest, TheFormHasTheSizesItWasDrawnWith)
{
    // The sizes are read once the dialog is shown, when its layout has been applied.
    openEditor();
    struct Case {
        QWidget* w;
        QSize size;
    } cases[] = {
        {&ed(), {348, 725}},
        {ed().PageControl1, {342, 692}},
        {ed().b_Save, {75, 25}},
        {ed().b_Cancel, {76, 25}},
        {ed().b_OK, {76, 25}},
        {ed().sag_Holidays, {318, 546}},
        {ed().p_FontPreview, {301, 183}},
        {ed().i_PicturePreview, {311, 590}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.w->size(), c.size) << c.w->objectName().toStdString();
    EXPECT_EQ(ed().cb_Holidays->width(), 196);
    EXPECT_EQ(ed().l_NationalHolidaysFile->width(), 160);
    EXPECT_EQ(ed().l_ChooseForenamesFile->width(), 160);
    EXPECT_EQ(ed().l_BGPicutreName->width(), 185);
    EXPECT_EQ(ed().l_Year->height(), 19);
    EXPECT_TRUE(ed().l_Year->font().bold());
    EXPECT_EQ(grid().colCount(), 3);
    EXPECT_EQ(grid().fixedCols(), 1);
    EXPECT_EQ(grid().fixedRows(), 1);
    EXPECT_EQ(grid().colWidth(0), 20);
    EXPECT_EQ(grid().colWidth(1), 166);
    EXPECT_EQ(grid().colWidth(2), 108);
    // The heading and 31 days make 32 rows, or 512 pixels at this height, which the 546 pixels of
    // the grid can hold.
    EXPECT_EQ(grid().defaultRowHeight(), 16);
    EXPECT_FALSE(grid().columnEditable(2));
    // All of January fits without scrolling.
    EXPECT_FALSE(grid().cellRect(1, 31).isEmpty());
    EXPECT_LE(grid().geometry().bottom(), ed().gb_Holidays->contentsRect().bottom());
    // Nothing is laid out past the edge of its group or page.
    for (auto* page : {ed().ts_Main, ed().ts_Holidays, ed().ts_Fonts, ed().ts_Pictures}) {
        // Controls on a page behind another are not visible and would be skipped below, so each
        // page is brought to the front and given time to lay itself out.
        ed().PageControl1->setCurrentWidget(page);
        QApplication::processEvents();
        for (QWidget* inner : page->findChildren<QWidget*>()) {
            QWidget* outer = inner->parentWidget();
            // Unnamed widgets are not controls of the form's own, and hidden ones need not have a
            // useful place. Direct children of the page are left to the size checks above.
            if (inner->objectName().isEmpty() || !inner->isVisible() || outer == page)
                continue;
            // Both rectangles are in the coordinates of the outer widget, so they can be compared
            // directly.
            EXPECT_TRUE(outer->contentsRect().contains(inner->geometry()))
                << inner->objectName().toStdString() << " in " << outer->objectName().toStdString();
        }
    }
}

TEST_F(EditorTest, TabOrderIsPagesThenOkCancelSave)
{
    openEditor();
    QWidget* w = ed().PageControl1;
    QStringList order;
    // The focus chain is a ring that also runs through the controls on the pages. The limit of 200
    // steps ends the loop if one of the four is missing, and a widget met twice is listed once.
    for (int i = 0; i < 200 && order.size() < 4; ++i, w = w->nextInFocusChain())
        if (w == ed().PageControl1 || w == ed().b_OK || w == ed().b_Cancel || w == ed().b_Save)
            if (!order.contains(w->objectName()))
                order << w->objectName();
    EXPECT_EQ(order, (QStringList{"PageControl1", "b_OK", "b_Cancel", "b_Save"}));
}

TEST_F(EditorTest, FirstOpeningShowsTheHolidaysPageAndTheGridHasTheFocus)
{
    // The page is already set before the first opening.
    EXPECT_EQ(ed().PageControl1->currentWidget(), ed().ts_Holidays);
    openEditor();
    EXPECT_EQ(QApplication::focusWidget(), &grid());
    EXPECT_FALSE(ed().l_ThemeName->isVisible());
    EXPECT_FALSE(ed().e_ThemeNamef->isVisible());
    // The page last used stays for the next opening.
    ed().PageControl1->setCurrentWidget(ed().ts_Fonts);
    // Cancel drops changes to the theme, but the page chosen is a state of the dialog and stays.
    ed().b_Cancel->click();
    openEditor();
    EXPECT_EQ(ed().PageControl1->currentWidget(), ed().ts_Fonts);
}

// Gives the theme recognisable values, so that a field left out or mixed up with its neighbour
// shows. The four font flags differ between the fonts for the same reason, and the kind "x" stands
// beside "n" and "u" as a text the editor does not set itself.
void fillTheme(brov::calendar::ttheme& t)
{
    t.day_table[0][2] = {"a.bmp", "Trzeci", "u"};
    t.day_table[3][9] = {"", "Narodowe", "n"};
    t.day_table[11][30] = {"s.bmp", "Sylwester", "x"};
    t.bg[4] = "may.jpg";
    t.font_holiday = {"Liberation Serif", 30, 0x0000FF, true, false, true, false};
    t.font_weekday = {"Liberation Sans", 20, 0x123456, false, true, false, true};
    t.font_user_holiday = {"Liberation Mono", 11, 0x800000, false, false, false, false};
    t.font_forenames = {"Arial", 9, 0x000000, true, true, true, true};
    t.spare = "spare";
    t.name = "Mój";
    t.picture_holiday = "rose.emf";
    t.picture_left = "band.wmf";
    t.forename_file = "/data/Imiona.hlf";
    t.holiday_file = "/data/Polska.hln";
    t.sunday_like_weekday = true;
    t.draw_frames = false;
    t.weeks_numbers = true;
    t.outside_numbers = true;
}

TEST_F(EditorTest, ShowingTakesOverTheWholeTheme)
{
    fillTheme(theme());
    // The copy outlives a closed dialog. These values must vanish, which shows that opening
    // replaces the copy and does not merge into it.
    copy().day_table[5][5].text = "stale";
    copy().font_holiday.name = "stale";
    openEditor();
    EXPECT_EQ(copy().day_table, theme().day_table);
    EXPECT_EQ(copy().bg, theme().bg);
    EXPECT_EQ(copy().font_holiday, theme().font_holiday);
    EXPECT_EQ(copy().font_weekday, theme().font_weekday);
    EXPECT_EQ(copy().font_user_holiday, theme().font_user_holiday);
    EXPECT_EQ(copy().font_forenames, theme().font_forenames);
    EXPECT_EQ(copy().spare, "spare");
    EXPECT_EQ(copy().name, "Mój");
    EXPECT_EQ(copy().picture_holiday, "rose.emf");
    EXPECT_EQ(copy().picture_left, "band.wmf");
    EXPECT_EQ(copy().forename_file, "/data/Imiona.hlf");
    EXPECT_EQ(copy().holiday_file, "/data/Polska.hln");
    EXPECT_TRUE(copy().sunday_like_weekday);
    EXPECT_TRUE(copy().weeks_numbers);

    // The controls must agree with the copy from the start, since OK reads the check boxes and
    // labels back.
    EXPECT_EQ(ed().l_Year->text(), "2025");
    EXPECT_TRUE(ed().ch_SundayLikeWeekday->isChecked());
    EXPECT_FALSE(ed().ch_DrawFrames->isChecked());
    EXPECT_TRUE(ed().ch_WeeksNumbers->isChecked());
    EXPECT_TRUE(ed().ch_OutsideNumbers->isChecked());
    EXPECT_EQ(ed().l_ChooseForenamesFile->text(), "/ ... /imiona.hlf");
    EXPECT_EQ(ed().l_ChooseForenamesFile->toolTip(), "/data/Imiona.hlf");
    EXPECT_EQ(ed().l_NationalHolidaysFile->text(), "/ ... /polska.hln");
    EXPECT_EQ(ed().l_NationalHolidaysFile->toolTip(), "/data/Polska.hln");
    EXPECT_EQ(ed().cb_Fonts->currentIndex(), 0);
    // Entry 0 of the font list is the ordinary weekday, so the description shows font_weekday:
    // Liberation Sans, 20.
    EXPECT_EQ(ed().gb_FontDescription->title(), "Liberation Sans, 20");
    EXPECT_EQ(ed().cb_Pictures->currentIndex(), 0);
    EXPECT_EQ(shown_month, 0);
    EXPECT_EQ(grid().cell(1, 3), "Trzeci");
    EXPECT_EQ(grid().cell(2, 3), "a.bmp");
}

TEST_F(EditorTest, RowsLeftFromTheLastOpeningDoNotReachTheFreshCopy)
{
    theme().day_table[0][0].text = "Nowy Rok";
    openEditor();
    // Typed into the grid but never written into the copy.
    grid().setCell(1, 1, "typed and dropped");
    ed().b_Cancel->click();
    // The grid still holds the dropped text at this point. Filling it must not begin by writing
    // the old rows into the copy just taken from the theme.
    openEditor();
    EXPECT_EQ(copy().day_table[0][0].text, "Nowy Rok");
    EXPECT_EQ(grid().cell(1, 1), "Nowy Rok");
    ed().b_OK->click();
    EXPECT_EQ(theme().day_table[0][0].text, "Nowy Rok");
}

TEST_F(EditorTest, TheEditorOpensOnTheMonthOfTheMainWindow)
{
    struct Case {
        // Row -1 means that no month is selected in the main window; the editor then falls back to
        // January.
        int mainRow;
        int shown;
    } cases[] = {{-1, 0}, {0, 0}, {4, 4}, {11, 11}};
    for (const auto& c : cases) {
        f_Main->cb_month->setCurrentRow(c.mainRow);
        // Since -1 is a possible index, -2 marks a value that was not set, and the test fails if
        // the timer's code did not run.
        int seenIndex = -2;
        int seenShown = -2;
        bool wasModal = false;
        // The action below opens the dialog modally and returns when it is closed. The timer fires
        // inside that modal loop, so the values are read there, and the click on Cancel is what
        // lets the test go on.
        QTimer::singleShot(0, f_Options, [&] {
            seenIndex = ed().cb_Holidays->currentIndex();
            seenShown = shown_month;
            wasModal = QApplication::activeModalWidget() == f_Options;
            ed().b_Cancel->click();
        });
        f_Main->a_Edit->trigger();
        EXPECT_TRUE(wasModal) << c.mainRow;
        EXPECT_EQ(seenIndex, c.shown) << c.mainRow;
        EXPECT_EQ(seenShown, c.shown) << c.mainRow;
        // One row for each day of the month and one for the headings.
        EXPECT_EQ(grid().rowCount(), static_cast<int>(copy().day_table[static_cast<size_t>(c.shown)].size()) + 1);
        EXPECT_FALSE(ed().isVisible());
    }
}

TEST_F(EditorTest, OkWritesTheCopyBackAndClosesTheDialog)
{
    fillTheme(theme());
    openEditor();
    // The edits go to different places on purpose: fields of the copy, check boxes, a grid cell
    // and a label. OK has to collect from all of them.
    copy().bg[1] = "feb.jpg";
    copy().font_forenames.size = 14;
    copy().picture_left = "left.bmp";
    copy().spare = "changed";
    copy().name = "never written back";
    // The copy's own flags are not touched, so the new values can come just from the check boxes.
    ed().ch_DrawFrames->setChecked(true);
    ed().ch_SundayLikeWeekday->setChecked(false);
    // Row 5 is 5 January, day_table[0][4]; the day had no kind before, so it becomes an own
    // holiday, "u".
    grid().setCell(1, 5, "Piąty");
    brov::editor::ShortenPath("/new/Imiona2.HLF/", ed().l_ChooseForenamesFile);
    ed().b_OK->click();

    EXPECT_FALSE(ed().isVisible());
    EXPECT_EQ(theme().bg[1], "feb.jpg");
    EXPECT_EQ(theme().bg[4], "may.jpg");
    EXPECT_EQ(theme().font_forenames.size, 14);
    EXPECT_EQ(theme().picture_left, "left.bmp");
    EXPECT_EQ(theme().spare, "changed");
    // The name is the one changed field of the copy that does not go back.
    EXPECT_EQ(theme().name, "Mój");
    EXPECT_TRUE(theme().draw_frames);
    EXPECT_FALSE(theme().sunday_like_weekday);
    EXPECT_EQ(theme().day_table[0][4].text, "Piąty");
    EXPECT_EQ(theme().day_table[0][4].kind, "u") << "the grid's rows were written into the copy first";
    // On this platform the stored path keeps its case; its last separator goes.
    EXPECT_EQ(theme().forename_file, "/new/Imiona2.HLF");
    EXPECT_EQ(theme().holiday_file, "/data/Polska.hln");
    EXPECT_EQ(theme().day_table[11][30].kind, "x") << "a kind of another text is carried as it is";
}

TEST_F(EditorTest, ConfirmingWithoutChangesKeepsTheThemeAndCleansThePaths)
{
    fillTheme(theme());
    theme().forename_file = "/data/Imiona.hlf";
    // The closing separator is lost when the path is put on the label at opening, so even an
    // unchanged OK stores "/data/swieta".
    theme().holiday_file = "/data/swieta/";
    const auto before = theme();
    openEditor();
    ed().b_OK->click();
    EXPECT_EQ(theme().day_table, before.day_table);
    EXPECT_EQ(theme().font_holiday, before.font_holiday);
    EXPECT_EQ(theme().bg, before.bg);
    EXPECT_EQ(theme().forename_file, "/data/Imiona.hlf");
    EXPECT_EQ(theme().holiday_file, "/data/swieta");
    EXPECT_EQ(theme().sunday_like_weekday, before.sunday_like_weekday);
}

TEST_F(EditorTest, ConfirmingReadsTheForenamesOfTheChosenFile)
{
    // Section 1, key 1 is read into forenames[0][0], as both indexes start at zero.
    dir.write("holidays/mine.hlf", "[1]\r\n1=Ala\r\n");
    openEditor();
    brov::editor::ShortenPath(QString::fromStdString(dir.file("holidays/mine.hlf")), ed().l_ChooseForenamesFile);
    ed().b_OK->click();
    EXPECT_EQ(f_Main->forenames[0][0], "Ala");
}

TEST_F(EditorTest, CancelInAnyFormLeavesTheTheme)
{
    // Each case holds a function, because the focus and the key have to wait until the dialog has
    // been opened again.
    struct Case {
        const char* name;
        std::function<void()> cancel;
    } cases[] = {
        {"Cancel button", [this] { ed().b_Cancel->click(); }},
        {"Esc on the grid", [this] {
             grid().setFocus();
             key(Qt::Key_Escape);
         }},
        {"Esc on a check box", [this] {
             ed().ch_DrawFrames->setFocus();
             key(Qt::Key_Escape);
         }},
        {"Enter on the focused Cancel button", [this] {
             // Enter normally confirms; on the focused Cancel button it must press that button.
             ed().b_Cancel->setFocus();
             key(Qt::Key_Return);
         }},
        {"close box", [this] { ed().close(); }},
    };
    for (const auto& c : cases) {
        // The theme is filled afresh, so a case does not depend on what an earlier one left.
        fillTheme(theme());
        const auto before = theme();
        openEditor();
        copy().font_holiday.name = "Changed";
        copy().day_table[0][0].text = "changed";
        ed().ch_DrawFrames->setChecked(true);
        grid().setCell(1, 2, "typed");
        // OK would store this empty tool tip as an empty holidays path.
        ed().l_NationalHolidaysFile->setToolTip(QString());
        c.cancel();
        EXPECT_FALSE(ed().isVisible()) << c.name;
        EXPECT_EQ(theme().font_holiday, before.font_holiday) << c.name;
        EXPECT_EQ(theme().day_table, before.day_table) << c.name;
        EXPECT_EQ(theme().draw_frames, before.draw_frames) << c.name;
        EXPECT_EQ(theme().holiday_file, before.holiday_file) << c.name;
        // The next opening shows the theme again.
        openEditor();
        // The changed font was in the copy, so its old value shows that the copy was taken again.
        EXPECT_EQ(copy().font_holiday, before.font_holiday) << c.name;
        ed().b_Cancel->click();
    }
}

TEST_F(EditorTest, EnterOrEscWhileACellIsEditedBelongToTheCell)
{
    openEditor();
    typeInto(1, 7, "Siódmy");
    // Makes sure the cell editor is open; otherwise the next Enter would go to the dialog and
    // confirm it.
    ASSERT_TRUE(grid().isEditing());
    key(Qt::Key_Return);
    EXPECT_TRUE(ed().isVisible()) << "Enter ended the edit, not the dialog";
    // Work queued when the edit ended is done before the copy is read.
    QApplication::processEvents();
    EXPECT_EQ(copy().day_table[0][6].text, "Siódmy");

    typeInto(1, 8, "Ósmy");
    key(Qt::Key_Escape);
    EXPECT_TRUE(ed().isVisible()) << "Esc ended the edit, not the dialog";
    EXPECT_EQ(grid().cell(1, 8), "");

    // No cell is being edited any more, so this key reaches the dialog.
    key(Qt::Key_Return);
    EXPECT_FALSE(ed().isVisible()) << "the next Enter confirms";
    EXPECT_EQ(theme().day_table[0][6].text, "Siódmy");
    // The text given up with Esc must not come back through the grid on confirmation.
    EXPECT_EQ(theme().day_table[0][7].text, "");
}

TEST_F(EditorTest, EnterConfirmsFromAnyControlButAnotherButton)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> focus;
        bool confirmed;
    } cases[] = {
        {"grid", [this] { return &grid(); }, true},
        {"check box", [this] { return ed().ch_WeeksNumbers; }, true},
        {"month list", [this] { return ed().cb_Holidays; }, true},
        {"OK button", [this] { return ed().b_OK; }, true},
        {"Cancel button", [this] { return ed().b_Cancel; }, false},
    };
    for (const auto& c : cases) {
        // The dialog closes in every case, so visibility cannot tell OK from Cancel. This flag
        // can: it turns true in the theme just when the dialog was confirmed.
        theme().weeks_numbers = false;
        openEditor();
        ed().ch_WeeksNumbers->setChecked(true);
        c.focus()->setFocus();
        // The keypad's Enter with Shift held has to work like the plain Return used in the other
        // tests.
        key(Qt::Key_Enter, Qt::ShiftModifier);
        EXPECT_FALSE(ed().isVisible()) << c.name;
        EXPECT_EQ(theme().weeks_numbers, c.confirmed) << c.name;
    }
}

TEST_F(EditorTest, TextTypedIntoACellReachesTheThemeOnOkWithoutEnter)
{
    openEditor();
    typeInto(1, 9, "Dziewiąty");
    ASSERT_TRUE(grid().isEditing());
    // Clicking OK takes the focus from the cell first.
    QTest::mouseClick(ed().b_OK, Qt::LeftButton);
    EXPECT_FALSE(ed().isVisible());
    EXPECT_EQ(theme().day_table[0][8].text, "Dziewiąty");
    // A typed text marks the day as an own holiday, also when the edit is ended by the click and
    // not by Enter.
    EXPECT_EQ(theme().day_table[0][8].kind, "u");
}

TEST_F(EditorTest, TextTypedIntoACellIsDroppedByCancel)
{
    openEditor();
    typeInto(1, 9, "Dziewiąty");
    // This click takes the focus from the cell as well. Whatever that does to the copy, the theme
    // must stay empty.
    QTest::mouseClick(ed().b_Cancel, Qt::LeftButton);
    EXPECT_FALSE(ed().isVisible());
    EXPECT_EQ(theme().day_table[0][8].text, "");
}

TEST_F(EditorTest, SaveConfirmsThenWritesTheConfiguration)
{
    // The file must be absent at first, or finding it later would prove nothing about Save.
    ASSERT_FALSE(brov::files::fileExists(dir.file("config.ini")));
    openEditor();
    ed().b_Save->click();
    EXPECT_FALSE(ed().isVisible());
    EXPECT_TRUE(brov::files::fileExists(dir.file("config.ini"))) << "also when nothing was changed";

    openEditor();
    // Two ways into the configuration are covered: a font through the copy and an option through
    // its check box.
    copy().font_weekday = {"Liberation Serif", 33, 0x0000FF, true, false, false, false};
    ed().ch_OutsideNumbers->setChecked(true);
    grid().setCell(1, 1, "not in the configuration");
    ed().b_Save->click();
    EXPECT_EQ(theme().font_weekday.name, "Liberation Serif");
    const std::string config = dir.read("config.ini");
    EXPECT_NE(config.find("name=Liberation Serif"), std::string::npos) << config;
    EXPECT_NE(config.find("size=33"), std::string::npos) << config;
    EXPECT_NE(config.find("outside_numbers=1"), std::string::npos) << config;
    // The grid's texts belong to the day table, which the configuration leaves out.
    EXPECT_EQ(config.find("not in the configuration"), std::string::npos) << config;
    EXPECT_TRUE(seam.messages.empty()) << messages().toStdString();
}

TEST_F(EditorTest, AFailedConfirmationKeepsTheDialogOpenAndSavesNothing)
{
    openEditor();
    // The name promises a bitmap but the content is plain text, so loading it during the
    // confirmation fails.
    dir.write("temp/broken.bmp", "no bitmap");
    copy().picture_left = "broken.bmp";
    copy().font_weekday.name = "Not written back";
    ed().b_Save->click();
    EXPECT_EQ(messages(), "Bitmap image is not valid.");
    EXPECT_TRUE(ed().isVisible());
    EXPECT_FALSE(brov::files::fileExists(dir.file("config.ini")));
    // The theme must still have its old font, so the failure has to come before the fonts are
    // written back.
    EXPECT_NE(theme().font_weekday.name, "Not written back");
}

TEST_F(EditorTest, AnEmptyHolidaysPathAfterOneThatHadAPathStaysEmpty)
{
    theme().holiday_file = "/x/polska.hln";
    openEditor();
    ed().b_Cancel->click();
    // The label still carries the path of the opening before. An empty path has to clear both its
    // texts, or OK would store the old file again.
    theme().holiday_file.clear();
    openEditor();
    EXPECT_EQ(ed().l_NationalHolidaysFile->text(), "");
    EXPECT_EQ(ed().l_NationalHolidaysFile->toolTip(), "");
    ed().b_OK->click();
    EXPECT_EQ(theme().holiday_file, "");
}

TEST_F(EditorTest, PlaceholdersAreFilledForTheChosenYear)
{
    f_Main->se_year->setText("2000");
    // The placeholder runs from "@_" to the space and gives the chosen year less the one named:
    // 2000 - 1990 = 10. The text around it stays.
    EXPECT_EQ(ed().wypelnij_linie("Wiek: @_age|1990 lat"), "Wiek: 10 lat");
    // Here the expression is passed without its "@_" mark: 2000 - 1999 = 1, and after the change
    // of year 2010 - 1999 = 11.
    EXPECT_EQ(ed().zamien("age|1999"), "1");
    f_Main->se_year->setText("2010");
    EXPECT_EQ(ed().zamien("age|1999"), "11") << "the year is read at every call";
}

} // namespace

namespace {

TEST_F(EditorTest, AShowingThatFailsEarlyLetsNoOldRowsIntoTheCopy)
{
    openEditor();
    // Cancel does not empty the grid, so this text is still in row 1 at the next opening.
    grid().setCell(1, 1, "cancelled edit");
    ed().b_Cancel->click();
    dir.write("temp/broken.bmp", "no bitmap");
    // The picture cannot be loaded, which stops the showing before the grid is filled from the new
    // copy.
    theme().picture_left = "broken.bmp";
    openEditor();
    EXPECT_EQ(messages(), "Bitmap image is not valid.");
    EXPECT_EQ(grid().cell(1, 1), "cancelled edit") << "the grid was not refilled";
    // Changing the month is a moment when the rows shown could be written into the copy. These
    // rows are from the cancelled opening, so 1 January must stay empty.
    chooseMonth(1);
    EXPECT_EQ(copy().day_table[0][0].text, "");
    ed().b_Cancel->click();
}

} // namespace
