#include "app/ThemeRestore.h"

#include "archive/backup.h"
#include "platform/files/Files.h"

namespace brov::app {

bool RestoreTheme(archive::TBackupFile& bf, const std::string& archivePath, const std::string& folder)
{
    // Whatever way the unpacking ends, also by an exception, the member it
    // was writing when it stopped goes.
    struct CutOff {
        archive::TBackupFile& bf;
        ~CutOff()
        {
            if (!bf.unfinishedFile().empty())
                files::deleteFile(bf.unfinishedFile());
        }
    } cutOff{bf};
    return bf.Restore(archivePath, folder);
}

} // namespace brov::app
