#pragma once
// The in-place cell editor of TStringAlignGrid: a one-line edit laid over the
// cell being edited. Its key filter decides what each typed character does:
// "¤" (the field separator of the theme settings file) and Tab are dropped,
// Enter ends the edit and has the grid report it after the key, Esc puts back
// the text the cell had when the edit began and closes the editor without a
// report. Text that arrives without a key press (pasting, an input method) loses
// its "¤" and Tabs as typed text does, and each of its line breaks, which a
// settings file line cannot hold, becomes one blank.

#include <QLineEdit>

namespace brov::widgets {

class TStringAlignGrid;

class TNewInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNewInplaceEdit(TStringAlignGrid* grid);

    // The cell being edited; -1 while the editor is attached to none.
    int col() const { return col_; }
    int row() const { return row_; }
    void attach(int col, int row, const QString& text);
    void detach();
    // The text of the cell when the edit began.
    const QString& originalText() const { return original_; }

    // The key filter, one typed character at a time: leaves in Key what goes on
    // to the standard handling, or 0 when the character is dropped or taken here.
    void KeyPress(char32_t& Key);
    // Types text as the keyboard would: each character through KeyPress.
    void typeText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void sanitize(const QString& text);

    TStringAlignGrid* grid_;
    int col_ = -1;
    int row_ = -1;
    QString original_;
};

} // namespace brov::widgets
