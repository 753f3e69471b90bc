#pragma once
// JPEG pictures decoded by libjpeg directly, so that a damaged file reports
// libjpeg's own message code ("JPEG error #%d") and never ends the program.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace brov::picture {

struct DecodedJpeg {
    QImage image;   // possibly reduced by a power of two for very large files
    QSize ownSize;  // the file's own width and height in pixels
};

// Hostile input is bounded: the file's pixel count, libjpeg's working memory
// and the number of progressive scans all have limits; going past one is
// reported as "JPEG error #%d" with the code for an image too big.
// Raises brov::Error.
DecodedJpeg decodeJpeg(const QByteArray& bytes);

// The largest picture decoded at full size; larger ones are reduced by libjpeg's
// scaling (1/2, 1/4, 1/8) below it, which no page needs at print resolution.
inline constexpr qint64 kJpegMaxDecodedPixels = 40'000'000;

} // namespace brov::picture
