#pragma once
// Listing a folder's entries by a mask, with the attributes that gathering files
// for an archive asks about. On this system a hidden entry is one whose name begins
// with "."; no entry is a system entry.

#include <string>
#include <string_view>
#include <vector>

namespace brov::files {

struct DirectoryEntry {
    std::string name;
    bool directory = false;   // a folder, or a link to one
    bool symlink = false;     // the entry itself is a symbolic link
    bool hidden = false;
    bool system = false;
    bool regularFile = false; // a file with data (pipes, sockets and devices are neither)
};

// "*" matches any run of characters, "?" any one; "*.*" matches every name, and a
// mask ending in ".*" also matches the name without an extension. Letters compare
// exactly, as the file system does.
bool matchesMask(std::string_view name, std::string_view mask);

// Entries of folder (empty: the current folder) whose names match mask, in the order
// the file system gives them; "." and ".." are left out. An unreadable or missing
// folder gives none.
std::vector<DirectoryEntry> listDirectory(const std::string& folder, std::string_view mask);

} // namespace brov::files
