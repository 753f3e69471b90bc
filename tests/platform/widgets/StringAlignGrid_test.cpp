/*
 * Drives a grid in a shown window with simulated keys, clicks, wheel turns and focus changes, and
 * checks how an in-place edit opens, filters its input and ends. The fixture builds the window and
 * lets the grid's callbacks append to vectors, which the tests compare with the cells they expect.
 * Keys go to whichever widget has the focus, so one helper reaches the grid before an edit opens
 * and the editor afterwards. Enter's report waits for the event loop while leaving the cell
 * reports at once, so it matters where a test calls processEvents.
 */
#include "platform/widgets/NewInplaceEdit.h"
#include "platform/widgets/StringAlignGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using brov::widgets::TNewInplaceEdit;
using brov::widgets::TStringAlignGrid;

namespace {

// A cell's place in the order in which the callbacks pass it; the defaulted comparison lets
// EXPECT_EQ compare whole vectors of cells.
struct Cell {
    int col;
    int row;
    bool operator==(const Cell&) const = default;
};

// A grid shaped like the editor's day grid, on the first page of a tab control,
// beside a line edit that can take the focus away from it.
class GridTest : public ::testing::Test {
protected:
    // Owns the widgets below through Qt's parent links, so their raw pointers hold only until
    // TearDown. Members are destroyed in reverse order: left to the destructor, the vectors would
    // go before this window.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QTabWidget* tabs = new QTabWidget(window.get());
    TStringAlignGrid* grid = new TStringAlignGrid(tabs);
    QLineEdit* other = new QLineEdit(window.get());
    std::vector<Cell> afterEdits;
    std::vector<Cell> cancels;
    std::vector<Cell> doubleClicks; // the current cell when the event came
    std::vector<int> keys;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(window.get());
        tabs->addTab(grid, QStringLiteral("days"));
        tabs->addTab(new QWidget, QStringLiteral("other page"));
        layout->addWidget(tabs);
        layout->addWidget(other);
        // The columns take 20 + 166 + 108 = 294 of the 318 pixels and the eight rows 8 * 16 = 128
        // of the 200, so the cells that the tests click are in view without scrolling.
        grid->setFixedSize(318, 200);
        grid->setColCount(3);
        grid->setRowCount(8);
        grid->setColWidth(0, 20);
        grid->setColWidth(1, 166);
        grid->setColWidth(2, 108);
        grid->setDefaultRowHeight(16);
        grid->setEditingAllowed(true);
        grid->setRangeSelect(true);
        grid->setColumnEditable(2, false);
        grid->setColumnAlignment(0, Qt::AlignHCenter);
        // Row 0 is the header and gets no text. The other texts carry their row number, so a
        // mixed-up row shows in a failed comparison.
        for (int r = 1; r < 8; ++r) {
            grid->setCell(0, r, QString::number(r));
            grid->setCell(1, r, QStringLiteral("text %1").arg(r));
            grid->setCell(2, r, QStringLiteral("pic%1.bmp").arg(r));
        }
        grid->OnAfterEdit = [this](int c, int r) { afterEdits.push_back({c, r}); };
        grid->OnCancelEdit = [this](int c, int r) { cancels.push_back({c, r}); };
        // The callback is given no cell, so it notes the current one: this shows whether the click
        // had already moved the grid when the report came.
        grid->OnDblClick = [this] { doubleClicks.push_back({grid->col(), grid->row()}); };
        grid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { keys.push_back(key); };
        window->show();
        // The key helpers need a focus widget, and Qt has one only in an active window. So the
        // window is shown and activated and its events are handled before the grid takes the
        // focus.
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        grid->setFocus();
    }
    // Destroying the shown window hides the grid, which reports an open edit to
    // the callbacks: they must still have their vectors.
    void TearDown() override { window.reset(); }

    TNewInplaceEdit* editor() { return grid->inplaceEditor(); }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    void type(const QString& s) { QTest::keyClicks(QApplication::focusWidget(), s); }
    // The rectangle is in viewport coordinates, hence the click on the viewport and not on the
    // grid. The cell must be in view: one that is scrolled away has an empty rectangle.
    void click(int col, int row) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center()); }
    // Opens the edit by typing: the first character goes to the grid, which opens the editor with
    // it in place of the old text, and the rest goes to the editor.
    void edit(int col, int row, const QString& typed)
    {
        grid->setCurrentCell(col, row);
        // A case before may have left the focus on another control, which would then get the typed
        // text.
        grid->setFocus();
        type(typed);
    }
};

