/*
 * Draws a table of strings with fixed heading cells and runs the in-place edit of the current
 * cell. Key and mouse events lead to moveCurrent() or showEditor(); while editing_ is set, text
 * handed to editorTextChanged() lands in cells_ at once, and endEdit() closes the edit and picks
 * the handler to tell. The column lists and each row of cells_ must stay cols_ long, and cells_
 * itself rows_ long, because painting indexes them unchecked. Rows scroll whole, so the scroll
 * bar's value counts rows, not pixels.
 */
#include "platform/widgets/StringAlignGrid.h"

#include "platform/widgets/NewInplaceEdit.h"
#include "platform/widgets/VirtualKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace brov::widgets {

namespace {

// Added to every width and height when cells are placed: with a row height of 20 the rows start at
// 0, 21, 42.
constexpr int kLine = 1; // grid line width
const QColor kLineColor(192, 192, 192);

} // namespace

TStringAlignGrid::TStringAlignGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    // paintEvent() fills the whole viewport itself, so a background fill before it would be
    // wasted.
    viewport()->setAutoFillBackground(false);
    widths_.fill(64, cols_);
    editable_.fill(true, cols_);
    alignment_.fill(Qt::AlignLeft, cols_);
    cells_.resize(rows_);
    for (auto& r : cells_)
        r = QStringList(QList<QString>(cols_));
    editor_ = new TNewInplaceEdit(this);
    updateScrollBar();
}

TStringAlignGrid::~TStringAlignGrid()
{
    // The editor's focus-out must not call back into a grid being torn down.
    if (editor_)
        editor_->detach();
    // endEdit() does not run here, so the filter that showEditor() installed is taken off by hand.
    // qApp is null when the application object is already gone.
    if (editing_ && qApp)
        qApp->removeEventFilter(this);
}

// Packs a cell into one number for colors_, the column in the upper 32 bits and the row in the
// lower: column 2, row 5 gives 0x0000000200000005. Going through quint32 first keeps a negative
// row from spreading its sign bits over the column.
quint64 TStringAlignGrid::key(int col, int row)
{
    return (static_cast<quint64>(static_cast<quint32>(col)) << 32) | static_cast<quint32>(row);
}

void TStringAlignGrid::setColCount(int count)
{
    // At least one column stays beside the fixed ones, so the current column always has a place:
    // with 1 fixed column a count of 0 becomes 2.
    count = std::max(count, fixedCols_ + 1);
    // An edit in a column about to go ends first and without a report, so no handler is given a
    // cell that is no longer there.
    if (editing_ && editor_->col() >= count)
        endEdit(EditEnd::Silent);
    cols_ = count;
    widths_.resize(cols_, 64);
    editable_.resize(cols_, true);
    alignment_.resize(cols_, Qt::AlignLeft);
    for (auto& r : cells_) {
        while (r.size() < cols_)
            r.append(QString());
        while (r.size() > cols_)
            r.removeLast();
    }
    // The editor needs no new place here: columns are added or cut at the right, so those before
    // them keep their left edges.
    col_ = std::min(col_, cols_ - 1);
    anchor_.setX(std::min(anchor_.x(), cols_ - 1));
    viewport()->update();
}

void TStringAlignGrid::setRowCount(int count)
{
    count = std::max(count, fixedRows_ + 1);
    if (editing_ && editor_->row() >= count)
        endEdit(EditEnd::Silent);
    rows_ = count;
    const int old = static_cast<int>(cells_.size());
    cells_.resize(rows_);
    // resize() leaves new rows as empty lists; they need cols_ blank texts before anything reads
    // cells_[r][c].
    for (int r = old; r < rows_; ++r)
        cells_[r] = QStringList(QList<QString>(cols_));
    row_ = std::min(row_, rows_ - 1);
    anchor_.setY(std::min(anchor_.y(), rows_ - 1));
    updateScrollBar();
    // A shorter scroll range can pull the scroll value back and shift the rows, so the editor is
    // placed after it.
    placeEditor();
    viewport()->update();
}

