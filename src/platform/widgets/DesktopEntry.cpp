#include "platform/widgets/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace brov::widgets {

namespace {

// The escapes of a desktop file's string values: \s \n \t \r \\.
QString unescapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: out += '\\'; out += next; break;
        }
    }
    return out;
}

struct Word {
    QString text;
    bool quoted = false;
};

// The Exec value split at blanks outside double quotes; inside quotes a
// backslash makes the next ", `, $ or \ plain text.
QList<Word> splitExec(const QString& exec)
{
    QList<Word> words;
    Word word;
    bool inWord = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\' && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                word.text += exec[++i];
            } else {
                word.text += c;
            }
        } else if (c == '"') {
            inQuotes = inWord = word.quoted = true;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words << word;
            word = Word();
            inWord = false;
        } else {
            word.text += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::read(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    DesktopEntry entry;
    entry.file = file;
    bool inEntry = false;
    bool hasExec = false;
    for (const QByteArray& raw : in.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inEntry || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = unescapeValue(line.mid(eq + 1).trimmed());
        if (key == QLatin1String("Exec")) {
            entry.exec = value;
            hasExec = true;
        } else if (key == QLatin1String("Name")) {
            entry.name = value;
        } else if (key == QLatin1String("Icon")) {
            entry.icon = value;
        } else if (key == QLatin1String("Terminal")) {
            entry.terminal = value == QLatin1String("true");
        }
    }
    // The first word names the program; a field code there would start the
    // file itself.
    const QList<Word> words = hasExec ? splitExec(entry.exec) : QList<Word>();
    if (words.isEmpty() || words.first().text.isEmpty() || (!words.first().quoted && words.first().text.contains('%')))
        return std::nullopt;
    return entry;
}

std::optional<DesktopEntry> DesktopEntry::find(const QString& id)
{
    if (id.isEmpty() || id.contains('/'))
        return std::nullopt;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        if (QFileInfo::exists(folder + '/' + id))
            return read(folder + '/' + id);
        // An entry in a subfolder has the id of its relative path with "-"
        // for "/" ("kde/kate.desktop" is "kde-kate.desktop").
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QDir(folder).relativeFilePath(path).replace('/', '-') == id)
                return read(path);
        }
    }
    return std::nullopt;
}

QStringList DesktopEntry::commandFor(const QString& path) const
{
    QStringList command;
    if (terminal)
        command << QStringLiteral("x-terminal-emulator") << QStringLiteral("-e");
    bool pathGiven = false;
    for (const Word& word : splitExec(exec)) {
        // A field code is a code only outside quotes: the path never becomes
        // part of a quoted text that a program might hand to a shell.
        if (word.quoted) {
            command << word.text;
            continue;
        }
        if (word.text == QLatin1String("%i")) {
            if (!icon.isEmpty())
                command << QStringLiteral("--icon") << icon;
            continue;
        }
        QString out;
        for (qsizetype i = 0; i < word.text.size(); ++i) {
            const QChar c = word.text[i];
            if (c != '%' || i + 1 == word.text.size()) {
                out += c;
                continue;
            }
            const QChar code = word.text[++i];
            switch (code.unicode()) {
            case 'f': case 'F': case 'u': case 'U':
                out += path;
                pathGiven = true;
                break;
            case '%': out += '%'; break;
            case 'c': out += name; break;
            case 'k': out += file; break;
            default: break; // deprecated and unknown codes vanish
            }
        }
        // An unquoted word is empty only when its codes gave nothing.
        if (!out.isEmpty())
            command << out;
    }
    if (!pathGiven)
        command << path;
    return command;
}

} // namespace brov::widgets
