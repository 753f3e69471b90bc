#pragma once
// JPEG pictures decoded by libjpeg directly, so that a damaged file reports
// libjpeg's own message code ("JPEG error #%d") and never ends the program.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace brov::picture {

struct DecodedJpeg {
    QImage image;   // at one of libjpeg's scales n/8 of the file's own size
    QSize ownSize;  // the file's own width and height in pixels
};

// Decodes at the smallest of libjpeg's scales 1/8, 2/8 ... 8/8 that gives at
// least atLeast pixels in both directions (the whole file when it has fewer).
// Scaling happens inside the inverse DCT, so a small result costs a fraction
// of a whole one, while every byte of the file is still read and checked: an
// empty atLeast, the smallest scale, is how loading checks a file.
//
// Hostile input is bounded: the file's pixel count, libjpeg's working memory
// and the number of progressive scans all have limits; going past one is
// reported as "JPEG error #%d" with the code for an image too big.
// Raises brov::Error.
DecodedJpeg decodeJpeg(const QByteArray& bytes, QSize atLeast = QSize());

// The most pixels decoded at once; a larger request gets the largest scale
// below it, which no page needs at print resolution.
inline constexpr qint64 kJpegMaxDecodedPixels = 40'000'000;

} // namespace brov::picture
