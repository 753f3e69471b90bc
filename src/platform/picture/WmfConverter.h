#pragma once
// Windows metafiles turned into SVG by libwmf's SVG device, so that they stay
// vectors on the page and in print. The file is checked record by record before
// libwmf sees it, and libwmf runs with a memory budget, a time limit and its
// error and debug printing switched off.

#include <QByteArray>
#include <QSize>

namespace brov::picture {

struct ConvertedMetafile {
    QByteArray svg;
    QSize ownSize; // pixels at 96 per inch, never empty
};

// Raises brov::Error("Metafile is not valid") for anything it cannot convert.
ConvertedMetafile convertWmf(const QByteArray& bytes);

} // namespace brov::picture
