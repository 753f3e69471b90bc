#pragma once
// Where Restore writes a member, from the member's stored name. Stored names are
// full paths of the system that packed them: "c:\x\temp\holidays.ini" from Windows,
// "/home/ann/temp/holidays.ini" from here. Whatever the archive holds, a member never
// lands outside the folder it is unpacked into: a name that would is refused
// (nullopt), and Restore treats that as damage of the member.

#include <optional>
#include <string>
#include <string_view>

namespace brov::archive {

// targetDir (ending with "/") followed by the member's bare name, the text after its
// last "/", "\" or ":". Refused: an empty bare name, "." and "..".
std::optional<std::string> flatTargetPath(const std::string& targetDir, std::string_view memberName);

// The member's stored path with "\" read as "/". Below targetDir (ending with "/")
// the path goes without its root (a drive such as "c:" and the leading slashes);
// with an empty targetDir it is the stored path itself, a Windows drive standing
// for the root. Refused: a path that holds a ".." part.
std::optional<std::string> storedTargetPath(const std::string& targetDir, std::string_view memberName);

} // namespace brov::archive
