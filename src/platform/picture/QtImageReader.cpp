#include "platform/picture/QtImageReader.h"

#include <QBuffer>
#include <QImageReader>

namespace brov::picture {

namespace {

// Qt's readers keep a palette as short as the file gives it, while a pixel
// may index a colour past its end, which drawing then takes from whatever
// memory follows the palette. The colours that a file leaves out are black.
void giveEveryIndexAColour(QImage& image)
{
    const int indices = image.format() == QImage::Format_Indexed8 ? 256 : image.depth() == 1 ? 2 : 0;
    if (image.colorCount() >= indices)
        return;
    QList<QRgb> colours = image.colorTable();
    colours.resize(indices, qRgb(0, 0, 0));
    image.setColorTable(colours);
}

} // namespace

QImage readWithQt(const QByteArray& bytes, const char* format, int allocationLimitMb)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(allocationLimitMb);
    const QSize s = reader.size();
    if (s.isValid() && qint64(s.width()) * s.height() > kMaxRasterPixels)
        return QImage();
    QImage image = reader.read();
    if (!image.isNull())
        giveEveryIndexAColour(image);
    return image;
}

} // namespace brov::picture
