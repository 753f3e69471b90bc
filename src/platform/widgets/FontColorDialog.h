#pragma once
// The font dialog of the program: face, size, bold, italic, underline,
// strike-out and colour in one dialog (Qt's own font dialog has no colour).
// Any face name may be typed, also one that is not installed, and any whole
// size from 1 point up is accepted: the dialog sets no upper limit.

#include "platform/widgets/DialogSeam.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

namespace brov::widgets {

class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontColorDialog(QWidget* parent = nullptr);

    void setChoice(const FontChoice& choice);
    FontChoice choice() const;

    // The dialog's parts, named for tests and scripts.
    QComboBox* face = nullptr;
    QComboBox* size = nullptr;
    QCheckBox* bold = nullptr;
    QCheckBox* italic = nullptr;
    QCheckBox* underline = nullptr;
    QCheckBox* strikeout = nullptr;
    QComboBox* color = nullptr;
    QLabel* sample = nullptr;

private:
    void selectColor(const QColor& c);
    void pickOtherColor();
    void updateSample();

    int otherIndex_ = -1;
    QColor lastColor_ = Qt::black;
};

} // namespace brov::widgets