TEST_F(GridTest, EnterReportsTheEndedEditOnlyAfterTheKey)
{
    edit(1, 2, "abc");
    ASSERT_TRUE(grid->isEditing());
    // The first key replaced the cell's text, and every key is in the cell at once.
    EXPECT_EQ(grid->cell(1, 2), "abc");
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    // The editor is closed by now, but its report is still waiting in the event queue;
    // processEvents delivers it.
    EXPECT_TRUE(afterEdits.empty());
    QApplication::processEvents();
    EXPECT_EQ(afterEdits, (std::vector<Cell>{{1, 2}}));
    EXPECT_TRUE(cancels.empty());
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(GridTest, EscPutsBackTheTextAndReportsNoEndedEdit)
{
    grid->setCurrentCell(1, 3);
    // F2 keeps the cell's text and puts the cursor behind it, unlike a typed first letter, so
    // "xyz" is appended to "text 3".
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->isEditing());
    type("xyz");
    EXPECT_EQ(grid->cell(1, 3), "text 3xyz");
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cell(1, 3), "text 3");
    // A report of an ended edit would be queued as after Enter, so the list proves nothing until
    // the events have run.
    QApplication::processEvents();
    EXPECT_TRUE(afterEdits.empty());
    EXPECT_EQ(cancels, (std::vector<Cell>{{1, 3}}));
}

TEST_F(GridTest, MovingAwayOrLosingTheFocusReportsTheEditAtOnce)
{
    struct Case {
        const char* name;
        std::function<void()> leave;
        Cell current; // afterwards
    } cases[] = {
        {"down arrow", [this] { key(Qt::Key_Down); }, {1, 3}},
        {"click on another cell", [this] { click(1, 5); }, {1, 5}},
        {"click on the picture column", [this] { click(2, 2); }, {2, 2}},
        {"focus to another control", [this] { other->setFocus(Qt::TabFocusReason); }, {1, 2}},
        {"moved by the program", [this] { grid->setCurrentCell(1, 6); }, {1, 6}},
    };
    for (const auto& c : cases) {
        afterEdits.clear();
        // Every case edits the same cell, so the text that the last one left there is put back
        // first.
        grid->setCell(1, 2, "text 2");
        edit(1, 2, "new");
        ASSERT_TRUE(grid->isEditing()) << c.name;
        c.leave();
        EXPECT_FALSE(grid->isEditing()) << c.name;
        // Checked before any processEvents: the report has to come from within the leaving itself,
        // unlike the one after Enter.
        EXPECT_EQ(afterEdits, (std::vector<Cell>{{1, 2}})) << c.name;
        EXPECT_EQ(grid->cell(1, 2), "new") << c.name;
        // Only the change of focus leaves the current cell at (1, 2); the other four ways move it.
        EXPECT_EQ((Cell{grid->col(), grid->row()}), c.current) << c.name;
        QApplication::processEvents();
        EXPECT_EQ(afterEdits.size(), 1u) << c.name << ": one ended edit, one report";
    }
}

TEST_F(GridTest, KeyFilterOfTheInplaceEditor)
{
    struct Case {
        const char* name;
        char32_t typed;
        // What KeyPress leaves in its reference argument: the character itself when it may go on,
        // 0 when it is used up or dropped.
        char32_t passedOn;
        bool stillEditing;
        const char* cellAfter;
    } cases[] = {
        {"a letter goes on", U'x', U'x', true, "text 4"},
        {"a Polish letter goes on", U'ż', U'ż', true, "text 4"},
        {"the field separator is dropped", U'\u00A4', 0, true, "text 4"},
        {"Tab is dropped", 9, 0, true, "text 4"},
        {"Enter ends the edit", 13, 0, false, "text 4"},
        {"Esc ends it and restores", 27, 0, false, "text 4"},
    };
    for (const auto& c : cases) {
        grid->setCurrentCell(1, 4);
        grid->showEditor();
        ASSERT_TRUE(grid->isEditing()) << c.name;
        char32_t k = c.typed;
        // Calls the filter alone, without a key event. Nothing enters the letter into the editor,
        // so the cell stays "text 4" even for an accepted 'x'.
        editor()->KeyPress(k);
        EXPECT_EQ(k, c.passedOn) << c.name;
        EXPECT_EQ(grid->isEditing(), c.stillEditing) << c.name;
        EXPECT_EQ(grid->cell(1, 4), c.cellAfter) << c.name;
        // Closes the edit for the cases that leave it open, so that the next one starts with a
        // newly opened editor.
        grid->hideEditor();
    }
    // An editor attached to no cell takes nothing at all.
    editor()->detach();
    char32_t k = U'x';
    editor()->KeyPress(k);
    EXPECT_EQ(k, 0u);
}

