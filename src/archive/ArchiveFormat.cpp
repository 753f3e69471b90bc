/*
 * Holds the packing and the unpacking direction of the archive's small encodings, so that both
 * sides agree on volume digits, member names and integer bytes.
 */
#include "archive/ArchiveFormat.h"

#include "platform/files/PathNames.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace brov::archive {

std::string volumeDigits(int64_t k)
{
    // Volume 1002 gives 2 and so "002"; the remainder has one to three digits, so the count of
    // zeros is never negative.
    int64_t last = k % 1000;
    if (last < 0)
        last += 1000;
    std::string digits = std::to_string(last);
    return std::string(3 - digits.size(), '0') + digits;
}

std::string volumeFileName(const std::string& archiveName, int64_t k)
{
    return files::changeFileExt(archiveName, "." + volumeDigits(k));
}

bool namesVolume(std::string_view nextDiskRecord, int64_t k)
{
    // The min keeps substr within a short record, which then compares unequal instead of throwing.
    return nextDiskRecord.substr(std::min(kNextDisk.size(), nextDiskRecord.size()), 3) == volumeDigits(k);
}

std::string encodeMemberName(std::string_view path)
{
    return text::encodeName(path);
}

std::string decodeMemberName(std::string_view stored)
{
    return text::decodeFile(stored, 1250);
}

void putInt32(std::string& out, int32_t value)
{
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

int32_t getInt32(const unsigned char* bytes)
{
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more never
    // shifts into a sign bit.
    uint32_t v = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
                 | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(v);
}

} // namespace brov::archive
