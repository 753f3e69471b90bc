#include "platform/picture/EmfConverter.h"

#include "platform/picture/EmfAnsiText.h"
#include "platform/picture/EmfRecordTypes.h"
#include "platform/picture/LittleEndian.h"
#include "platform/text/Error.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <emf2svg.h>

// libUEMF, which libemf2svg is built on, checks each record's inner counts and
// offsets against the record's size; libemf2svg does not call it itself. The
// library ships without its header.
extern "C" int U_emf_record_safe(const char* record);

// For text drawn by glyph index libemf2svg looks the font up in fontconfig's
// current configuration and then calls FcFini(), which destroys that
// configuration and its caches while Qt still holds fonts from them (it
// aborts in fontconfig's cache clean-up, or leaves Qt with freed patterns).
// Fontconfig lives as long as the program, so finishing it is never ours to
// do: this definition, in every program that converts EMF files, is the one
// the dynamic linker binds libemf2svg's call to.
extern "C" void FcFini(void)
{
}

namespace brov::picture {

namespace {

constexpr uint32_t kSignature = 0x464D4520; // " EMF"
constexpr qsizetype kMinHeaderSize = 88;
constexpr double kMaxOwnSide = 20000; // pixels at 96 per inch: about 5 m

// Record types that libUEMF's checker has no rule for (reserved and escape
// records, which libemf2svg skips without reading them); asked about one, the
// checker prints a warning and passes it.
bool checkerKnows(uint32_t type)
{
    static constexpr uint32_t unknown[] = {69, 96, 97, 102, 103, 105, 106, 107, 109, 110,
                                           111, 112, 113, 117, 119, 120, 121};
    if (type < 1 || type > 122)
        return false;
    return std::find(std::begin(unknown), std::end(unknown), type) == std::end(unknown);
}

[[noreturn]] void invalid()
{
    throw Error("Metafile is not valid");
}

// Header first, every record of a whole number of 32-bit words inside the file,
// the end-of-file record last.
void checkStructure(const QByteArray& b)
{
    if (b.size() < kMinHeaderSize || u32(b, 0) != EMR_HEADER || u32(b, 40) != kSignature)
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
        if (at != 0 && type == EMR_HEADER)
            invalid();
        if (checkerKnows(type) && !U_emf_record_safe(b.constData() + at))
            invalid();
        at += qsizetype(size);
        if (type == EMR_EOF)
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

// The header's description and pixel format are only read by the converter,
// not drawn; one that does not lie inside the header is dropped, since the
// converter would read it from wherever it points (an empty description up to
// the next zero).
void dropStrayHeaderParts(QByteArray& b)
{
    const uint64_t headerSize = u32(b, 4);
    const uint64_t count = u32(b, 60), offset = u32(b, 64);
    if (count == 0 || offset < kMinHeaderSize || offset + 2 * count > headerSize) {
        put32(b, 60, 0);
        put32(b, 64, 0);
    }
    if (headerSize >= 100) {
        const uint64_t size = u32(b, 88), at = u32(b, 92);
        if (size == 0 || at < 100 || at + size > headerSize) {
            put32(b, 88, 0);
            put32(b, 92, 0);
        }
    }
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

    QByteArray input = withUnicodeText(bytes);
    dropStrayHeaderParts(input);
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