TEST_F(GridTest, TypedSeparatorAndTabChangeNothing)
{
    edit(1, 1, "ab");
    type(QString::fromUtf8("\u00A4"));
    // Tab and Backtab must not move the focus on to the next control either, which would end the
    // edit; hence the check of the focus widget below.
    key(Qt::Key_Tab);
    key(Qt::Key_Backtab);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(QApplication::focusWidget(), editor());
    // Typing on shows that the dropped keys left no trace: "ab" and then "c" give "abc".
    type("c");
    EXPECT_EQ(grid->cell(1, 1), "abc");
    // A first key that is dropped leaves the cell's text as it was.
    grid->hideEditor();
    grid->setCell(1, 2, "keep");
    edit(1, 2, QString::fromUtf8("\u00A4"));
    EXPECT_EQ(grid->cell(1, 2), "keep");
}

// A pasted text keeps out what typing keeps out, and its lines become one line
// with a blank for each line break (CR LF being one).
TEST_F(GridTest, PastedTextIsOneLineWithoutSeparatorsOrTabs)
{
    struct Case {
        const char* name;
        const char* before; // the edit's text, the cursor at "|"
        const char* pasted;
        const char* after;  // the cell's text, the cursor at "|"
    } cases[] = {
        {"lines are joined with a blank", "|", "Line1\nLine2", "Line1 Line2|"},
        {"CR LF is one line break", "|", "Line1\r\nLine2", "Line1 Line2|"},
        {"a lone CR is a line break", "|", "Line1\rLine2", "Line1 Line2|"},
        {"every line break is a blank", "|", "a\n\nb\r\n\r\nc\n\rd", "a  b  c  d|"},
        {"a Tab is dropped", "|", "a\tb\t", "ab|"},
        {"the field separator is dropped", "|", "a\u00A4b", "ab|"},
        {"all at once, inside the text", "x|y", "a\u00A4b\tc\r\n", "xabc |y"},
        {"a text that keeps nothing", "x|y", "\t\u00A4", "x|y"},
    };
    for (const auto& c : cases) {
        const QString before = QString::fromUtf8(c.before);
        // remove() changes the string it is called on, so it works on a copy: before must keep its
        // bar for the cursor position below.
        grid->setCell(1, 1, QString(before).remove('|'));
        grid->setCurrentCell(1, 1);
        grid->setFocus();
        // F2 opens the editor with the old text still in it; typing would have replaced the text
        // that the paste has to go into.
        key(Qt::Key_F2);
        ASSERT_TRUE(grid->isEditing()) << c.name;
        editor()->setCursorPosition(static_cast<int>(before.indexOf('|')));
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        const QString after = QString::fromUtf8(c.after);
        EXPECT_EQ(grid->cell(1, 1).toStdString(), QString(after).remove('|').toStdString()) << c.name;
        EXPECT_EQ(editor()->text().toStdString(), QString(after).remove('|').toStdString()) << c.name;
        // The cursor moves by the characters that went in, not by those on the clipboard. In "all
        // at once" seven are pasted and four stay ("abc" and a blank), so it goes from 1 to 5.
        EXPECT_EQ(editor()->cursorPosition(), after.indexOf('|')) << c.name;
        grid->hideEditor();
    }
}

