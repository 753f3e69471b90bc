#include "platform/picture/IconReader.h"

#include "platform/picture/BitmapLayout.h"
#include "platform/picture/LittleEndian.h"
#include "platform/picture/QtImageReader.h"
#include "platform/text/Error.h"

#include <cstdint>
#include <optional>

namespace brov::picture {

namespace {

// An icon file may hold many images; each is far smaller than a photograph.
constexpr int kMaxIconAllocationMb = 64;
constexpr int kMaxImages = 64;
constexpr qsizetype kDirectory = 6, kEntry = 16;
constexpr uint32_t kInfoHeader = 40, kLargestHeader = 124;
constexpr uint32_t kRgb = 0, kBitFields = 3;

[[noreturn]] void invalid()
{
    throw Error("Icon image is not valid");
}

bool isPng(const QByteArray& image)
{
    return image.startsWith("\x89PNG\r\n\x1A\n");
}

uint64_t stride(uint64_t width, uint32_t bpp)
{
    return (width * bpp + 31) / 32 * 4;
}

// What an image's header says of its layout: the colours of width x rows
// pixels at pixelsAt, the AND mask after them when they are uncompressed.
struct Layout {
    int64_t width = 0;
    int64_t rows = 0;
    bool bottomUp = true;
    uint32_t bpp = 0;
    uint32_t compression = kRgb;
    uint64_t pixelsAt = 0;
    std::optional<uint64_t> maskAt;
};

// Empty for an image that no reader takes; raises for one whose palette runs
// past its data.
std::optional<Layout> layoutOf(const QByteArray& dib)
{
    if (dib.size() < kInfoHeader)
        return std::nullopt;
    const uint32_t headerSize = u32(dib, 0);
    if (headerSize < kInfoHeader || headerSize > kLargestHeader || headerSize > uint64_t(dib.size()))
        return std::nullopt;
    Layout l;
    l.width = i32(dib, 4);
    const int64_t height = i32(dib, 8); // colours and mask together
    l.bottomUp = height > 0;
    l.rows = (height < 0 ? -height : height) / 2;
    l.bpp = u16(dib, 14);
    l.compression = u32(dib, 16);
    const uint32_t colours = u32(dib, 32);
    if (l.width <= 0 || l.rows == 0 || l.bpp == 0 || l.bpp > 32 || l.width * l.rows > kMaxRasterPixels)
        return std::nullopt;
    const uint64_t full = l.bpp <= 8 ? uint64_t(1) << l.bpp : 0;
    const uint64_t entries = l.bpp <= 8 && (colours == 0 || colours > full) ? full : colours;
    const uint64_t masks = headerSize == kInfoHeader && l.compression == kBitFields ? 12 : 0;
    l.pixelsAt = headerSize + masks + entries * 4;
    if (l.pixelsAt > uint64_t(dib.size()))
        invalid();
    if (l.compression == kRgb || l.compression == kBitFields)
        l.maskAt = l.pixelsAt + stride(uint64_t(l.width), l.bpp) * uint64_t(l.rows);
    return l;
}

// The colours as a bitmap file of the image's own height, read by Qt's
// bitmap reader.
QImage coloursOf(const QByteArray& dib, const Layout& l)
{
    QByteArray file("BM");
    QByteArray fileHeader(12, '\0');
    put32(fileHeader, 0, uint32_t(14 + dib.size()));
    put32(fileHeader, 8, uint32_t(14 + l.pixelsAt));
    QByteArray info = dib;
    put32(info, 8, uint32_t(l.bottomUp ? l.rows : -l.rows));
    const std::optional<QByteArray> readable = readableBitmap(file + fileHeader + info);
    if (!readable)
        invalid();
    return readWithQt(*readable, "bmp", kMaxIconAllocationMb);
}

// The byte of pixel (x, y) counted from the top, in rows of rowBytes from at.
uint8_t storedByte(const QByteArray& dib, const Layout& l, uint64_t at, uint64_t rowBytes, int64_t x, int64_t y)
{
    const uint64_t row = uint64_t(l.bottomUp ? l.rows - 1 - y : y);
    return uint8_t(dib[qsizetype(at + row * rowBytes + uint64_t(x))]);
}

// The alpha bytes of 32-bit colours, unless every one is 0.
std::optional<QImage> ownAlpha(const QByteArray& dib, const Layout& l, const QImage& colours)
{
    if (l.bpp != 32 || l.compression != kRgb)
        return std::nullopt;
    const uint64_t rowBytes = uint64_t(l.width) * 4;
    if (l.pixelsAt + rowBytes * uint64_t(l.rows) > uint64_t(dib.size()))
        invalid();
    QImage image = colours.convertToFormat(QImage::Format_ARGB32);
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t alpha = storedByte(dib, l, l.pixelsAt + 3, rowBytes, int64_t(x) * 4, y);
            any = any || alpha != 0;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    if (!any)
        return std::nullopt;
    return image;
}

QImage masked(const QByteArray& dib, const Layout& l, const QImage& colours)
{
    const uint64_t rowBytes = stride(uint64_t(l.width), 1);
    if (*l.maskAt + rowBytes * uint64_t(l.rows) > uint64_t(dib.size()))
        invalid();
    QImage image = colours.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool clear = storedByte(dib, l, *l.maskAt, rowBytes, x / 8, y) & (0x80 >> (x % 8));
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), clear ? 0 : 255);
        }
    }
    return image;
}

// A null image when the reader cannot read the image.
QImage bitmapImage(const QByteArray& dib)
{
    const std::optional<Layout> l = layoutOf(dib);
    if (!l)
        return QImage();
    const QImage colours = coloursOf(dib, *l);
    if (colours.isNull() || colours.size() != QSize(int(l->width), int(l->rows)))
        return QImage();
    if (std::optional<QImage> alpha = ownAlpha(dib, *l, colours))
        return *alpha;
    // Compressed colours leave the mask's place unknown.
    if (!l->maskAt)
        return colours;
    return masked(dib, *l, colours);
}

} // namespace

QImage readIcon(const QByteArray& file)
{
    if (file.size() < kDirectory || !iconHoldsItsImages(file))
        invalid();
    const uint16_t type = u16(file, 2), count = u16(file, 4);
    if (u16(file, 0) != 0 || (type != 1 && type != 2) || count == 0)
        invalid();
    QImage best;
    for (int i = 0; i < count && i < kMaxImages; ++i) {
        const qsizetype entry = kDirectory + kEntry * i;
        const QByteArray data = file.mid(qsizetype(u32(file, entry + 12)), qsizetype(u32(file, entry + 8)));
        const QImage image = isPng(data) ? readWithQt(data, "png", kMaxIconAllocationMb) : bitmapImage(data);
        if (!image.isNull() && qint64(image.width()) * image.height() > qint64(best.width()) * best.height())
            best = image;
    }
    if (best.isNull())
        invalid();
    return best;
}

} // namespace brov::picture
