/*
 * mkostemp picks the name and creates the file in one step, filling the X's in place; the
 * descriptor is closed and only the name returned.
 */
#include "platform/files/TempFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

namespace brov::files {

std::string createTempFile(const std::string& prefix)
{
    const char* dir = std::getenv("TMPDIR");
    std::string folder = (dir && *dir) ? dir : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    std::string name = folder + prefix + "XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return std::string();
    ::close(fd);
    return name;
}

} // namespace brov::files
