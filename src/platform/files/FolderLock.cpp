#include "platform/files/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace brov::files {

namespace {

// What the holder wrote: a folder's path, so one read of a page is enough.
std::string readOwner(int fd)
{
    char buffer[4096];
    ssize_t n;
    do
        n = ::pread(fd, buffer, sizeof buffer, 0);
    while (n < 0 && errno == EINTR);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

} // namespace

FolderLock::FolderLock(const std::string& folder, const std::string& owner)
{
    const std::string path = folder + kFileName;
    // Close-on-exec: a program started from this one (a browser, a text
    // editor) must not keep the lock after this one ends. A file that another
    // user made can still be locked through a descriptor opened for reading.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const bool writable = fd >= 0;
    if (!writable)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        heldElsewhere_ = errno == EWOULDBLOCK;
        if (heldElsewhere_)
            otherOwner_ = readOwner(fd);
        ::close(fd);
        return;
    }
    fd_ = fd;
    if (writable && ::ftruncate(fd_, 0) == 0) {
        // The owner is only shown to a later start; a short write costs nothing.
        [[maybe_unused]] ssize_t n = ::pwrite(fd_, owner.data(), owner.size(), 0);
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace brov::files
