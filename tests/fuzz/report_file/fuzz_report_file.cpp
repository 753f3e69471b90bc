// Any bytes read as a report file give pages or raise brov::Error, never more;
// pages that load also paint.
#include "fuzz/PictureFuzz.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    brov::fuzz::ensureGuiApplication();
    try {
        const auto pages = brov::report::parseReport(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        for (const auto& page : pages) {
            QImage image(64, 46, QImage::Format_RGB32);
            QPainter painter(&image);
            brov::report::renderPage(page, painter, QRectF(0, 0, 64, 46));
        }
    } catch (const brov::Error&) {
    }
    return 0;
}
