#include "app/ThemeRestore.h"

#include "archive/backup.h"
#include "platform/files/Files.h"

#include <utility>

namespace brov::app {

bool RestoreTheme(archive::TBackupFile& bf, const std::string& archivePath, const std::string& folder)
{
    // The handler is the program's only while this runs; one set before is
    // still called.
    struct Handler {
        archive::TBackupFile& bf;
        archive::TBackupFile::TFileRestoredEvent previous;
        ~Handler() { bf.OnFileRestored = std::move(previous); }
    } handler{bf, bf.OnFileRestored};

    std::string cutOff;
    bf.OnFileRestored = [&handler, &cutOff](archive::TBackupFile& sender, std::string& name,
                                            std::unique_ptr<files::FileStream>& stream) {
        const std::string member = name;
        if (handler.previous)
            handler.previous(sender, name, stream);
        // The member's data is behind it; an error code set by now stopped it.
        if (sender.errorCode() != 0)
            cutOff = member;
    };
    const bool restored = bf.Restore(archivePath, folder);
    if (!cutOff.empty())
        files::deleteFile(cutOff);
    return restored;
}

} // namespace brov::app
