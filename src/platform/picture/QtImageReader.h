#pragma once
// One image of a file through Qt's reader of that format, with the limits a
// calendar page's pictures need.

#include <QByteArray>
#include <QImage>

namespace brov::picture {

// Images larger than this are damage or an attack, not pictures for a
// calendar page.
constexpr qint64 kMaxRasterPixels = 64'000'000;

// The image that bytes hold in format ("bmp", "png"), or a null image when
// the reader cannot read it or it is larger than allocationLimitMb or
// kMaxRasterPixels. The reader is told the format: a .bmp that holds a PNG
// is not a bitmap. A palette image has a colour for every index it can hold.
QImage readWithQt(const QByteArray& bytes, const char* format, int allocationLimitMb);

} // namespace brov::picture
