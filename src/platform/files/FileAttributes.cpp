#include "platform/files/FileAttributes.h"

#include "platform/files/Files.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>

namespace brov::files {

namespace {

constexpr const char* kXattrName = "user.DOSATTRIB";
// What the file looked like when its bit was cleared (see the header).
constexpr const char* kClearedStampName = "user.brovantide.archived";

// The value: a NUL-terminated text, then (NDR, aligned from the value's start) a
// 16-bit version, the 16-bit union level (the same number), and at the next 4-byte
// boundary the record of that version. Version 1 keeps the attribute word first,
// 2 to 5 second (after their flags word).
struct Layout {
    std::string_view text;          // without its NUL
    size_t wordOffset = 0;          // offset of the binary attribute word, 0: none
};

uint16_t read16(std::string_view v, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(v[at]) | static_cast<unsigned char>(v[at + 1]) << 8);
}

uint32_t read32(std::string_view v, size_t at)
{
    uint32_t x = 0;
    for (int i = 3; i >= 0; --i)
        x = x << 8 | static_cast<unsigned char>(v[at + static_cast<size_t>(i)]);
    return x;
}

void put32(std::string& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + static_cast<size_t>(i)] = static_cast<char>((x >> (8 * i)) & 0xFF);
}

Layout layoutOf(std::string_view value)
{
    Layout layout;
    size_t nul = value.find('\0');
    layout.text = value.substr(0, nul);
    if (nul == std::string_view::npos)
        return layout;
    size_t at = (nul + 1 + 1) & ~size_t{1};
    if (at + 4 > value.size())
        return layout;
    uint16_t version = read16(value, at);
    uint16_t level = read16(value, at + 2);
    size_t record = (at + 4 + 3) & ~size_t{3};
    if (version != level || version < 1 || version > 5)
        return layout;
    size_t word = record + (version == 1 ? 0 : 4);
    if (word + 4 <= value.size())
        layout.wordOffset = word;
    return layout;
}

std::optional<uint32_t> parseHex(std::string_view text)
{
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X') || text.size() > 10)
        return std::nullopt;
    uint32_t x = 0;
    for (char c : text.substr(2)) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0)
            return std::nullopt;
        x = x << 4 | static_cast<uint32_t>(d);
    }
    return x;
}

std::string hexText(uint32_t attributes)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", attributes);
    return buf;
}

// The value of the extended attribute `name`; nullopt when the file has none
// (*absent true) or it cannot be read (*absent false).
std::optional<std::string> readXattr(const std::string& path, const char* name, bool* absent = nullptr)
{
    if (absent)
        *absent = false;
    std::string value(256, '\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<size_t>(n));
            return value;
        }
        if (errno != ERANGE) {
            if (absent)
                *absent = errno == ENODATA;
            return std::nullopt;
        }
        ssize_t need = ::getxattr(path.c_str(), name, nullptr, 0);
        if (need < 0 || need > 65536)
            return std::nullopt;
        value.assign(static_cast<size_t>(need) + 16, '\0');
    }
    return std::nullopt;
}

// The file's modification time to the nanosecond and its size, as recorded when
// the bit is cleared; nullopt when the file cannot be looked at.
std::optional<std::string> writeStamp(const std::string& path)
{
    const std::optional<FileVersion> version = fileVersion(path);
    if (!version)
        return std::nullopt;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lld.%09lld %lld", static_cast<long long>(version->modifiedNs / 1000000000),
                  static_cast<long long>(version->modifiedNs % 1000000000), static_cast<long long>(version->size));
    return std::string(buf);
}

} // namespace

std::optional<uint32_t> dosAttributesFromXattr(std::string_view value)
{
    Layout layout = layoutOf(value);
    if (layout.wordOffset != 0)
        return read32(value, layout.wordOffset);
    return parseHex(layout.text);
}

std::string dosAttributesToXattr(std::string_view value, uint32_t attributes)
{
    Layout layout = layoutOf(value);
    if (layout.wordOffset == 0) {
        // A text alone, or nothing usable: the text form, which every Samba reads.
        std::string out = hexText(attributes);
        out += '\0';
        return out;
    }
    std::string out(value);
    put32(out, layout.wordOffset, attributes);
    if (!layout.text.empty()) {
        // Keep the text in step with the record. A text of another length moves the
        // record, whose alignment counts from the value's start, so rebuild it.
        std::string text = hexText(attributes);
        size_t oldAt = (layout.text.size() + 2) & ~size_t{1};
        size_t oldRecord = (oldAt + 4 + 3) & ~size_t{3};
        std::string rebuilt = text;
        rebuilt += '\0';
        rebuilt.resize((rebuilt.size() + 1) & ~size_t{1}, '\0');
        rebuilt.append(out, oldAt, 4);
        rebuilt.resize((rebuilt.size() + 3) & ~size_t{3}, '\0');
        rebuilt.append(out, oldRecord, std::string::npos);
        return rebuilt;
    }
    return out;
}

bool hasArchiveAttribute(const std::string& path)
{
    std::optional<std::string> value = readXattr(path, kXattrName);
    if (!value)
        return true;
    std::optional<uint32_t> attributes = dosAttributesFromXattr(*value);
    if (!attributes || (*attributes & kArchiveAttribute) != 0)
        return true;
    bool absent = false;
    std::optional<std::string> recorded = readXattr(path, kClearedStampName, &absent);
    if (!recorded)
        return !absent;   // a bit cleared elsewhere stands as it is
    return *recorded != writeStamp(path);
}

bool clearArchiveAttribute(const std::string& path)
{
    // The record goes first: should the bit then fail to clear, the file simply
    // still counts as changed.
    std::optional<std::string> stamp = writeStamp(path);
    if (!stamp || ::setxattr(path.c_str(), kClearedStampName, stamp->data(), stamp->size(), 0) != 0)
        return false;
    std::string old = readXattr(path, kXattrName).value_or(std::string());
    uint32_t attributes = dosAttributesFromXattr(old).value_or(kArchiveAttribute);
    std::string updated = dosAttributesToXattr(old, attributes & ~kArchiveAttribute);
    return ::setxattr(path.c_str(), kXattrName, updated.data(), updated.size(), 0) == 0;
}

} // namespace brov::files
