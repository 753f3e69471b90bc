/*
 * Turns a member's stored name into the path to write, purely by text and without asking the file
 * system. One function keeps only the bare name, the other keeps the folders.
 */
#include "archive/TargetPath.h"

#include "platform/files/Files.h"

namespace brov::archive {

namespace {

bool isDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::optional<std::string> flatTargetPath(const std::string& targetDir, std::string_view memberName)
{
    std::string bare = files::bareFileName(memberName);
    if (bare.empty())
        return std::nullopt;
    return targetDir + bare;
}

std::optional<std::string> storedTargetPath(const std::string& targetDir, std::string_view memberName)
{
    std::string path(memberName);
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    bool rooted = false;
    size_t rest = 0;
    // "c:\x\a.ini" has become "c:/x/a.ini"; rest moves past "c:" and then the slashes, leaving
    // "x/a.ini".
    if (path.size() >= 2 && path[1] == ':' && isDriveLetter(path[0])) {
        rooted = true;
        rest = 2;
    }
    while (rest < path.size() && path[rest] == '/') {
        rooted = true;
        ++rest;
    }
    // Checked on what is left once the root is gone: "c:..\x" climbs as well.
    for (size_t start = rest; start <= path.size();) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        // Whole parts are compared, so "a..b" passes while "a/../b" is refused.
        if (path.compare(start, end - start, "..") == 0)
            return std::nullopt;
        start = end + 1;
    }
    std::string relative = path.substr(rest);
    // Without a target folder, "c:x" becomes "/x" and a relative name stays relative.
    if (!targetDir.empty())
        return targetDir + relative;
    return rooted ? "/" + relative : relative;
}

} // namespace brov::archive
