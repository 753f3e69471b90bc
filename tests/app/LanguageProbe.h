#pragma once
// A control that records, whenever a language file sets its caption, which
// cursor the program showed and whether its window could redraw.

#include <QApplication>
#include <QCursor>
#include <QLabel>

namespace probe {

// Named like a static text, whose caption every language file sets.
class TStaticText : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ text WRITE setCaption)
public:
    using QLabel::QLabel;
    void setCaption(const QString& c)
    {
        setText(c);
        cursors << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
        redrawing << window()->updatesEnabled();
    }
    QList<Qt::CursorShape> cursors;
    QList<bool> redrawing;
};

} // namespace probe
