#include "platform/picture/EmfConverter.h"

#include "platform/text/Error.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <emf2svg.h>

namespace brov::picture {

namespace {

constexpr uint32_t kHeaderRecord = 1;
constexpr uint32_t kEofRecord = 14;
constexpr uint32_t kSignature = 0x464D4520; // " EMF"
constexpr qsizetype kMinHeaderSize = 88;
constexpr double kMaxOwnSide = 20000; // pixels at 96 per inch: about 5 m

[[noreturn]] void invalid()
{
    throw Error("Metafile is not valid");
}

uint32_t u32(const QByteArray& b, qsizetype at)
{
    uint32_t v;
    std::memcpy(&v, b.constData() + at, 4);
    return v; // the machine is little-endian, as the file
}

int32_t i32(const QByteArray& b, qsizetype at)
{
    return int32_t(u32(b, at));
}

// Header first, every record of a whole number of 32-bit words inside the file,
// the end-of-file record last.
void checkStructure(const QByteArray& b)
{
    if (b.size() < kMinHeaderSize || u32(b, 0) != kHeaderRecord || u32(b, 40) != kSignature)
        invalid();
    qsizetype at = 0;
    for (;;) {
        if (b.size() - at < 8)
            invalid();
        const uint32_t type = u32(b, at), size = u32(b, at + 4);
        if (size < 8 || size % 4 != 0 || size > uint64_t(b.size() - at))
            invalid();
        if (at == 0 && size < kMinHeaderSize)
            invalid();
        if (at != 0 && type == kHeaderRecord)
            invalid();
        at += qsizetype(size);
        if (type == kEofRecord)
            return;
    }
}

// The frame is in hundredths of a millimetre; the bounds (device pixels) stand
// in when it is empty.
QSize ownSize(const QByteArray& b)
{
    double w = (double(i32(b, 32)) - i32(b, 24)) * 96.0 / 2540.0;
    double h = (double(i32(b, 36)) - i32(b, 28)) * 96.0 / 2540.0;
    if (!(w > 0.5 && h > 0.5)) {
        w = double(i32(b, 16)) - i32(b, 8);
        h = double(i32(b, 20)) - i32(b, 12);
    }
    if (!(w > 0.5 && h > 0.5) || w > kMaxOwnSide || h > kMaxOwnSide)
        invalid();
    return QSize(int(std::lround(w)), int(std::lround(h)));
}

} // namespace

ConvertedMetafile convertEmf(const QByteArray& bytes)
{
    checkStructure(bytes);
    ConvertedMetafile out;
    out.ownSize = ownSize(bytes);

    generatorOptions options;
    std::memset(&options, 0, sizeof options);
    options.nameSpace = const_cast<char*>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = 0;
    options.imgHeight = 0;

    // The library reads the buffer only; it is copied so that no const is cast away.
    QByteArray input = bytes;
    char* svg = nullptr;
    size_t length = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &svg, &length, &options);
    if (svg) {
        if (ok && length > 0)
            out.svg = QByteArray(svg, qsizetype(length));
        std::free(svg);
    }
    if (out.svg.isEmpty())
        invalid();
    return out;
}

} // namespace brov::picture