void TStringAlignGrid::setFixedCols(int count)
{
    // One column always stays free: with 5 columns a count of 7 becomes 4. The current cell is
    // then pushed out of the fixed part and the selection shrinks to it.
    fixedCols_ = std::clamp(count, 0, cols_ - 1);
    col_ = std::max(col_, fixedCols_);
    anchor_ = QPoint(col_, row_);
    viewport()->update();
}

void TStringAlignGrid::setFixedRows(int count)
{
    fixedRows_ = std::clamp(count, 0, rows_ - 1);
    row_ = std::max(row_, fixedRows_);
    anchor_ = QPoint(col_, row_);
    updateScrollBar();
    viewport()->update();
}

int TStringAlignGrid::colWidth(int col) const
{
    return (col >= 0 && col < cols_) ? widths_[col] : 0;
}

void TStringAlignGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= cols_)
        return;
    // A column of width 0 still takes up its grid line of one pixel.
    widths_[col] = std::max(width, 0);
    placeEditor();
    viewport()->update();
}

void TStringAlignGrid::setDefaultRowHeight(int height)
{
    rowHeight_ = std::max(height, 1);
    updateScrollBar();
    placeEditor();
    viewport()->update();
}

QString TStringAlignGrid::cell(int col, int row) const
{
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_)
        return QString();
    return cells_[row][col];
}

void TStringAlignGrid::setCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_)
        return;
    cells_[row][col] = text;
    viewport()->update();
}

// Ignores a fixed or missing cell, where moveCurrent() would go to the nearest allowed one.
void TStringAlignGrid::setCurrentCell(int col, int row)
{
    if (col < fixedCols_ || col >= cols_ || row < fixedRows_ || row >= rows_)
        return;
    moveCurrent(col, row, false);
}

// The selection in column and row numbers, both corners included, whichever way it was drawn:
// anchor (3, 4) with current cell (1, 2) gives left 1, top 2, width 3 and height 3.
QRect TStringAlignGrid::selection() const
{
    if (!rangeSelect_)
        return QRect(col_, row_, 1, 1);
    return QRect(QPoint(std::min(anchor_.x(), col_), std::min(anchor_.y(), row_)),
                 QPoint(std::max(anchor_.x(), col_), std::max(anchor_.y(), row_)));
}

QColor TStringAlignGrid::cellColor(int col, int row) const
{
    return colors_.value(key(col, row));
}

// An invalid colour removes the cell's entry, which gives the cell its palette background again.
void TStringAlignGrid::setCellColor(int col, int row, const QColor& color)
{
    if (color.isValid())
        colors_.insert(key(col, row), color);
    else
        colors_.remove(key(col, row));
    viewport()->update();
}

void TStringAlignGrid::clearCellProperties()
{
    colors_.clear();
    viewport()->update();
}

bool TStringAlignGrid::columnEditable(int col) const
{
    return col >= 0 && col < cols_ && editable_[col];
}

void TStringAlignGrid::setColumnEditable(int col, bool editable)
{
    if (col < 0 || col >= cols_)
        return;
    editable_[col] = editable;
    if (!editable && editing_ && editor_->col() == col)
        endEdit(EditEnd::Silent);
}

Qt::Alignment TStringAlignGrid::columnAlignment(int col) const
{
    return (col >= 0 && col < cols_) ? alignment_[col] : Qt::Alignment(Qt::AlignLeft);
}

void TStringAlignGrid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols_)
        return;
    // Only the horizontal part is kept, since paintEvent() adds the vertical centring: AlignRight
    // with AlignTop is stored as AlignRight.
    alignment_[col] = alignment & Qt::AlignHorizontal_Mask;
    if (editing_ && editor_->col() == col)
        editor_->setAlignment(alignment_[col]);
    viewport()->update();
}

// The left edge of a column in the viewport; columns never scroll sideways. Two columns of 64
// before it give 130, lines included.
int TStringAlignGrid::colLeft(int col) const
{
    int x = 0;
    for (int c = 0; c < col && c < cols_; ++c)
        x += widths_[c] + kLine;
    return x;
}

int TStringAlignGrid::firstScrolledRow() const
{
    return fixedRows_ + verticalScrollBar()->value();
}

