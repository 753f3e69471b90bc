#include "platform/picture/Picture.h"

#include "platform/picture/BitmapLayout.h"
#include "platform/picture/ClassicNumbers.h"
#include "platform/picture/EmfConverter.h"
#include "platform/picture/IconReader.h"
#include "platform/picture/JpegDecoder.h"
#include "platform/picture/QtImageReader.h"
#include "platform/picture/RasterCache.h"
#include "platform/picture/WmfConverter.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace brov::picture {

namespace {

// Bitmaps larger than this are damage or an attack, not pictures for a
// calendar page (Qt's own limit would allow 256 MB per image).
constexpr int kMaxImageAllocationMb = 256;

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

// The image of a bitmap file, as readIcon gives an icon's.
QImage readBitmap(const QByteArray& file)
{
    const std::optional<QByteArray> readable = readableBitmap(file);
    QImage image;
    if (readable)
        image = readWithQt(*readable, "bmp", kMaxImageAllocationMb);
    if (image.isNull())
        throw Error("Bitmap image is not valid");
    return image;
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
    RecordedDrawing wmf;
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
        QImage image = d->kind == Kind::Bitmap ? readBitmap(bytes) : readIcon(bytes);
        d->ownSize = image.size();
        d->raster = std::make_unique<RasterCache>(std::move(image));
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
    case Kind::Wmf: {
        const ClassicNumbers points;
        ConvertedWmf wmf = convertWmf(bytes);
        d->wmf = std::move(wmf.drawing);
        d->ownSize = wmf.ownSize;
        break;
    }
    case Kind::Emf: {
        ConvertedMetafile meta = [&] {
            const ClassicNumbers points;
            return convertEmf(bytes);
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
    return d_ && (d_->svg || d_->kind == Kind::Wmf);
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
    if (d_->kind == Kind::Wmf) {
        painter.save();
        painter.setClipRect(target, Qt::IntersectClip);
        painter.translate(target.topLeft());
        painter.scale(target.width() / d_->ownSize.width(), target.height() / d_->ownSize.height());
        d_->wmf.play(painter);
        painter.restore();
        return;
    }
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
