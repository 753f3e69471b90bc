#pragma once
// Small picture files built in memory for the tests: a metafile with one red
// rectangle, bitmaps of known pixels, and the damaged forms the tests need;
// and the drawing of a picture that the tests look at.

#include "platform/picture/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace brov::testing {

// The picture drawn into a white w x h image.
inline QImage drawn(const picture::Picture& p, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    p.draw(painter, QRectF(0, 0, w, h));
    painter.end();
    return image;
}

inline void put16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

inline void put32(QByteArray& b, uint32_t v)
{
    put16(b, int(v & 0xFFFF));
    put16(b, int(v >> 16));
}

inline QByteArray wmfRecord(int function, const std::vector<int>& params)
{
    QByteArray r;
    put32(r, uint32_t(3 + params.size()));
    put16(r, function);
    for (int p : params)
        put16(r, p);
    return r;
}

// CREATEFONTINDIRECT of regular Arial, height units high, in character set
// charset.
inline QByteArray wmfFontRecord(int height, int charset = 0)
{
    return wmfRecord(0x02FB, {-height, 0, 0, 0, 400, 0, charset << 8, 0, 0, 'A' | 'r' << 8, 'i' | 'a' << 8, 'l'});
}

// EXTTEXTOUT of the bytes at (x, y), with no options and no advances.
inline QByteArray wmfTextRecord(int x, int y, std::string_view bytes)
{
    std::vector<int> params{y, x, int(bytes.size()), 0};
    for (size_t i = 0; i < bytes.size(); i += 2)
        params.push_back(uint8_t(bytes[i]) | (i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) << 8 : 0));
    return wmfRecord(0x0A32, params);
}

// A WMF record whose parameters are followed by a packed bitmap (headers,
// palette, pixels), padded to whole words.
inline QByteArray wmfBitmapRecord(int function, std::initializer_list<int> params, QByteArray dib)
{
    if (dib.size() % 2)
        dib.append('\0');
    QByteArray r;
    put32(r, uint32_t(3 + params.size() + dib.size() / 2));
    put16(r, function);
    for (int p : params)
        put16(r, p);
    return r + dib;
}

// A placeable WMF of width x height logical units at unitsPerInch holding the
// records of body, which ends with the end-of-file record.
inline QByteArray placeableWmf(int width, int height, int unitsPerInch, const QByteArray& body)
{
    uint32_t largest = 0; // in words, as the header gives it
    for (qsizetype at = 0; at + 4 <= body.size();) {
        const uint32_t words = uint8_t(body[at]) | uint8_t(body[at + 1]) << 8 | uint8_t(body[at + 2]) << 16 |
                               uint32_t(uint8_t(body[at + 3])) << 24;
        largest = words > largest ? words : largest;
        at += qsizetype(words) * 2;
    }
    QByteArray header;
    put16(header, 1);
    put16(header, 9);
    put16(header, 0x300);
    put32(header, uint32_t((18 + body.size()) / 2));
    put16(header, 2);
    put32(header, largest);
    put16(header, 0);

    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7u);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, width);
    put16(placeable, height);
    put16(placeable, unitsPerInch);
    put32(placeable, 0);
    int checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= uint8_t(placeable[i]) | (uint8_t(placeable[i + 1]) << 8);
    put16(placeable, checksum);
    return placeable + header + body;
}

// A placeable WMF of width x height logical units at unitsPerInch, whose
// window is filled by a solid red rectangle from (x0, y0) to (x1, y1) with no
// outline.
inline QByteArray redRectangleWmf(int width, int height, int unitsPerInch, int x0, int y0, int x1, int y1)
{
    QByteArray body;
    body += wmfRecord(0x020B, {0, 0});           // window origin (y, x)
    body += wmfRecord(0x020C, {height, width});  // window extent (y, x)
    body += wmfRecord(0x02FA, {5, 0, 0, 0, 0});  // pen: null style
    body += wmfRecord(0x012D, {0});
    body += wmfRecord(0x02FC, {0, 0x00FF, 0, 0}); // solid red brush
    body += wmfRecord(0x012D, {1});
    // Two invisible corner points make the picture's extent the whole window.
    body += wmfRecord(0x041F, {0xFFFF, 0x00FF, 0, 0}); // white pixel (colour, y, x)
    body += wmfRecord(0x041F, {0xFFFF, 0x00FF, height - 1, width - 1});
    body += wmfRecord(0x041B, {y1, x1, y0, x0}); // rectangle (bottom, right, top, left)
    body += wmfRecord(0, {});                    // end of file
    return placeableWmf(width, height, unitsPerInch, body);
}

