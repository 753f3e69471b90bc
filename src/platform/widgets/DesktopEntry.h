#pragma once
// A desktop entry (an application's .desktop file) as far as starting it on
// one file needs: its Exec line split into the program and its arguments, the
// file put in place of its file or URL field code (%f, %F, %u, %U) as one
// argument of its own, never handed to a shell.

#include <QString>
#include <QStringList>

#include <optional>

namespace brov::widgets {

class DesktopEntry {
public:
    // The entry of a desktop file id ("org.example.Editor.desktop") in the
    // applications folders of the XDG data folders, the user's first;
    // nothing when none holds it or it has no Exec line.
    static std::optional<DesktopEntry> find(const QString& id);
    // The entry of one .desktop file; nothing when it has no Exec line or
    // that line names no program.
    static std::optional<DesktopEntry> read(const QString& file);

    // The program first, then its arguments, for opening path. A path that
    // the Exec line has no field code for goes last. An entry that runs in a
    // terminal is started by the desktop's terminal (x-terminal-emulator -e).
    QStringList commandFor(const QString& path) const;

    QString file;
    QString exec; // the Exec value with the desktop file's escapes undone
    QString name;
    QString icon;
    bool terminal = false;
};

} // namespace brov::widgets