// How many whole rows fit below the fixed ones: a viewport 100 high with 1 fixed row of 20 leaves
// 79, and 79 / 21 gives 3. It is at least 1, so that paging still moves in a tiny viewport.
int TStringAlignGrid::visibleScrolledRows() const
{
    const int free = viewport()->height() - fixedRows_ * (rowHeight_ + kLine);
    return std::max(1, free / (rowHeight_ + kLine));
}

// The top of a row in the viewport, or -1 for a missing row or one scrolled off above. With 1
// fixed row of height 20 and scroll value 3, row 5 is at (1 + 5 - 4) * 21 = 42. A row below the
// bottom edge still gets its position, so callers compare it with the height.
int TStringAlignGrid::rowTop(int row) const
{
    if (row < 0 || row >= rows_)
        return -1;
    if (row < fixedRows_)
        return row * (rowHeight_ + kLine);
    const int first = firstScrolledRow();
    if (row < first)
        return -1;
    return (fixedRows_ + row - first) * (rowHeight_ + kLine);
}

// Empty for a cell that starts outside the viewport; a cell cut by the edge gives its full
// rectangle.
QRect TStringAlignGrid::cellRect(int col, int row) const
{
    if (col < 0 || col >= cols_)
        return QRect();
    const int y = rowTop(row);
    if (y < 0 || y >= viewport()->height())
        return QRect();
    const int x = colLeft(col);
    if (x >= viewport()->width())
        return QRect();
    return QRect(x, y, widths_[col], rowHeight_);
}

QPoint TStringAlignGrid::cellAt(const QPoint& pos) const
{
    int col = -1;
    for (int c = 0, x = 0; c < cols_; ++c) {
        // The grid line to the right belongs to the cell, as the one below does, so no click falls
        // between cells: with a width of 64, x from 0 to 64 is column 0.
        const int right = x + widths_[c] + kLine;
        if (pos.x() >= x && pos.x() < right) {
            col = c;
            break;
        }
        x = right;
    }
    if (col < 0)
        return QPoint(-1, -1);
    for (int r = 0; r < rows_; ++r) {
        const int y = rowTop(r);
        if (y >= 0 && pos.y() >= y && pos.y() < y + rowHeight_ + kLine)
            return QPoint(col, r);
    }
    return QPoint(-1, -1);
}

