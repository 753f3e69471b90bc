#pragma once
// Icon (and cursor) files, image by image as the platform draws them: a PNG
// image as it is; any other image is a bitmap of twice its height, its
// colours followed by its AND mask, whose set bits make their pixels
// transparent. An image of 32 bits carries its own alpha channel, which
// rules instead, unless every alpha byte is 0.

#include <QByteArray>
#include <QImage>

namespace brov::picture {

// The largest image of the file, which prints best. Raises brov::Error("Icon
// image is not valid") when the file holds no image that can be read, or
// any image's data runs past the file's end or its pixels past their data.
QImage readIcon(const QByteArray& file);

} // namespace brov::picture