inline QByteArray emfRecord(uint32_t type, std::initializer_list<uint32_t> params)
{
    QByteArray r;
    put32(r, type);
    put32(r, uint32_t(8 + 4 * params.size()));
    for (uint32_t p : params)
        put32(r, p);
    return r;
}

// An EMF whose frame is frameW x frameH hundredths of a millimetre over a
// device box of boundsW x boundsH, holding the records of body and the end.
inline QByteArray emfFile(int frameW, int frameH, int boundsW, int boundsH, QByteArray body)
{
    body += emfRecord(14, {0, 0, 20});
    const int headerSize = 108;
    QByteArray h;
    put32(h, 1);
    put32(h, headerSize);
    for (int v : {0, 0, boundsW - 1, boundsH - 1, 0, 0, frameW, frameH})
        put32(h, uint32_t(v));
    put32(h, 0x464D4520);
    put32(h, 0x10000);
    put32(h, uint32_t(headerSize + body.size()));
    put32(h, 9);
    put16(h, 3);
    put16(h, 0);
    for (uint32_t v : {0u, 0u, 0u, 1920u, 1080u, 508u, 286u, 0u, 0u, 0u, 508000u, 286000u})
        put32(h, v);
    return h + body;
}

// An EMF whose frame is frameW x frameH hundredths of a millimetre over a
// device box of boundsW x boundsH, with a red rectangle in device units.
inline QByteArray redRectangleEmf(int frameW, int frameH, int boundsW, int boundsH, int x0, int y0, int x1, int y1)
{
    QByteArray body;
    body += emfRecord(9, {uint32_t(boundsW), uint32_t(boundsH)}); // window extent
    body += emfRecord(10, {0, 0});                                 // window origin
    body += emfRecord(38, {1, 5, 0, 0, 0});                        // pen 1: null
    body += emfRecord(37, {1});
    body += emfRecord(39, {2, 0, 0x000000FF, 0});                  // brush 2: solid red
    body += emfRecord(37, {2});
    body += emfRecord(43, {uint32_t(x0), uint32_t(y0), uint32_t(x1), uint32_t(y1)});
    return emfFile(frameW, frameH, boundsW, boundsH, body);
}

// A bitmap file laid out as writers lay it out: file header, info header of
// headerSize bytes (12 is the old core header, which has 16-bit sizes and
// 3-byte palette entries), colour masks after a 40-byte header when
// compression is 3 or 6 (bit fields, with alpha), the palette (colours
// entries, or 1 << bpp when 0, for up to 8 bits), then the pixels. A negative
// height stores the rows top-down. Headers from 56 bytes on hold the alpha
// mask as well.
struct BitmapSpec {
    int headerSize = 40;
    int width = 13;
    int height = 7;
    int bpp = 24;
    int compression = 0;
    int colours = 0;
    QByteArray rle; // the stored pixels of a compressed bitmap
    uint32_t alphaMask = 0;
};

struct BitmapFile {
    QByteArray bytes;
    int pixelsAt = 0;     // where the pixels begin
    int lastPadding = 0;  // bytes of the last stored row that only pad it
};

