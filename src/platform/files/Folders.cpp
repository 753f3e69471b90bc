#include "platform/files/Folders.h"

#include "platform/files/Files.h"
#include "platform/text/Error.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>

namespace brov::files {

namespace {

bool makeOne(const std::string& dir)
{
    return directoryExists(dir) || ::mkdir(dir.c_str(), 0777) == 0 || (errno == EEXIST && directoryExists(dir));
}

} // namespace

bool forceDirectories(const std::string& path)
{
    if (path.empty())
        throw Error("Unable to create directory");
    std::string dir = path;
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (directoryExists(dir))
        return true;
    if (dir.size() >= PATH_MAX)
        return false;   // the system would refuse it anyway
    // Outermost first, one level at a time (no recursion: a path may hold thousands
    // of levels).
    for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
        if (dir[slash - 1] == '/')
            continue;
        if (!makeOne(dir.substr(0, slash)))
            return false;
    }
    return makeOne(dir);
}

} // namespace brov::files
