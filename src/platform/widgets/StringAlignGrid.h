#pragma once
// The aligned string grid: a table of texts whose first rows and columns are
// fixed (headers that never scroll and are never edited), with a background
// colour per cell, an alignment and an "editable" switch per column, and
// in-place editing of one cell at a time through TNewInplaceEdit.
//
// Texts are held by column and row, row 0 being the header row. The owner hears
// from the grid through four callbacks. OnKeyDown sees every key pressed in the
// grid or its editor before the grid acts on it (setting the key to 0 stops it).
// OnDblClick fires for every double click on the grid. OnAfterEdit reports an
// ended edit with the edited cell: through a queued call when Enter ended it, so
// it arrives after the key has been handled; at once when the edit ended by
// moving to another cell or by the grid losing the focus, which includes the grid
// being hidden and another control of the window being used without taking the
// focus. An edit cancelled with Esc reports OnCancelEdit, also queued, and never
// OnAfterEdit. The text typed into the editor is in the cell at every keystroke.

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QRect>
#include <QStringList>
#include <QVector>

#include <functional>

namespace brov::widgets {

class TNewInplaceEdit;

class TStringAlignGrid : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int colCount READ colCount)
    Q_PROPERTY(int rowCount READ rowCount)
public:
    explicit TStringAlignGrid(QWidget* parent = nullptr);
    ~TStringAlignGrid() override;

    int colCount() const { return cols_; }
    void setColCount(int count);
    // Rows that stay keep their texts; new rows are empty.
    int rowCount() const { return rows_; }
    void setRowCount(int count);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int count);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int count);
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int defaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height);

    // Empty outside the grid; a text for a cell outside it is dropped.
    Q_INVOKABLE QString cell(int col, int row) const;
    Q_INVOKABLE void setCell(int col, int row, const QString& text);

    // The current cell, never a fixed one.
    int col() const { return col_; }
    int row() const { return row_; }
    // A fixed cell or one outside the grid is refused. Moving away from a cell
    // being edited ends the edit.
    void setCurrentCell(int col, int row);
    // The selected range (columns left to right, rows top to bottom).
    QRect selection() const;

    bool editingAllowed() const { return editingAllowed_; }
    void setEditingAllowed(bool on) { editingAllowed_ = on; }
    bool rangeSelect() const { return rangeSelect_; }
    void setRangeSelect(bool on) { rangeSelect_ = on; }

    bool isEditing() const { return editing_; }
    // Opens the editor on the current cell when it may be edited.
    void showEditor(bool selectAll = true);
    // Ends an edit without any event; the typed text stays in the cell.
    void hideEditor();
    TNewInplaceEdit* inplaceEditor() const { return editor_; }

    // Per-cell settings. An invalid colour means the cell has none.
    QColor cellColor(int col, int row) const;
    void setCellColor(int col, int row, const QColor& color);
    // Drops every per-cell setting at once; the column settings stay.
    void clearCellProperties();

    bool columnEditable(int col) const;
    void setColumnEditable(int col, bool editable);
    Qt::Alignment columnAlignment(int col) const;
    void setColumnAlignment(int col, Qt::Alignment alignment);

    // Where a cell is drawn, in viewport coordinates; empty when it is not on view.
    QRect cellRect(int col, int row) const;

    // Destroying a shown window hides the grid and so ends an open edit: an owner
    // that goes first clears the callbacks that reach into it.
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void()> OnDblClick;
    std::function<void(int col, int row)> OnAfterEdit;
    std::function<void(int col, int row)> OnCancelEdit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TNewInplaceEdit;
    enum class EditEnd { Enter, Escape, Moved, FocusLost, Silent };

    // Called by the editor.
    void endEdit(EditEnd how);
    void editorTextChanged(const QString& text);
    void editorMoveKey(int qtKey, Qt::KeyboardModifiers shift);

    bool isOtherControl(const QWidget* w) const;
    void moveCurrent(int col, int row, bool extend);
    bool navigate(int qtKey, Qt::KeyboardModifiers shift);
    QPoint cellAt(const QPoint& pos) const;
    int colLeft(int col) const;
    int rowTop(int row) const;
    int firstScrolledRow() const;
    int visibleScrolledRows() const;
    void updateScrollBar();
    void ensureVisible(int row);
    void placeEditor();
    static quint64 key(int col, int row);

    int cols_ = 5;
    int rows_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    QVector<int> widths_;
    int rowHeight_ = 24;
    QVector<QStringList> cells_; // [row][col]
    QHash<quint64, QColor> colors_;
    QVector<bool> editable_;
    QVector<Qt::Alignment> alignment_;
    int col_ = 1;
    int row_ = 1;
    QPoint anchor_{1, 1};
    bool editingAllowed_ = false;
    bool rangeSelect_ = false;
    bool editing_ = false;
    bool focusedByMouse_ = false;
    TNewInplaceEdit* editor_ = nullptr;
};

} // namespace brov::widgets
