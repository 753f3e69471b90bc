#pragma once
// How one value of a language file is cut into the texts of a list, a radio
// group or a grid. The separators are the two characters backslash-n and
// backslash-r written literally in the file, not line breaks.

#include <QString>

#include <functional>

namespace brov::translation {

// Text k of value goes to item k while k < count. Texts are separated by "\n";
// an empty text between two separators still replaces its item, an empty last
// part (a trailing "\n") replaces nothing, surplus texts are dropped.
void forEachListText(const QString& value, int count, const std::function<void(int item, const QString&)>& set);

// A radio group's value: with "\r" the caption is the text before the first one
// and the items the rest; without, there is no caption and all of it is items.
struct RadioGroupValue {
    bool hasCaption = false;
    QString caption;
    QString items;
};
RadioGroupValue splitRadioGroup(const QString& value);

// Columns are separated by "\r", the cells of a column by "\n", column 0 and
// row 0 first. An empty part leaves its cell alone; only cells inside cols by
// rows are passed to set.
void forEachGridText(const QString& value, int cols, int rows,
                     const std::function<void(int col, int row, const QString&)>& set);

} // namespace brov::translation
