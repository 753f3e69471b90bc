/*
 * Reads a folder and keeps the entries whose names pass a wildcard mask. listDirectory() tests the
 * name first, which spares the stat calls for names that fail; matchesMask() adds the DOS-style
 * rules for extensions on top of the plain matcher globMatch().
 */
#include "platform/files/DirectoryListing.h"

#include <dirent.h>
#include <sys/stat.h>

namespace brov::files {

namespace {

bool globMatch(std::string_view name, std::string_view mask)
{
    // Iterative matching with one backtrack point: linear in practice, never
    // exponential for masks with many stars.
    size_t n = 0, m = 0;
    size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            // Remembers the star and where its run begins, at first matching no characters.
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching restarts behind
            // it: "*.gz" on "a.tar.gz" fails at "t", then finds the second dot.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

} // namespace

bool matchesMask(std::string_view name, std::string_view mask)
{
    if (mask == "*.*" || mask == "*")
        return true;
    if (globMatch(name, mask))
        return true;
    // "READ*.*" accepts "README" this way, by testing it against "READ*".
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return globMatch(name, mask.substr(0, mask.size() - 2));
    return false;
}

std::vector<DirectoryEntry> listDirectory(const std::string& folder, std::string_view mask)
{
    std::vector<DirectoryEntry> entries;
    std::string dir = folder.empty() ? std::string(".") : folder;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return entries;
    if (dir.back() != '/')
        dir += '/';
    while (dirent* e = ::readdir(d)) {
        std::string_view name(e->d_name);
        if (name == "." || name == ".." || !matchesMask(name, mask))
            continue;
        DirectoryEntry entry;
        entry.name = std::string(name);
        entry.hidden = name[0] == '.';
        std::string full = dir + entry.name;
        struct stat st {};
        // lstat describes the link itself; for a link, stat then overwrites st, so the directory
        // and regularFile flags describe the target. An entry that vanished since readdir is
        // skipped.
        if (::lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            entry.symlink = true;
            if (::stat(full.c_str(), &st) != 0)
                continue;   // a dangling link names nothing
        }
        entry.directory = S_ISDIR(st.st_mode);
        entry.regularFile = S_ISREG(st.st_mode);
        entries.push_back(std::move(entry));
    }
    ::closedir(d);
    return entries;
}

} // namespace brov::files
