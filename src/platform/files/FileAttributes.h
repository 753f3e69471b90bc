#pragma once
// The DOS archive attribute of a file ("changed since the last backup").
//
// The bit is kept as Samba keeps it: in the extended attribute user.DOSATTRIB,
// bit 0x20 of the attribute word. Samba writes the word either as a text "0x.."
// or as a binary record after a (then usually empty) text; both are read and kept
// in their form when the bit is cleared, so Samba and this program read each
// other's marks.
//
// Windows sets the bit again on every write; Linux does nothing of the kind. So
// clearing the bit also records, in user.brovantide.archived, the file's
// modification time (with nanoseconds) and size at that moment, as the text
// "<seconds>.<nanoseconds> <size>". A file counts as having the archive bit set
// when
// - it has no user.DOSATTRIB (it was never cleared), or the bit is set there
//   (Samba marks what it writes), or
// - the bit is clear but the recorded time or size no longer matches the file
//   (it has been written since), or the record cannot be read.
// A clear bit without a record (cleared by Samba or another program) is taken
// as it stands. A write that keeps the size and leaves the modification time as
// recorded (within one tick of the file system's clock, or set back by hand) goes
// unseen. On a file system without extended attributes nothing can be cleared,
// and every file counts as changed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brov::files {

constexpr uint32_t kArchiveAttribute = 0x20;

bool hasArchiveAttribute(const std::string& path);
// Writes the attribute word back without the archive bit, the other bits as they
// were, and records the file's present time and size. False when the file system
// keeps no extended attributes or refuses them; the file then still counts as
// changed.
bool clearArchiveAttribute(const std::string& path);

// The attribute word of a user.DOSATTRIB value, nullopt when it holds none.
std::optional<uint32_t> dosAttributesFromXattr(std::string_view value);
// The value with its attribute word replaced (an empty value gives a new record).
std::string dosAttributesToXattr(std::string_view value, uint32_t attributes);

} // namespace brov::files
