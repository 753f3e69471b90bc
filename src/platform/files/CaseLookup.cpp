#include "platform/files/CaseLookup.h"

#include "platform/files/DirectoryListing.h"
#include "platform/files/Files.h"
#include "platform/text/Text.h"

namespace brov::files {

namespace {

bool isBareName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

} // namespace

std::string resolveCaseInsensitive(const std::string& folder, std::string_view name)
{
    if (!isBareName(name))
        return std::string();
    std::string dir = folder.empty() ? std::string("./") : folder;
    if (dir.back() != '/')
        dir += '/';
    if (fileExists(dir + std::string(name)))
        return dir + std::string(name);
    std::string found;
    for (const DirectoryEntry& entry : listDirectory(dir, "*")) {
        if (entry.regularFile && text::ansiSameText(entry.name, name) && (found.empty() || entry.name < found))
            found = entry.name;
    }
    return found.empty() ? std::string() : dir + found;
}

} // namespace brov::files
