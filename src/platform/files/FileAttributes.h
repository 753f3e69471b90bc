#pragma once
// The DOS archive attribute of a file, kept as Samba keeps it: in the extended
// attribute user.DOSATTRIB, bit 0x20 of the attribute word. Samba writes the word
// either as a text "0x.." or as a binary record after a (then usually empty) text;
// both are read and kept in their form when the bit is cleared. A file without the
// extended attribute counts as changed since the last backup, that is with the
// archive bit set.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brov::files {

constexpr uint32_t kArchiveAttribute = 0x20;

bool hasArchiveAttribute(const std::string& path);
// Writes the attribute word back without the archive bit, the other bits as they
// were. False when the file system keeps no extended attributes or refuses them.
bool clearArchiveAttribute(const std::string& path);

// The attribute word of a user.DOSATTRIB value, nullopt when it holds none.
std::optional<uint32_t> dosAttributesFromXattr(std::string_view value);
// The value with its attribute word replaced (an empty value gives a new record).
std::string dosAttributesToXattr(std::string_view value, uint32_t attributes);

} // namespace brov::files
