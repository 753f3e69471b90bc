/*
 * Works on path strings alone, except that expandFileName asks the system for the current folder
 * when a path does not start with "/". It splits the joined path into parts, resolves them on a
 * stack and joins them again. The other functions cut at the last "/" or "." and never touch the
 * disk.
 */
#include "platform/files/PathNames.h"

#include <unistd.h>

#include <cerrno>

#include <vector>

namespace brov::files {

namespace {

std::string currentFolder()
{
    std::string buffer(4096, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()))
            return std::string(buffer.c_str());
        // Any failure but a short buffer, such as a deleted current folder, makes relative paths
        // start at the root.
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::string expandFileName(std::string_view path)
{
    // An empty path gives the current folder itself.
    std::string full = (!path.empty() && path[0] == '/') ? std::string(path) : currentFolder() + "/" + std::string(path);
    bool trailingSlash = !path.empty() && path.back() == '/';
    // The parts are views into full, which must stay unchanged until out is built.
    std::vector<std::string_view> parts;
    std::string_view rest(full);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        // "/a/../../b" pops "a", finds nothing more to pop, and gives "/b".
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view part : parts) {
        out += '/';
        out += part;
    }
    if (out.empty() || trailingSlash)
        out += '/';
    return out;
}

std::string withoutTrailingSlashes(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return std::string(path);
}

std::string nativeFilePath(std::string_view path)
{
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string nativeFileName(std::string_view path)
{
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string changeFileExt(std::string_view path, std::string_view ext)
{
    size_t nameStart = path.rfind('/');
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    size_t dot = path.rfind('.');
    // A dot before nameStart belongs to a folder: "a.d/file" with ".txt" gives "a.d/file.txt".
    std::string out(path.substr(0, (dot != std::string_view::npos && dot >= nameStart) ? dot : path.size()));
    out += ext;
    return out;
}

} // namespace brov::files
