#include "platform/picture/BitmapLayout.h"

#include "platform/picture/LittleEndian.h"

#include <cstdint>

namespace brov::picture {

namespace {

constexpr uint32_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12; // 16-bit sizes, 3-byte palette entries
constexpr uint32_t kInfoHeader = 40;
constexpr uint32_t kVersion4Header = 108;
constexpr uint32_t kLargestHeader = 124; // version 5
constexpr uint32_t kSrgb = 0x73524742;   // the colour space of a version 4 header: 'sRGB'

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

// OS/2's headers of other sizes give compressions 3 and 4 other meanings
// (one-dimensional Huffman, 24-bit run lengths).
bool windowsHeader(uint32_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Whether the run-length pixels from at reach the end-of-bitmap mark with
// every run whole.
bool runsReachTheirEnd(const QByteArray& file, uint64_t at, bool fourBits)
{
    const uint64_t end = uint64_t(file.size());
    while (at + 2 <= end) {
        const uint8_t count = uint8_t(file[qsizetype(at)]), code = uint8_t(file[qsizetype(at + 1)]);
        at += 2;
        if (count != 0 || code == 0) // a run of one value, or the end of a row
            continue;
        if (code == 1)
            return true;
        if (code == 2) { // a move: two more bytes
            at += 2;
            continue;
        }
        // code pixels as they are, padded to a whole word
        const uint64_t bytes = fourBits ? (code + 1u) / 2 : code;
        at += (bytes + 1) / 2 * 2;
    }
    return false;
}

// The 52- and 56-byte headers are the 40-byte header followed by the red,
// green and blue masks, and the alpha mask; the version 4 header goes on from
// there with a colour space, so widening leaves every mask where it was. Its
// bit fields take the alpha mask as well: alpha bit fields become those.
QByteArray withVersion4Header(const QByteArray& file)
{
    const uint64_t size = uint64_t(file.size());
    if (size < kFileHeader + 4 || file[0] != 'B' || file[1] != 'M')
        return file;
    const uint32_t headerSize = u32(file, 14);
    if ((headerSize != 52 && headerSize != 56) || size < kFileHeader + headerSize)
        return file;
    QByteArray header = file.mid(kFileHeader, qsizetype(headerSize));
    header.append(QByteArray(qsizetype(kVersion4Header - headerSize), '\0'));
    put32(header, 0, kVersion4Header);
    put32(header, 56, kSrgb);
    const uint32_t compression = u32(header, 16);
    if (compression == kAlphaBitFields)
        put32(header, 16, kBitFields);
    // Without bit fields the masks mean nothing, and the larger header's
    // would be read.
    if (compression != kBitFields && compression != kAlphaBitFields)
        for (qsizetype mask = 40; mask < 56; mask += 4)
            put32(header, mask, 0);
    const uint32_t grown = kVersion4Header - headerSize;
    QByteArray out = file.left(kFileHeader) + header + file.mid(qsizetype(kFileHeader + headerSize));
    put32(out, 2, u32(file, 2) + grown);
    if (u32(file, 10) >= kFileHeader + headerSize)
        put32(out, 10, u32(file, 10) + grown);
    return out;
}

// See readableBitmap; the headers are those the reader knows.
std::optional<QByteArray> bitmapWithWholeRows(const QByteArray& file)
{
    const uint64_t size = uint64_t(file.size());
    if (size < kFileHeader + 4 || file[0] != 'B' || file[1] != 'M')
        return file;
    const uint32_t headerSize = u32(file, 14);
    const bool core = headerSize == kCoreHeader;
    if (!core && (headerSize < 16 || headerSize > kLargestHeader))
        return file;
    if (size < kFileHeader + headerSize)
        return std::nullopt;

    int64_t width, height;
    uint32_t bpp, compression = kRgb, stored = 0, colours = 0;
    if (core) {
        width = u16(file, 18);
        height = u16(file, 20);
        bpp = u16(file, 24);
    } else {
        width = int32_t(u32(file, 18));
        height = int32_t(u32(file, 22)); // negative: the rows are stored top-down
        bpp = u16(file, 28);
        if (headerSize >= 20)
            compression = u32(file, 30);
        if (headerSize >= 24)
            stored = u32(file, 34);
        if (headerSize >= 36)
            colours = u32(file, 46);
    }
    const int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || rows == 0 || bpp == 0 || bpp > 64)
        return file;

    // The pixels begin where the file header says, unless that points into
    // the headers; then after the colour masks and the palette. Only the
    // palette that a bitmap of up to 8 bits needs is counted: a reader
    // passes over any other part when the file header points past it.
    uint64_t masks = 0;
    if (headerSize == kInfoHeader && compression == kBitFields)
        masks = 12;
    if (headerSize == kInfoHeader && compression == kAlphaBitFields)
        masks = 16;
    uint64_t entries = 0;
    if (bpp <= 8) {
        const uint64_t full = uint64_t(1) << bpp;
        entries = colours != 0 && colours < full ? colours : full;
    }
    const uint64_t offset = u32(file, 10);
    const uint64_t start = offset >= kFileHeader + headerSize
                               ? offset
                               : kFileHeader + headerSize + masks + entries * (core ? 3 : 4);
    if (start > size)
        return std::nullopt;
    const uint64_t room = size - start;

    const bool uncompressed = compression == kRgb ||
                              (windowsHeader(headerSize) && (compression == kBitFields || compression == kAlphaBitFields));
    if (compression == kRle8 || compression == kRle4) {
        // Run lengths: the stored size is all a reader is told, and it may
        // promise more than the writer wrote; then the runs themselves tell
        // whether the pixels are whole.
        if (stored > room && !runsReachTheirEnd(file, start, compression == kRle4))
            return std::nullopt;
        return file;
    }
    if (!uncompressed)
        return file;
    const uint64_t bits = uint64_t(width) * bpp; // below 2^37
    const uint64_t stride = (bits + 31) / 32 * 4;
    const uint64_t used = (bits + 7) / 8;
    if (uint64_t(rows - 1) > room / stride)
        return std::nullopt;
    const uint64_t last = stride * uint64_t(rows - 1);
    if (last + used > room)
        return std::nullopt;
    if (last + stride <= room)
        return file;
    return file + QByteArray(qsizetype(last + stride - room), '\0');
}

} // namespace

std::optional<QByteArray> readableBitmap(const QByteArray& file)
{
    return bitmapWithWholeRows(withVersion4Header(file));
}

bool iconHoldsItsImages(const QByteArray& file)
{
    const uint64_t size = uint64_t(file.size());
    if (size < 6)
        return true;
    const uint16_t type = u16(file, 2), count = u16(file, 4);
    if (u16(file, 0) != 0 || (type != 1 && type != 2) || count == 0)
        return true;
    if (6 + 16 * uint64_t(count) > size)
        return false;
    for (uint64_t entry = 6; entry < 6 + 16 * uint64_t(count); entry += 16) {
        const uint64_t bytes = u32(file, qsizetype(entry + 8)), at = u32(file, qsizetype(entry + 12));
        if (at > size || bytes > size - at)
            return false;
    }
    return true;
}

} // namespace brov::picture
