#include "platform/widgets/NewInplaceEdit.h"

#include "platform/text/Text.h"
#include "platform/widgets/StringAlignGrid.h"
#include "platform/widgets/VirtualKey.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace brov::widgets {

namespace {

constexpr unsigned char kFieldSeparator = 0xA4; // "¤"

bool isSeparator(char32_t c)
{
    return text::ansiByte(c) == kFieldSeparator;
}

// Text that arrives without keys, as typing would have left it: no field
// separator and no Tab, and a blank for each line break (CR LF being one).
QString oneLine(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const std::u32string chars = text.toStdU32String();
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < chars.size() && chars[i + 1] == '\n')
                ++i;
            out += QLatin1Char(' ');
        } else if (c != '\t' && !isSeparator(c)) {
            out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

} // namespace

TNewInplaceEdit::TNewInplaceEdit(TStringAlignGrid* grid) : QLineEdit(grid->viewport()), grid_(grid)
{
    setObjectName(QStringLiteral("InplaceEditor"));
    setFrame(false);
    hide();
    // Every change reaches the cell; the text is read afresh, as cleaning it
    // changes it again inside the same signal.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (col_ >= 0 && row_ >= 0)
            grid_->editorTextChanged(text());
    });
    // Connected second, so the grid first gets the raw text and then the cleaned text, from the
    // nested signal that setText raises in sanitize.
    connect(this, &QLineEdit::textChanged, this, &TNewInplaceEdit::sanitize);
}

void TNewInplaceEdit::attach(int col, int row, const QString& text)
{
    // Released before setText, so that loading the new text is neither reported to the grid as an
    // edit of the previous cell nor cleaned.
    col_ = -1;
    row_ = -1;
    setText(text);
    original_ = text;
    col_ = col;
    row_ = row;
}

void TNewInplaceEdit::detach()
{
    col_ = -1;
    row_ = -1;
}

void TNewInplaceEdit::KeyPress(char32_t& Key)
{
    // While no cell is attached, every character is dropped.
    if (col_ < 0 || row_ < 0 || isSeparator(Key)) {
        Key = 0;
        return;
    }
    if (Key == 13) {
        grid_->endEdit(TStringAlignGrid::EditEnd::Enter);
        Key = 0;
        return;
    }
    if (Key == 27) {
        // Done while the cell is still attached, so textChanged carries the original text back to
        // the grid before the edit ends.
        setText(original_);
        grid_->endEdit(TStringAlignGrid::EditEnd::Escape);
        Key = 0;
        return;
    }
    if (Key == 9)
        Key = 0;
}

void TNewInplaceEdit::typeText(const QString& text)
{
    for (char32_t c : text.toUcs4()) {
        KeyPress(c);
        // Characters taken by KeyPress are now 0 and fail this test, as do control characters it
        // lets through, such as Backspace (8).
        if (c >= 0x20 && c != 0x7F)
            insert(QString::fromUcs4(&c, 1));
    }
}

bool TNewInplaceEdit::event(QEvent* event)
{
    // Tab would move the focus before the key reaches the filter.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TNewInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    // The grid's handler sees the key before the editor does; a code of 0 afterwards means the key
    // was taken and goes no further.
    if (grid_->OnKeyDown) {
        int vk = virtualKey(event->key());
        grid_->OnKeyDown(vk, event->modifiers());
        if (vk == 0) {
            event->accept();
            return;
        }
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        grid_->editorMoveKey(event->key(), event->modifiers());
        return;
    default:
        break;
    }

    // Control keys are mapped by key code, so both Enter keys give 13, and Tab with or without
    // Shift gives 9.
    char32_t control = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: control = 13; break;
    case Qt::Key_Escape: control = 27; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: control = 9; break;
    default: break;
    }
    if (control) {
        KeyPress(control);
        event->accept();
        return;
    }

    const QString text = event->text();
    if (!isTypedText(text)) {
        // Editing keys and shortcuts (Backspace, Delete, arrows, Ctrl+V...).
        if (col_ >= 0 && row_ >= 0)
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    // One event may carry several characters. If the filter leaves them all alone, the line edit
    // handles the original event; otherwise only the kept ones are inserted, so "a¤b" enters "ab".
    QString kept;
    bool changed = false;
    for (char32_t c : text.toUcs4()) {
        char32_t k = c;
        KeyPress(k);
        if (k != c)
            changed = true;
        if (k)
            kept += QString::fromUcs4(&k, 1);
    }
    if (!changed)
        QLineEdit::keyPressEvent(event);
    else {
        if (!kept.isEmpty())
            insert(kept);
        event->accept();
    }
}

void TNewInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window coming up (a message box, a context menu) does not end the
    // edit; the focus returns here afterwards.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // An edit that has already been detached is not ended a second time.
    if (col_ >= 0 && row_ >= 0)
        grid_->endEdit(TStringAlignGrid::EditEnd::FocusLost);
}

void TNewInplaceEdit::sanitize(const QString& text)
{
    if (col_ < 0 || row_ < 0)
        return;
    const int cursor = cursorPosition();
    const QString before = oneLine(text.left(cursor));
    const QString clean = before + oneLine(text.mid(cursor));
    if (clean == text)
        return;
    setText(clean);
    setCursorPosition(static_cast<int>(before.size()));
}

} // namespace brov::widgets
