/*
 * Deletes a stale pending file on construction and the unfinished one on destruction; a failed
 * commit leaves committed_ false, so that file goes too.
 */
#include "platform/files/PendingFile.h"

#include "platform/files/Files.h"

#include <cstdio>

namespace brov::files {

PendingFile::PendingFile(std::string target, const std::string& suffix)
    : target_(std::move(target)), pending_(target_ + suffix)
{
    deleteFile(pending_);
}

PendingFile::~PendingFile()
{
    if (!committed_)
        deleteFile(pending_);
}

bool PendingFile::commit()
{
    committed_ = std::rename(pending_.c_str(), target_.c_str()) == 0;
    return committed_;
}

} // namespace brov::files
