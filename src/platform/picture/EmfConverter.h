#pragma once
// Enhanced metafiles turned into SVG by libemf2svg, so that they stay vectors on
// the page and in print. The record structure is checked before the library
// sees the file.

#include "platform/picture/WmfConverter.h"

#include <QByteArray>

namespace brov::picture {

// Raises brov::Error("Metafile is not valid") for anything it cannot convert.
ConvertedMetafile convertEmf(const QByteArray& bytes);

} // namespace brov::picture
