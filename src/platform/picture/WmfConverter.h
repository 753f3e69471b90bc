#pragma once
// Windows metafiles played by libwmf into a drawing of ours, so that they stay
// vectors on the page and in print. The file is checked record by record before
// libwmf sees it, and libwmf runs with a memory budget, a time limit and its
// error and debug printing switched off.

#include "platform/picture/RecordedDrawing.h"

#include <QByteArray>
#include <QSize>

namespace brov::picture {

struct ConvertedWmf {
    RecordedDrawing drawing; // in units of ownSize
    QSize ownSize;           // pixels at 96 per inch, never empty
};

// Raises brov::Error("Metafile is not valid") for anything it cannot play.
ConvertedWmf convertWmf(const QByteArray& bytes);

} // namespace brov::picture
