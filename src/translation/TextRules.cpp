/*
 * Each function scans a view of the value for a separator, hands over the part before it and goes
 * on behind it. What a part is written to is the callback's affair, so no widget is touched here.
 * A grid value is cut twice, into columns and then by fillColumn into rows; a radio group's value
 * is cut once.
 */
#include "translation/TextRules.h"

namespace brov::translation {

namespace {

const QString kItemSeparator = QStringLiteral("\\n");
const QString kColumnSeparator = QStringLiteral("\\r");

// One column of a grid: the parts between "\n", each to its row.
void fillColumn(QStringView column, int col, int rows, const std::function<void(int, int, const QString&)>& set)
{
    int row = 0;
    qsizetype at;
    while ((at = column.indexOf(kItemSeparator)) >= 0) {
        QStringView part = column.left(at);
        if (!part.isEmpty() && row < rows)
            set(col, row, part.toString());
        column = column.mid(at + kItemSeparator.size());
        ++row;
    }
    // The row counts on over empty parts: with rows 2, "a\n\nc" sets row 0, leaves row 1 alone and
    // drops "c", whose row is 2.
    if (!column.isEmpty() && row < rows)
        set(col, row, column.toString());
}

} // namespace

void forEachListText(const QString& value, int count, const std::function<void(int, const QString&)>& set)
{
    QStringView rest(value);
    int item = 0;
    qsizetype at;
    while ((at = rest.indexOf(kItemSeparator)) >= 0) {
        if (item < count)
            set(item, rest.left(at).toString());
        rest = rest.mid(at + kItemSeparator.size());
        ++item;
    }
    // An empty value comes straight here and sets nothing, so a missing list key leaves the items
    // alone.
    if (!rest.isEmpty() && item < count)
        set(item, rest.toString());
}

RadioGroupValue splitRadioGroup(const QString& value)
{
    RadioGroupValue out;
    qsizetype at = value.indexOf(kColumnSeparator);
    if (at < 0) {
        out.items = value;
        return out;
    }
    out.hasCaption = true;
    out.caption = value.left(at);
    out.items = value.mid(at + kColumnSeparator.size());
    return out;
}

void forEachGridText(const QString& value, int cols, int rows,
                     const std::function<void(int, int, const QString&)>& set)
{
    QStringView rest(value);
    int col = 0;
    qsizetype at;
    while ((at = rest.indexOf(kColumnSeparator)) >= 0) {
        // Columns beyond the grid are never shown, so they are not stored.
        if (col < cols)
            fillColumn(rest.left(at), col, rows, set);
        rest = rest.mid(at + kColumnSeparator.size());
        ++col;
    }
    if (!rest.isEmpty() && col < cols)
        fillColumn(rest, col, rows, set);
}

} // namespace brov::translation
