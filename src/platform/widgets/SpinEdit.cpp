/*
 * A number field whose state is the line edit's text alone: value() parses it on demand,
 * setValue() and stepBy() write a new text, and a change from typing or from code goes out as
 * changed().
 */
#include "platform/widgets/SpinEdit.h"

#include "platform/text/Text.h"

#include <QLineEdit>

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
    // Stepping past the 32-bit range gives a text that counts as 0 again.
    long long next = static_cast<long long>(value()) + steps;
    // From 2147483647 a step of 1 writes 2147483648; the 64-bit sum holds it without overflow.
    setText(QString::number(next));
    selectAll();
}

QValidator::State SpinEdit::validate(QString&, int&) const
{
    // Accepting any input keeps the base class from refusing keystrokes.
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

} // namespace brov::widgets