void TStringAlignGrid::updateScrollBar()
{
    const int scrolled = rows_ - fixedRows_;
    const int visible = visibleScrolledRows();
    // The highest value puts the last row at the bottom: 20 rows, 1 fixed and 3 visible give 16,
    // and rows 17 to 19 are shown.
    verticalScrollBar()->setRange(0, std::max(0, scrolled - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
}

// Scrolls as little as needed: a row above becomes the first one shown, a row below the last. With
// 1 fixed row and 3 visible, row 10 sets the value to 7, which shows rows 8 to 10. Fixed rows are
// always in view.
void TStringAlignGrid::ensureVisible(int row)
{
    if (row < fixedRows_)
        return;
    const int first = firstScrolledRow();
    const int visible = visibleScrolledRows();
    if (row < first)
        verticalScrollBar()->setValue(row - fixedRows_);
    else if (row >= first + visible)
        verticalScrollBar()->setValue(row - fixedRows_ - visible + 1);
}

void TStringAlignGrid::placeEditor()
{
    if (!editing_)
        return;
    // When its cell is scrolled away the editor is moved far outside instead of being hidden,
    // because hiding would cost it the focus; the edit goes on and the editor returns with its
    // cell.
    QRect r = cellRect(editor_->col(), editor_->row());
    if (r.isEmpty())
        r = QRect(-1000, -1000, widths_.value(editor_->col()), rowHeight_);
    editor_->setGeometry(r);
}

// Makes the nearest allowed cell current, so callers may pass positions beyond the edges. An edit
// open elsewhere ends before col_ and row_ change, so its handler still finds the old cell
// current. Unless the selection is being extended, the anchor follows.
void TStringAlignGrid::moveCurrent(int col, int row, bool extend)
{
    if (cols_ <= fixedCols_ || rows_ <= fixedRows_)
        return;
    col = std::clamp(col, fixedCols_, cols_ - 1);
    row = std::clamp(row, fixedRows_, rows_ - 1);
    if (editing_ && (col != col_ || row != row_)) {
        endEdit(EditEnd::Moved);
        // The after-edit handler may have reshaped the grid.
        col = std::clamp(col, fixedCols_, cols_ - 1);
        row = std::clamp(row, fixedRows_, rows_ - 1);
    }
    col_ = col;
    row_ = row;
    if (!extend || !rangeSelect_)
        anchor_ = QPoint(col, row);
    ensureVisible(row);
    viewport()->update();
}

// Returns true for each navigation key, even at an edge where nothing moves, so that
// keyPressEvent() takes the key. Ctrl matters just for Home and End, which then also go to the
// first or last row.
bool TStringAlignGrid::navigate(int qtKey, Qt::KeyboardModifiers shift)
{
    const bool extend = rangeSelect_ && (shift & Qt::ShiftModifier);
    const bool ctrl = shift & Qt::ControlModifier;
    const int page = visibleScrolledRows();
    switch (qtKey) {
    case Qt::Key_Left: moveCurrent(col_ - 1, row_, extend); return true;
    case Qt::Key_Right: moveCurrent(col_ + 1, row_, extend); return true;
    case Qt::Key_Up: moveCurrent(col_, row_ - 1, extend); return true;
    case Qt::Key_Down: moveCurrent(col_, row_ + 1, extend); return true;
    case Qt::Key_PageUp: moveCurrent(col_, row_ - page, extend); return true;
    case Qt::Key_PageDown: moveCurrent(col_, row_ + page, extend); return true;
    case Qt::Key_Home: moveCurrent(fixedCols_, ctrl ? fixedRows_ : row_, extend); return true;
    case Qt::Key_End: moveCurrent(cols_ - 1, ctrl ? rows_ - 1 : row_, extend); return true;
    default: return false;
    }
}

void TStringAlignGrid::showEditor(bool selectAll)
{
    // Callers must look at editing_ afterwards: a fixed cell, a read-only column or a grid without
    // editing opens nothing.
    if (editing_ || !editingAllowed_)
        return;
    if (col_ < fixedCols_ || col_ >= cols_ || row_ < fixedRows_ || row_ >= rows_ || !columnEditable(col_))
        return;
    ensureVisible(row_);
    // The editor gets its cell before editing_ is set, since code that finds editing_ set reads
    // the cell from the editor.
    editor_->attach(col_, row_, cell(col_, row_));
    editing_ = true;
    // To see another control being used while the edit is open.
    qApp->installEventFilter(this);
    editor_->setFont(font());
    editor_->setAlignment(alignment_[col_]);
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    // With everything selected the first typed character replaces the old text; otherwise the
    // cursor goes to the end and typing adds to it.
    if (selectAll)
        editor_->selectAll();
    else
        editor_->end(false);
    viewport()->update();
}

// Closes the editor without calling a handler; text that has already reached cells_ stays there.
void TStringAlignGrid::hideEditor()
{
    endEdit(EditEnd::Silent);
}

void TStringAlignGrid::endEdit(EditEnd how)
{
    if (!editing_)
        return;
    // Read now, as detach() makes the editor forget its cell.
    const int c = editor_->col();
    const int r = editor_->row();
    // Cleared before the focus moves and the editor is hidden: if either leads back here, the
    // second call returns at the top and the edit is not reported twice.
    editing_ = false;
    qApp->removeEventFilter(this);
    const bool hadFocus = editor_->hasFocus();
    editor_->detach();
    // Hiding a focused editor would pass the focus on to the next control.
    if (hadFocus && isVisible())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    viewport()->update();

    QPointer<TStringAlignGrid> self(this);
    // Enter and Esc are reported through the event queue, after the key has been dealt with, and
    // self is null if the grid has gone by then. A move or a lost focus is reported directly, so
    // the handler has run before the new cell becomes current or the other control acts.
    switch (how) {
    case EditEnd::Enter:
        QMetaObject::invokeMethod(
            this,
            [self, c, r] {
                if (self && self->OnAfterEdit)
                    self->OnAfterEdit(c, r);
            },
            Qt::QueuedConnection);
        break;
    case EditEnd::Escape:
        QMetaObject::invokeMethod(
            this,
            [self, c, r] {
                if (self && self->OnCancelEdit)
                    self->OnCancelEdit(c, r);
            },
            Qt::QueuedConnection);
        break;
    case EditEnd::Moved:
    case EditEnd::FocusLost:
        if (OnAfterEdit)
            OnAfterEdit(c, r);
        break;
    case EditEnd::Silent:
        break;
    }
}

void TStringAlignGrid::editorTextChanged(const QString& text)
{
    const int c = editor_->col();
    const int r = editor_->row();
    // A detached editor has column -1, so a text change outside an edit writes nothing.
    if (c >= 0 && c < cols_ && r >= 0 && r < rows_)
        cells_[r][c] = text;
}

// A move to another cell ends the edit through moveCurrent(); at an edge, where the cell stays the
// same, the edit stays open.
void TStringAlignGrid::editorMoveKey(int qtKey, Qt::KeyboardModifiers shift)
{
    navigate(qtKey, shift);
}

void TStringAlignGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QPalette& pal = palette();
    p.fillRect(viewport()->rect(), pal.color(QPalette::Base));
    const QRect sel = selection();
    const QColor fixedLine = pal.color(QPalette::Dark);
    const int height = viewport()->height();
    const int width = viewport()->width();

    auto paintRow = [&](int r) {
        const int y = rowTop(r);
        if (y < 0 || y >= height)
            return;
        // The step adds the width before it raises c; in the other order it would add the next
        // column's width and read past the last one.
        for (int c = 0, x = 0; c < cols_ && x < width; x += widths_[c] + kLine, ++c) {
            const QRect rc(x, y, widths_[c], rowHeight_);
            const bool fixed = c < fixedCols_ || r < fixedRows_;
            QColor bg = fixed ? pal.color(QPalette::Button) : pal.color(QPalette::Base);
            QColor fg = fixed ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Text);
            // A cell's own colour replaces the palette background, on fixed cells too, and the
            // selection colour below goes over both.
            if (auto it = colors_.constFind(key(c, r)); it != colors_.constEnd())
                bg = *it;
            const bool current = !fixed && c == col_ && r == row_;
            const bool focusedCurrent = current && hasFocus() && !editing_;
            // The current cell keeps its own background while the grid has the focus and is marked
            // by the focus frame instead; without the focus, or during an edit, it is highlighted
            // like the rest of the selection.
            if (!fixed && sel.contains(c, r) && !focusedCurrent) {
                bg = pal.color(QPalette::Highlight);
                fg = pal.color(QPalette::HighlightedText);
            }
            p.fillRect(rc, bg);
            p.save();
            // Keeps long text out of the next cell. The clip must be undone before the lines are
            // drawn, as they lie just outside rc: a cell at 0 with width 64 ends at pixel 63 and
            // has its line at 64.
            p.setClipRect(rc);
            p.setPen(fg);
            p.drawText(rc.adjusted(2, 0, -2, 0), static_cast<int>(alignment_[c] | Qt::AlignVCenter), cells_[r][c]);
            p.restore();
            p.setPen(fixed ? fixedLine : kLineColor);
            p.drawLine(rc.right() + 1, rc.top(), rc.right() + 1, rc.bottom() + 1);
            p.drawLine(rc.left(), rc.bottom() + 1, rc.right() + 1, rc.bottom() + 1);
            if (focusedCurrent) {
                QStyleOptionFocusRect o;
                o.initFrom(this);
                o.rect = rc;
                o.backgroundColor = bg;
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
            }
        }
    };
    for (int r = 0; r < fixedRows_; ++r)
        paintRow(r);
    for (int r = firstScrolledRow(); r < rows_; ++r) {
        if (rowTop(r) >= height)
            break;
        paintRow(r);
    }
}

