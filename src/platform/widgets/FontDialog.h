#pragma once
// A stored font dialog: the font and colour a form keeps for it, shown through
// the dialog seam. A cancel leaves both as they were.

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace brov::widgets {

class FontDialog {
public:
    QFont font;
    QColor color = Qt::black;
    QString title;

    // Shows the dialog; on a choice sets font and color and returns true.
    bool execute(QWidget* parent);
};

} // namespace brov::widgets