inline BitmapFile bitmapFile(const BitmapSpec& s)
{
    const bool core = s.headerSize == 12;
    const int rows = s.height < 0 ? -s.height : s.height;
    const int used = (s.width * s.bpp + 7) / 8;
    const int stride = (s.width * s.bpp + 31) / 32 * 4;
    const bool uncompressed = s.compression == 0 || s.compression == 3 || s.compression == 6;
    QByteArray pixels = s.rle;
    if (uncompressed) {
        // Rows of ascending bytes; in a palette bitmap every index is 0.
        pixels.fill(0, qsizetype(stride) * rows);
        if (s.bpp > 8)
            for (qsizetype i = 0; i < pixels.size(); ++i)
                pixels[i] = char(i * 37);
    }
    const int paletteEntries = s.bpp <= 8 ? (s.colours ? s.colours : 1 << s.bpp) : s.colours;
    QByteArray palette;
    for (int i = 0; i < paletteEntries; ++i)
        palette += core ? QByteArray("\x10\x80\xF0", 3) : QByteArray("\x10\x80\xF0\0", 4);

    QByteArray masks;
    if (s.compression == 3 || s.compression == 6) {
        const bool wide = s.bpp == 32;
        for (uint32_t m : {wide ? 0xFF0000u : 0xF800u, wide ? 0xFF00u : 0x07E0u, wide ? 0xFFu : 0x001Fu})
            put32(masks, m);
        if (s.compression == 6 || s.headerSize >= 56)
            put32(masks, s.alphaMask);
    }
    QByteArray info;
    put32(info, uint32_t(s.headerSize));
    if (core) {
        put16(info, s.width);
        put16(info, s.height);
        put16(info, 1);
        put16(info, s.bpp);
    } else {
        put32(info, uint32_t(s.width));
        put32(info, uint32_t(s.height));
        put16(info, 1);
        put16(info, s.bpp);
        put32(info, uint32_t(s.compression));
        put32(info, uint32_t(pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, uint32_t(s.colours));
        put32(info, 0);
        if (s.headerSize > 40) {
            info += masks; // inside the larger headers
            masks.clear();
        }
        info.append(QByteArray(s.headerSize - info.size(), '\0'));
    }
    BitmapFile f;
    f.pixelsAt = 14 + int(info.size() + masks.size() + palette.size());
    f.lastPadding = uncompressed ? stride - used : 0;
    put16(f.bytes, 0x4D42);
    put32(f.bytes, uint32_t(f.pixelsAt + pixels.size()));
    put32(f.bytes, 0);
    put32(f.bytes, uint32_t(f.pixelsAt));
    f.bytes += info + masks + palette + pixels;
    return f;
}

// One icon file holding the images of several single-image icon files, in
// their order.
inline QByteArray iconFile(std::initializer_list<QByteArray> icons)
{
    QByteArray directory, images;
    put16(directory, 0);
    put16(directory, 1);
    put16(directory, int(icons.size()));
    const int start = 6 + 16 * int(icons.size());
    for (const QByteArray& icon : icons) {
        QByteArray entry = icon.mid(6, 16);
        const auto at = [&](int i) { return uint32_t(uint8_t(entry[i])) | uint32_t(uint8_t(entry[i + 1])) << 8 |
                                            uint32_t(uint8_t(entry[i + 2])) << 16 | uint32_t(uint8_t(entry[i + 3])) << 24; };
        const QByteArray image = icon.mid(at(12), at(8));
        QByteArray fixed = entry.left(8);
        put32(fixed, uint32_t(image.size()));
        put32(fixed, uint32_t(start + images.size()));
        directory += fixed;
        images += image;
    }
    return directory + images;
}

// A single-image icon file of the bitmap f that s describes (a 40-byte
// header, rows bottom-up): its header, palette and colours, then the AND mask,
// whose bits are set where masked(x, y), y counted from the top.
inline QByteArray maskedIcon(const BitmapSpec& s, const BitmapFile& f, const std::function<bool(int, int)>& masked)
{
    QByteArray image = f.bytes.mid(14);
    const int height = 2 * s.height;
    for (int i = 0; i < 4; ++i)
        image[8 + i] = char(height >> (8 * i) & 0xFF);
    const int stride = (s.width + 31) / 32 * 4;
    for (int y = s.height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < s.width; ++x)
            if (masked(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        image += row;
    }
    QByteArray icon;
    put16(icon, 0);
    put16(icon, 1);
    put16(icon, 1);
    icon.append(char(s.width));
    icon.append(char(s.height));
    icon.append(char(s.bpp <= 4 ? 1 << s.bpp : 0));
    icon.append('\0');
    put16(icon, 1);
    put16(icon, s.bpp);
    put32(icon, uint32_t(image.size()));
    put32(icon, 22);
    return icon + image;
}

// The image encoded by Qt's writer for format ("BMP", "ICO", "JPG").
inline QByteArray encoded(const QImage& image, const char* format, int quality = 95)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A w x h image: left half red, right half blue.
inline QImage halves(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image;
}

} // namespace brov::testing