TEST_F(GridTest, TheFixedAndTheNonEditableColumnsOpenNoEditor)
{
    // SetUp made column 2 non-editable; a letter, F2 and Enter, the keys that might open an
    // editor, are tried on it in turn.
    grid->setCurrentCell(2, 3);
    type("q");
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cell(2, 3), "pic3.bmp");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 5).center());
    EXPECT_FALSE(grid->isEditing());
    // A double click makes the clicked cell current before it is reported.
    EXPECT_EQ(doubleClicks, (std::vector<Cell>{{2, 5}}));
    // A fixed cell never becomes current, but its double click is reported too.
    grid->setCurrentCell(0, 4);
    // One call names the fixed column, the other the header row. Each is ignored as a whole: (0,
    // 4) does not move the row to 4 either.
    grid->setCurrentCell(1, 0);
    EXPECT_EQ((Cell{grid->col(), grid->row()}), (Cell{2, 5}));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(0, 0).center());
    EXPECT_EQ(doubleClicks.size(), 2u);
    EXPECT_EQ((Cell{grid->col(), grid->row()}), (Cell{2, 5}));
}

TEST_F(GridTest, DoubleClickOnATextCellOpensItsEditor)
{
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 6).center());
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(editor()->col(), 1);
    EXPECT_EQ(editor()->row(), 6);
    EXPECT_EQ(editor()->originalText(), "text 6");
    // Opening the editor does not swallow the event: the double click is still reported, and once
    // only.
    EXPECT_EQ(doubleClicks, (std::vector<Cell>{{1, 6}}));
}

TEST_F(GridTest, KeyDownSeesKeysFirstAndMayStopThem)
{
    grid->setCurrentCell(2, 2);
    // Replaces the callback from SetUp. The key comes by reference and in other numbers than
    // Qt::Key, Delete as 46 and Down as 40; setting it to 0 stops it.
    grid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        keys.push_back(key);
        if (key == 40)
            key = 0;
    };
    key(Qt::Key_Delete);
    key(Qt::Key_Down);
    EXPECT_EQ(keys, (std::vector<int>{46, 40}));
    EXPECT_EQ(grid->row(), 2) << "a stopped key does not move the grid";
}

TEST_F(GridTest, ClearingCellSettingsKeepsTheColumnSettings)
{
    // One cell in the fixed column and one in the text column, so that the clearing is seen to
    // reach both.
    grid->setCellColor(0, 1, Qt::red);
    grid->setCellColor(1, 2, Qt::green);
    EXPECT_EQ(grid->cellColor(0, 1), QColor(Qt::red));
    grid->clearCellProperties();
    EXPECT_FALSE(grid->cellColor(0, 1).isValid());
    EXPECT_FALSE(grid->cellColor(1, 2).isValid());
    // The column settings made in SetUp must outlast the clearing, or the picture column would
    // become editable.
    EXPECT_FALSE(grid->columnEditable(2));
    EXPECT_TRUE(grid->columnEditable(1));
    EXPECT_EQ(grid->columnAlignment(0), Qt::AlignHCenter);
    EXPECT_EQ(grid->cell(1, 2), "text 2") << "texts are no cell settings";
}

TEST_F(GridTest, RowCountKeepsTheRowsThatStay)
{
    grid->setCurrentCell(1, 7);
    grid->setRowCount(4);
    EXPECT_EQ(grid->rowCount(), 4);
    // Row 7 was current and is gone, so the current row becomes the last one left, 4 - 1 = 3.
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(grid->cell(1, 3), "text 3");
    // Reading a row beyond the count gives an empty text and is no error.
    EXPECT_EQ(grid->cell(1, 5), "");
    grid->setRowCount(6);
    EXPECT_EQ(grid->cell(1, 3), "text 3");
    EXPECT_EQ(grid->cell(1, 5), "") << "a row that comes back is empty";
    // The header row and the fixed column survive any count.
    grid->setRowCount(0);
    // Asked for 0 rows, the grid keeps two: the header and one row below it.
    EXPECT_EQ(grid->rowCount(), 2);
}

TEST_F(GridTest, AnEditEndsSilentlyWhenItsRowGoes)
{
    edit(1, 5, "gone");
    // Only rows 0 to 2 stay, so the edited row 5 vanishes under its open editor. A report would
    // name a cell that is no longer there.
    grid->setRowCount(3);
    EXPECT_FALSE(grid->isEditing());
    QApplication::processEvents();
    EXPECT_TRUE(afterEdits.empty());
}

