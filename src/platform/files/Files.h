#pragma once
// The program folder and the plain file operations the system uses. Results of
// copying and deleting are returned and, where the program ignores them, simply
// dropped by the caller; nothing here raises.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brov::files {

// The folder of the executable, ending with "/". lang/, fonts/, images/,
// holidays/ lie there; config.ini and temp/ too unless this user cannot write
// it (Folders.h).
const std::string& programFolder();
void setProgramFolder(std::string folder);

// True for an existing regular file (a folder does not count).
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);

// What tells one version of a file from the next: its size and the time it
// was last written.
struct FileVersion {
    int64_t size = 0;
    int64_t modifiedNs = 0; // nanoseconds since the epoch
    bool operator==(const FileVersion&) const = default;
};
// The version of an existing regular file, nothing for any other path.
std::optional<FileVersion> fileVersion(const std::string& path);

// Copies src to dst. With failIfExists an existing dst stays as it is and the
// copy fails. Replacing an existing dst goes through a temporary file beside it.
bool copyFile(const std::string& src, const std::string& dst, bool failIfExists);
bool deleteFile(const std::string& path);

bool readFile(const std::string& path, std::string& bytes);
// Writes a temporary file in the same folder and renames it over path, so a
// failed write leaves the old file whole.
bool writeFileReplacing(const std::string& path, std::string_view bytes);

// Taking paths apart: "\", "/" and ":" all separate (files written on Windows
// hold backslashes).
std::string extractFileName(std::string_view path);
// The bare file name (extractFileName) as a name of a file in one folder: empty
// when it names none there ("", ".", "..", or a name holding a NUL byte), so a
// name read from a file never reaches past that folder.
std::string bareFileName(std::string_view path);
std::string extractFilePath(std::string_view path);
// The extension with its dot (".wmf"), or empty.
std::string extractFileExt(std::string_view path);

} // namespace brov::files
