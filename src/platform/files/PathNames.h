#pragma once
// Paths of this system's own file system, taken apart at "/" only. (Names that came
// from Windows, such as archive member names, are taken apart by extractFileName and
// its kin in Files.h, where "\" and ":" separate as well.)

#include <string>
#include <string_view>

namespace brov::files {

// A full path: a relative path is taken from the current folder, "." and ".."
// parts are resolved by the text alone (symbolic links are not followed), repeated
// slashes collapse. A trailing "/" stays. ".." above the root stays at the root.
std::string expandFileName(std::string_view path);

// The folder part up to and including the last "/", and the name after it.
std::string nativeFilePath(std::string_view path);
std::string nativeFileName(std::string_view path);

// The path without the "/" that close it; the root "/" stays.
std::string withoutTrailingSlashes(std::string_view path);

// The path with the extension of its name (from the last "." of the name) replaced
// by ext, or ext appended when the name has none.
std::string changeFileExt(std::string_view path, std::string_view ext);

} // namespace brov::files