void TStringAlignGrid::mousePressEvent(QMouseEvent* event)
{
    // The click that brought the focus to the grid only selects; focusInEvent() noted it, and the
    // note holds for one press, whatever the button.
    const bool byMouse = focusedByMouse_;
    focusedByMouse_ = false;
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = cellAt(event->position().toPoint());
    // A miss gives -1, which is below any fixed count, so this test drops misses and fixed cells
    // alike.
    if (at.x() < fixedCols_ || at.y() < fixedRows_)
        return;
    const bool extend = rangeSelect_ && (event->modifiers() & Qt::ShiftModifier);
    // A click on the cell that is already current opens it for editing.
    if (!extend && !byMouse && !editing_ && at == QPoint(col_, row_)) {
        showEditor(true);
        return;
    }
    moveCurrent(at.x(), at.y(), extend);
}

void TStringAlignGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !rangeSelect_ || editing_)
        return;
    const QPoint at = cellAt(event->position().toPoint());
    if (at.x() < fixedCols_ || at.y() < fixedRows_)
        return;
    // The anchor stays where the button went down. Over a fixed cell or past the last one, the
    // selection keeps its last extent.
    moveCurrent(at.x(), at.y(), true);
}

void TStringAlignGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = cellAt(event->position().toPoint());
        if (at.x() >= fixedCols_ && at.y() >= fixedRows_) {
            if (at != QPoint(col_, row_))
                moveCurrent(at.x(), at.y(), false);
            // Does nothing if the first click of the pair has already opened the editor.
            showEditor(true);
        }
    }
    // Told for any button and any place, fixed cells included.
    if (OnDblClick)
        OnDblClick();
}

