/*
 * Converts both strings to UTF-8, leaves the search to the files version, and converts its answer
 * back.
 */
#include "platform/picture/CaseLookup.h"

#include "platform/files/CaseLookup.h"

namespace brov::picture {

QString resolveCaseInsensitive(const QString& folder, const QString& name)
{
    return QString::fromStdString(files::resolveCaseInsensitive(folder.toStdString(), name.toStdString()));
}

} // namespace brov::picture
