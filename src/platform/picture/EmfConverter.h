#pragma once
// Enhanced metafiles turned into SVG by libemf2svg, so that they stay vectors on
// the page and in print. The record structure is checked before the library
// sees the file.

#include <QByteArray>
#include <QSize>

namespace brov::picture {

struct ConvertedMetafile {
    QByteArray svg;
    QSize ownSize; // pixels at 96 per inch, never empty
};

// Raises brov::Error("Metafile is not valid") for anything it cannot convert.
ConvertedMetafile convertEmf(const QByteArray& bytes);

} // namespace brov::picture
