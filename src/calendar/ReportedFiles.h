#pragma once
// The files whose fault has been reported in this run, each with the version
// that was reported. A file that is read again and again (the national
// holidays, at every change of the year) tells the same fault once; once it
// has been changed, its fault is told again.

#include "platform/files/Files.h"

#include <map>
#include <string>

namespace brov::calendar {

class ReportedFiles {
public:
    // True when the fault of this version of path is to be told now, and
    // notes it; false for a version already told of. A path that names no
    // file is told of every time.
    bool tellNow(const std::string& path);

private:
    std::map<std::string, files::FileVersion> told_;
};

} // namespace brov::calendar
