#pragma once
// Creating the missing folders of a path.

#include <string>

namespace brov::files {

// Creates every missing folder of path, outermost first. True when path is a folder
// afterwards. An empty path raises brov::Error "Unable to create directory", as it
// names no folder at all.
bool forceDirectories(const std::string& path);

} // namespace brov::files
