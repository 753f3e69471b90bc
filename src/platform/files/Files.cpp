#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

namespace brov::files {

namespace {

// Built on the first call, so code running during static initialisation already finds a valid
// folder.
std::string& folderRef()
{
    static std::string folder = "./";
    return folder;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\' || c == ':';
}

// One write may take only part of the bytes, so the loop goes on from done: of 10 bytes with 4
// taken, the next call offers the last 6. An interrupted call is simply repeated.
bool writeAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A new file beside target, opened for writing; its name is returned in tmp.
int createSibling(const std::string& target, std::string& tmp)
{
    static std::mt19937_64 rng{std::random_device{}()};
    std::string dir = extractFilePath(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = dir + ".~" + extractFileName(target) + "." + std::to_string(rng() % 1000000000ull) + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // O_EXCL refuses a name already in use with EEXIST, and only then is another number drawn;
        // other errors end the search at once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

const std::string& programFolder()
{
    return folderRef();
}

void setProgramFolder(std::string folder)
{
    // The empty case has to come first, since back() needs at least one character.
    if (folder.empty())
        folder = "./";
    if (folder.back() != '/')
        folder += '/';
    folderRef() = std::move(folder);
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<FileVersion> fileVersion(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileVersion{static_cast<int64_t>(st.st_size),
                       static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool readFile(const std::string& path, std::string& bytes)
{
    if (!fileExists(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFileReplacing(const std::string& path, std::string_view bytes)
{
    // A file cannot be renamed over a folder, so this stops before a temporary file is made.
    if (directoryExists(path))
        return false;
    std::string tmp;
    int fd = createSibling(path, tmp);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    // Keep the permissions of the file being replaced.
    struct stat st {};
    if (ok && ::stat(path.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    // The close stands first in the condition so that it runs even after a failed write; its own
    // failure also prevents the rename.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(tmp.c_str());
    return false;
}

bool copyFile(const std::string& src, const std::string& dst, bool failIfExists)
{
    std::string bytes;
    if (!readFile(src, bytes))
        return false;
    if (failIfExists) {
        // O_EXCL makes the test and the creation one step. The unlink below is reached only for a
        // file created here, so an existing dst is not removed.
        int fd = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        bool ok = writeAll(fd, bytes);
        ok = (::close(fd) == 0) && ok;
        if (!ok)
            ::unlink(dst.c_str());
        return ok;
    }
    return writeFileReplacing(dst, bytes);
}

bool deleteFile(const std::string& path)
{
    return fileExists(path) && ::unlink(path.c_str()) == 0;
}

std::string extractFileName(std::string_view path)
{
    size_t i = path.size();
    while (i > 0 && !isSeparator(path[i - 1]))
        --i;
    return std::string(path.substr(i));
}

std::string bareFileName(std::string_view path)
{
    std::string bare = extractFileName(path);
    if (bare == "." || bare == ".." || bare.find('\0') != std::string::npos)
        return std::string();
    return bare;
}

std::string extractFilePath(std::string_view path)
{
    size_t i = path.size();
    while (i > 0 && !isSeparator(path[i - 1]))
        --i;
    return std::string(path.substr(0, i));
}

std::string extractFileExt(std::string_view path)
{
    // Cutting the folder off first keeps its dots out of the search: "a.b/c" gives nothing,
    // "x.tar.gz" gives ".gz".
    std::string name = extractFileName(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

} // namespace brov::files
