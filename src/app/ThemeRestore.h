#pragma once
// Unpacking a theme archive into temp/. When unpacking stops inside a member
// (damage in its data or in a later volume, a volume that does not come), the
// archive component leaves that member cut off in the folder, where every later
// page would find it by name and fail on it; such a file is removed again, so
// the page composes as without that picture.

#include <string>

namespace brov::archive {
class TBackupFile;
}

namespace brov::app {

// bf's Restore of archivePath into folder, and its result or its exception.
bool RestoreTheme(archive::TBackupFile& bf, const std::string& archivePath, const std::string& folder);

} // namespace brov::app
