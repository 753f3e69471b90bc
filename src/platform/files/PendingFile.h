#pragma once
// A file written in full under a name beside its target and renamed over the
// target only when complete, so a failed write leaves the old file as it was.
// Whatever the writer left under the pending name goes when the object does,
// unless commit() moved it into place.

#include <string>

namespace brov::files {

class PendingFile {
public:
    // The pending name is target + suffix; a stale file of that name goes.
    PendingFile(std::string target, const std::string& suffix);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& path() const { return pending_; }
    // Renames the pending file over the target; false when that fails.
    bool commit();

private:
    std::string target_;
    std::string pending_;
    bool committed_ = false;
};

} // namespace brov::files
