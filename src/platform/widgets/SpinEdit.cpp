/*
 * Keeps its number nowhere but in the line edit's text: value() parses that text afresh and each
 * setter rewrites it. Because changed() hangs on the line edit's textChanged, typing, stepping and
 * setting from code all report the same way, and rewriting an equal text reports nothing.
 */
#include "platform/widgets/SpinEdit.h"

#include "platform/text/Text.h"

#include <QLineEdit>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace brov::widgets {

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { emit changed(); });
}

int SpinEdit::value() const
{
    return brov::text::strToIntDef(lineEdit()->text().toStdString(), 0);
}

void SpinEdit::setValue(int value)
{
    setText(QString::number(value));
}

QString SpinEdit::text() const
{
    return lineEdit()->text();
}

void SpinEdit::setText(const QString& text)
{
    lineEdit()->setText(text);
}

void SpinEdit::stepBy(int steps)
{
    // The field holds a 32-bit number: a text beyond it would count as 0, so
    // stepping stops at either end.
    const long long next = std::clamp(static_cast<long long>(value()) + steps,
                                      static_cast<long long>(std::numeric_limits<int32_t>::min()),
                                      static_cast<long long>(std::numeric_limits<int32_t>::max()));
    // The sum is made in 64 bits, so 2147483647 plus 1 is clamped back to 2147483647 instead of
    // overflowing.
    setText(QString::number(next));
    selectAll();
}

QValidator::State SpinEdit::validate(QString&, int&) const
{
    // Accepting every text leaves fixup() nothing to correct.
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

} // namespace brov::widgets