void TStringAlignGrid::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        int vk = virtualKey(event->key());
        OnKeyDown(vk, event->modifiers());
        // The handler sets vk to 0 to keep the key for itself; any other change has no effect,
        // because the code below reads the event's own key.
        if (vk == 0) {
            event->accept();
            return;
        }
    }
    if (navigate(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_F2:
        showEditor(false);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (editingAllowed_) {
            showEditor(true);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    const QString text = event->text();
    if (isTypedText(text) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Typing on a cell replaces its text: the editor opens with everything selected and the
        // same character then goes through its key filter. If the column is read-only no editor
        // opens, and the key is still used up.
        showEditor(true);
        if (editing_)
            editor_->typeText(text);
        event->accept();
        return;
    }
    event->ignore();
}

void TStringAlignGrid::focusInEvent(QFocusEvent* event)
{
    focusedByMouse_ = event->reason() == Qt::MouseFocusReason;
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TStringAlignGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TStringAlignGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The new height changes the scroll range and may shift the rows, so the editor is placed
    // last.
    updateScrollBar();
    placeEditor();
}

void TStringAlignGrid::hideEvent(QHideEvent* event)
{
    // A hidden editor can take no more keys: the edit is over as if the focus
    // had gone (a minimised window, which keeps its focus, does not end it).
    if (!event->spontaneous())
        endEdit(EditEnd::FocusLost);
    QAbstractScrollArea::hideEvent(event);
}

bool TStringAlignGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A control that takes no focus (a tab, a speed button, a shortcut, the wheel
    // over a list) is used while the editor keeps the focus; that ends the edit
    // as moving the focus there would, before the control acts.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
        // The filter sits on the application and sees the events of every object, so the type is
        // checked before the cast to a widget.
        if (editing_ && watched->isWidgetType() && isOtherControl(static_cast<QWidget*>(watched)))
            endEdit(EditEnd::FocusLost);
        break;
    default:
        break;
    }
    // The event is passed on, so the click or wheel turn that ended the edit still reaches its
    // control.
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool TStringAlignGrid::isOtherControl(const QWidget* w) const
{
    // The grid's own parts and the containers it sits in are not other controls;
    // neither is a label or a panel, which the user cannot operate.
    if (w->window() != window() || !w->isEnabled() || w == this || isAncestorOf(w) || w->isAncestorOf(this))
        return false;
    // Buttons count even when they take no focus, as a speed button does.
    return w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(w);
}

// Runs when the scroll value changes. Everything is repainted instead of shifting the picture,
// because the fixed rows must stay in place.
void TStringAlignGrid::scrollContentsBy(int, int)
{
    placeEditor();
    viewport()->update();
}

} // namespace brov::widgets
