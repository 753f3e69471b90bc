#pragma once
// For fuzz targets whose parser reads a file: each input is written to one
// scratch file of the process, whose path is returned.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace brov::test {

inline const std::string& writeFuzzInput(const char* prefix, const uint8_t* data, size_t size)
{
    static const std::string path = [prefix] {
        std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
        int fd = mkstemp(tmpl.data());
        if (fd >= 0)
            close(fd);
        return tmpl;
    }();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

} // namespace brov::test
