#include "platform/picture/Picture.h"

#include "platform/picture/BitmapLayout.h"
#include "platform/picture/ClassicNumbers.h"
#include "platform/picture/EmfConverter.h"
#include "platform/picture/JpegDecoder.h"
#include "platform/picture/RasterCache.h"
#include "platform/picture/WmfConverter.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace brov::picture {

namespace {

// Bitmaps and icons larger than this are damage or an attack, not pictures for
// a calendar page (Qt's own limit would allow 256 MB per image).
constexpr int kMaxImageAllocationMb = 256;
constexpr qint64 kMaxRasterPixels = 64'000'000;
// An icon file may hold many images; each is far smaller than a photograph.
constexpr int kMaxIconAllocationMb = 64;

QString bareExtension(const QString& extension)
{
    return extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
}

Picture::Kind kindOf(const QString& extension)
{
    const QString e = bareExtension(extension).toLower();
    if (e == QLatin1String("bmp"))
        return Picture::Kind::Bitmap;
    if (e == QLatin1String("ico"))
        return Picture::Kind::Icon;
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return Picture::Kind::Jpeg;
    if (e == QLatin1String("wmf"))
        return Picture::Kind::Wmf;
    if (e == QLatin1String("emf"))
        return Picture::Kind::Emf;
    throw Error(format("Unknown picture file extension (.%s)", bareExtension(extension).toUtf8().constData()));
}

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

// The reader is told the format: a .bmp that holds a PNG is not a bitmap.
QImage readWithQt(const QByteArray& bytes, const char* format, int& imageIndex)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(qstrcmp(format, "ico") == 0 ? kMaxIconAllocationMb : kMaxImageAllocationMb);
    QImage best;
    // An icon holds several images: the largest prints best.
    const int count = std::max(1, std::min(reader.imageCount(), 64));
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QSize s = reader.size();
        if (s.isValid() && qint64(s.width()) * s.height() > kMaxRasterPixels)
            continue;
        QImage image = reader.read();
        if (image.isNull())
            continue;
        giveEveryIndexAColour(image);
        if (best.isNull() || qint64(image.width()) * image.height() > qint64(best.width()) * best.height()) {
            best = image;
            imageIndex = i;
        }
    }
    return best;
}

} // namespace

struct Picture::Data {
    Kind kind = Kind::Empty;
    QSize ownSize;
    QString path;
    QString extension;
    QByteArray bytes;
    // A raster's pixels at the sizes it is drawn at. Drawing is const, and
    // what it keeps never changes how the picture looks.
    std::unique_ptr<RasterCache> raster;
    // Rendering is not const in Qt's interface; the renderer keeps no state
    // between calls that a drawing could change.
    std::unique_ptr<QSvgRenderer> svg;
};

Picture Picture::loadFromFile(const QString& path)
{
    // The extension decides before the file is touched, as it would for a
    // missing reader.
    const QString extension = QFileInfo(path).suffix();
    kindOf(extension);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(format("Cannot open file \"%s\"", path.toUtf8().constData()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(format("Cannot open file \"%s\"", path.toUtf8().constData()));
    return loadFromData(bytes, extension, path);
}

Picture Picture::loadFromData(const QByteArray& bytes, const QString& extension, const QString& path)
{
    auto d = std::make_shared<Data>();
    d->kind = kindOf(extension);
    d->path = path;
    d->extension = bareExtension(extension).toLower();
    d->bytes = bytes;
    switch (d->kind) {
    case Kind::Bitmap:
    case Kind::Icon: {
        const bool bitmap = d->kind == Kind::Bitmap;
        const char* invalid = bitmap ? "Bitmap image is not valid" : "Icon image is not valid";
        const std::optional<QByteArray> readable =
            bitmap ? bitmapWithWholeRows(bytes) : iconHoldsItsImages(bytes) ? std::optional(bytes) : std::nullopt;
        if (!readable)
            throw Error(invalid);
        int index = 0;
        QImage image = readWithQt(*readable, bitmap ? "bmp" : "ico", index);
        if (image.isNull())
            throw Error(invalid);
        d->ownSize = image.size();
        d->raster = std::make_unique<RasterCache>(std::move(image), d->ownSize, RasterCache::Decoder());
        break;
    }
    case Kind::Jpeg: {
        // The smallest decode reads and checks the whole file, so a damaged
        // one fails here; drawing decodes again only what its size needs.
        DecodedJpeg jpeg = decodeJpeg(bytes);
        d->ownSize = jpeg.ownSize;
        auto decoder = [bytes](QSize atLeast) {
            try {
                return decodeJpeg(bytes, atLeast).image;
            } catch (const Error&) {
                return QImage(); // it decoded before; only memory can be short now
            }
        };
        d->raster = std::make_unique<RasterCache>(std::move(jpeg.image), d->ownSize, decoder);
        break;
    }
    case Kind::Wmf:
    case Kind::Emf: {
        ConvertedMetafile meta = [&] {
            const ClassicNumbers points;
            return d->kind == Kind::Wmf ? convertWmf(bytes) : convertEmf(bytes);
        }();
        d->svg = std::make_unique<QSvgRenderer>();
        if (!d->svg->load(meta.svg) || !d->svg->isValid())
            throw Error("Metafile is not valid");
        d->svg->setAspectRatioMode(Qt::IgnoreAspectRatio);
        d->ownSize = meta.ownSize;
        break;
    }
    case Kind::Empty:
        break;
    }
    Picture p;
    p.d_ = std::move(d);
    return p;
}

bool Picture::isRasterFile(const QString& path)
{
    try {
        const Kind k = kindOf(QFileInfo(path).suffix());
        return k == Kind::Bitmap || k == Kind::Icon || k == Kind::Jpeg;
    } catch (const Error&) {
        return false;
    }
}

Picture::Kind Picture::kind() const
{
    return d_ ? d_->kind : Kind::Empty;
}

bool Picture::isVector() const
{
    return d_ && d_->svg;
}

int Picture::width() const
{
    return d_ ? d_->ownSize.width() : 0;
}

int Picture::height() const
{
    return d_ ? d_->ownSize.height() : 0;
}

QString Picture::fileName() const
{
    return d_ ? d_->path : QString();
}

QByteArray Picture::data() const
{
    return d_ ? d_->bytes : QByteArray();
}

QString Picture::extension() const
{
    return d_ ? d_->extension : QString();
}

void Picture::prepare(QSize pixels) const
{
    if (d_ && d_->raster)
        d_->raster->at(pixels);
}

void Picture::draw(QPainter& painter, const QRectF& target) const
{
    if (!d_ || target.isEmpty())
        return;
    if (d_->svg) {
        painter.save();
        // The SVG's own size is its view box; clipping keeps strokes that the
        // converter let run past it inside the picture's box.
        painter.setClipRect(target, Qt::IntersectClip);
        d_->svg->render(&painter, target);
        painter.restore();
        return;
    }
    const QImage image = d_->raster->at(pixelsToDraw(painter, target, d_->ownSize));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, image);
    painter.restore();
}

} // namespace brov::picture
