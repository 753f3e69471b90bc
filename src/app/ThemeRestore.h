#pragma once
// Unpacking a theme archive into temp/. When a member's data stops at damage,
// the archive component leaves that member cut off in the folder, where every
// later page would find it by name and fail on it; such a file is removed again,
// so the page composes as without that picture.

#include <string>

namespace brov::archive {
class TBackupFile;
}

namespace brov::app {

// bf's Restore of archivePath into folder, and its result.
bool RestoreTheme(archive::TBackupFile& bf, const std::string& archivePath, const std::string& folder);

} // namespace brov::app
