/*
 * Compares a file's current version with the one stored under the same path string; without a
 * version it answers true and stores nothing.
 */
#include "calendar/ReportedFiles.h"

namespace brov::calendar {

bool ReportedFiles::tellNow(const std::string& path)
{
    const std::optional<files::FileVersion> version = files::fileVersion(path);
    if (!version)
        return true;
    auto [at, added] = told_.try_emplace(path, *version);
    if (added)
        return true;
    if (at->second == *version)
        return false;
    at->second = *version;
    return true;
}

} // namespace brov::calendar
