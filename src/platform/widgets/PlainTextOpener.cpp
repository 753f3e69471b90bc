/*
 * Asks xdg-mime for the text/plain application, looks up its desktop entry, and starts the command
 * that the entry gives for the path. A missing entry or a failed start raises an Error. The start
 * goes through one replaceable function shared by the whole program.
 */
#include "platform/widgets/PlainTextOpener.h"

#include "platform/text/Error.h"
#include "platform/widgets/DesktopEntry.h"

#include <QCoreApplication>
#include <QProcess>

#include <optional>

namespace brov::widgets {

namespace {

ProcessStarter& starter()
{
    static ProcessStarter current;
    return current;
}

bool start(const QString& program, const QStringList& arguments)
{
    // The starter is empty until setProcessStarter() fills it, and an empty one means a real
    // detached start.
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

// The desktop file id of the default text/plain application, as the desktop's
// MIME associations give it; empty when there is none or no xdg-mime.
QString defaultTextApplication()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("text/plain")});
    // Blocks the caller for at most ten seconds; a failed or late query gives an empty id.
    if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        return QString();
    }
    const QString out = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    // Keeps the first id alone: "a.desktop;b.desktop" gives "a.desktop".
    return out.section(';', 0, 0).section('\n', 0, 0).trimmed();
}

} // namespace

void openAsPlainText(const QString& path)
{
    const std::optional<DesktopEntry> entry = DesktopEntry::find(defaultTextApplication());
    if (!entry)
        throw Error(QCoreApplication::translate("PlainTextOpener", "No application for plain text (text/plain) is set on this desktop to open %1")
                        .arg(path)
                        .toStdString());
    QStringList command = entry->commandFor(path);
    // Leaves just the arguments in command.
    const QString program = command.takeFirst();
    if (!start(program, command))
        throw Error(QCoreApplication::translate("PlainTextOpener", "Unable to start %1 to open %2").arg(program, path).toStdString());
}

void setProcessStarter(ProcessStarter s)
{
    starter() = std::move(s);
}

} // namespace brov::widgets