// Hiding the grid, or using a control that does not take the focus, leaves the
// editor where nothing can reach it any more: that ends the edit as losing the
// focus does, or the typed text would never be reported.
TEST_F(GridTest, HidingTheGridOrUsingAnotherControlEndsTheEditAsLosingTheFocus)
{
    auto* speed = new QToolButton(window.get()); // a speed button
    // Such a button leaves the focus where it is when clicked, so the edit cannot end here through
    // a loss of focus.
    speed->setFocusPolicy(Qt::NoFocus);
    auto* months = new QComboBox(window.get());
    months->addItems({QStringLiteral("January"), QStringLiteral("February")});
    // The ampersand gives the button the shortcut Alt+G, which the last case presses.
    auto* save = new QPushButton(QStringLiteral("&Go"), window.get());
    for (QWidget* w : {static_cast<QWidget*>(speed), static_cast<QWidget*>(months), static_cast<QWidget*>(save)})
        window->layout()->addWidget(w);
    // Lets the layout place the new controls before clicks and wheel turns are aimed at them.
    QApplication::processEvents();
    // Undoes whatever a case did to hide the grid: back to the first page, with the window shown
    // and active. Without it the next case could not give the grid the focus.
    auto showAgain = [this] {
        tabs->setCurrentIndex(0);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    };

    struct Case {
        const char* name;
        std::function<void()> use;
        // True where the grid stays visible: the focus that the editor had must then go back to
        // the grid. Where the grid is hidden, nothing is asked of the focus.
        bool gridKeepsTheFocus;
    } cases[] = {
        {"another tab is chosen",
         [this] { QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center()); }, false},
        {"the tab is changed by the program", [this] { tabs->setCurrentIndex(1); }, false},
        {"the window is hidden", [this] { window->hide(); }, false},
        {"a button that takes no focus is clicked", [speed] { QTest::mouseClick(speed, Qt::LeftButton); }, true},
        {"the wheel turns over another control",
         [months] {
             const QPointF at = months->rect().center();
             QWheelEvent wheel(at, months->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             // Sent straight to the combo box, with no click or change of focus before it, so the
             // wheel event alone has to end the edit.
             QApplication::sendEvent(months, &wheel);
         },
         true},
        {"another control's shortcut is pressed",
         [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier); }, true},
    };
    for (const auto& c : cases) {
        afterEdits.clear();
        grid->setCell(1, 2, "text 2");
        edit(1, 2, "new");
        ASSERT_TRUE(grid->isEditing()) << c.name;
        c.use();
        EXPECT_FALSE(grid->isEditing()) << c.name;
        // The report must be there before the events run below, and still be the only one after
        // them.
        EXPECT_EQ(afterEdits, (std::vector<Cell>{{1, 2}})) << c.name;
        EXPECT_EQ(grid->cell(1, 2), "new") << c.name;
        if (c.gridKeepsTheFocus) {
            EXPECT_EQ(QApplication::focusWidget(), grid) << c.name;
        }
        QApplication::processEvents();
        EXPECT_EQ(afterEdits.size(), 1u) << c.name << ": one ended edit, one report";
        showAgain();
    }

    // Clicking and turning the wheel inside the editor itself goes on with the edit.
    afterEdits.clear();
    edit(1, 2, "still");
    QTest::mouseClick(editor(), Qt::LeftButton, {}, QPoint(2, 2));
    QWheelEvent wheel(QPointF(2, 2), editor()->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The same wheel event that ended the edit over the combo box, now sent to the editor.
    QApplication::sendEvent(editor(), &wheel);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_TRUE(afterEdits.empty());
}

TEST_F(GridTest, ClickingTheCurrentCellOpensItForEditing)
{
    click(1, 3);
    EXPECT_FALSE(grid->isEditing()) << "the first click only makes the cell current";
    // The same click as before, but the cell is current now, and that makes the difference.
    click(1, 3);
    EXPECT_TRUE(grid->isEditing());
}

TEST_F(GridTest, LaterRowsScrollUnderTheFixedHeader)
{
    grid->setRowCount(40);
    grid->setCell(1, 39, "last");
    // Forty rows of 16 pixels need 640, far more than the grid's height of 200, so making the last
    // row current has to scroll.
    grid->setCurrentCell(1, 39);
    EXPECT_FALSE(grid->cellRect(1, 39).isEmpty());
    // A row that is scrolled out of view has an empty rectangle; the header, row 0, is left out of
    // the scrolling.
    EXPECT_TRUE(grid->cellRect(1, 1).isEmpty());
    EXPECT_EQ(grid->cellRect(1, 0).top(), 0) << "the header stays on top";
}

} // namespace
