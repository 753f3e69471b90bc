/*
 * Tries the exact name first and lists the folder only when that finds no file.
 */
#include "platform/picture/CaseLookup.h"

#include <QDir>
#include <QFileInfo>

namespace brov::picture {

QString resolveCaseInsensitive(const QString& folder, const QString& name)
{
    // Refusing these names keeps the result directly inside folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // Sorting makes the choice independent of directory order: for "a.png", "A.png" wins over
    // "a.PNG".
    entries.sort(Qt::CaseSensitive);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

} // namespace brov::picture
