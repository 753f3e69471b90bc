#pragma once
// One run at a time on a writable folder (Folders.h): two runs that shared its
// temp/ would delete each other's theme files there. The lock is the file
// "brovantide.lock" in that folder, locked with flock: the system releases it
// when the process ends, however it ends, so a program that crashed or was
// killed leaves a file that blocks nobody. The file stays; the lock is on it,
// not in its being there.

#include <string>

namespace brov::files {

class FolderLock {
public:
    // Takes the lock of folder (ending with "/") and writes owner into the
    // file, for a later start to name. A folder in which the file can be
    // neither made nor opened gives no lock and counts as free: nobody else
    // can take it there either.
    FolderLock(const std::string& folder, const std::string& owner);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // True when another process holds the lock; this object then holds none.
    bool heldElsewhere() const { return heldElsewhere_; }
    // What that process wrote as its owner; empty when it wrote nothing (yet).
    const std::string& otherOwner() const { return otherOwner_; }

    static constexpr const char* kFileName = "brovantide.lock";

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string otherOwner_;
};

} // namespace brov::files
