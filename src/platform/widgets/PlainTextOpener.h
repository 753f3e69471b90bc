#pragma once
// Opening a file for editing in the desktop's application for plain text
// (text/plain), whatever the file's content looks like: a settings file that
// begins with "[1]" is taken for subtitles by content sniffing, and would go to
// a media player. The default application comes from the desktop's MIME
// associations (xdg-mime); it is started directly with the path as one
// argument, never through a shell, and the program does not wait for it.

#include <QString>
#include <QStringList>

#include <functional>

namespace brov::widgets {

// Starts a program without waiting for it; false when it cannot be started.
using ProcessStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

// Opens path in the text/plain application. Raises brov::Error when the
// desktop names none or it cannot be started.
void openAsPlainText(const QString& path);

// Sets how programs are started (tests record them); an empty starter goes
// back to starting them for real.
void setProcessStarter(ProcessStarter starter);

} // namespace brov::widgets
