#pragma once
// A spin edit without bounds: the field takes any text, the arrows and the up
// and down keys step its number by 1 (stopping at the ends of the 32-bit range),
// and every change of the text fires changed(). A text that is no whole number
// counts as 0.

#include <QAbstractSpinBox>

namespace brov::widgets {

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);
    QString text() const;
    void setText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    void changed();

protected:
    StepEnabled stepEnabled() const override;
};

} // namespace brov::widgets
