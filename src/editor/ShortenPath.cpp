#include "editor/ShortenPath.h"

#include "platform/text/Text.h"

#include <QLabel>

namespace brov::editor {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

ShortPath shortenPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString hint = path;
    if (isSeparator(hint.back()))
        hint.chop(1);
    const QString lower = QString::fromStdString(text::lowerAZ(hint.toStdString()));

    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < lower.size(); ++i)
        if (isSeparator(lower[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    const QString head = first < 0 ? QString() : lower.left(first + 1);
    const QString tail = last < 0 ? QString() : lower.mid(last);
    return {head + QStringLiteral(" ... ") + tail, hint};
}

QString ShortenPath(const QString& path, QWidget* control)
{
    const ShortPath s = shortenPath(path);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(s.caption);
    control->setToolTip(s.hint);
    if (!path.isEmpty())
        control->setProperty("showHint", true);
    return s.caption;
}

} // namespace brov::editor
