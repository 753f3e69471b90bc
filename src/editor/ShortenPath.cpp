/*
 * Wraps calendar::ShortenPath for QString and puts its two texts into a widget, whose tooltip then
 * carries the whole path.
 */
#include "editor/ShortenPath.h"

#include "calendar/uzytki.h"

#include <QLabel>

namespace brov::editor {

ShortPath shortenPath(const QString& path)
{
    const calendar::ShortPath s = calendar::ShortenPath(path.toStdString());
    return {QString::fromStdString(s.caption), QString::fromStdString(s.hint)};
}

QString ShortenPath(const QString& path, QWidget* control)
{
    const ShortPath s = shortenPath(path);
    // A control that is no QLabel gets the tooltip alone.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(s.caption);
    control->setToolTip(s.hint);
    if (!path.isEmpty())
        control->setProperty("showHint", true);
    return s.caption;
}

} // namespace brov::editor
