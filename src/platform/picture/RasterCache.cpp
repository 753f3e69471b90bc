/*
 * Scales a raster to the pixels a drawing needs and keeps the last few results. pixelsToDraw()
 * works out that size from the painter's transform and, for paper, its resolution. at() looks for
 * a copy of the size or scales one from the decoded image, which decodedCovering() first decodes
 * again when it is too small. One mutex, held throughout at(), guards the copies and the decoded
 * image.
 */
#include "platform/picture/RasterCache.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace brov::picture {

namespace {

// A page draws a picture at one size on paper and one on the screen; a few
// more cover the zooms the preview went through last.
constexpr size_t kRecentSizes = 4;

bool covers(QSize have, QSize want)
{
    return have.width() >= want.width() && have.height() >= want.height();
}

} // namespace

RasterCache::RasterCache(QImage decoded, QSize ownSize, Decoder decoder)
    : own_(ownSize), decoded_(std::move(decoded)), decode_(std::move(decoder))
{
}

RasterCache::RasterCache(QImage whole) : RasterCache(whole, whole.size(), Decoder())
{
}

// Runs under the lock of at(). A decode that fails or brings no more pixels leaves the old image
// in place, so the result can be smaller than asked.
QImage RasterCache::decodedCovering(QSize pixels)
{
    if (!covers(decoded_.size(), pixels) && decode_) {
        QImage larger = decode_(pixels);
        if (qint64(larger.width()) * larger.height() > qint64(decoded_.width()) * decoded_.height())
            decoded_ = std::move(larger);
    }
    return decoded_;
}

QImage RasterCache::at(QSize pixels)
{
    const std::lock_guard lock(mutex_);
    pixels = pixels.boundedTo(own_).expandedTo(QSize(1, 1));
    const auto hit = std::find_if(recent_.begin(), recent_.end(), [&](const Copy& c) { return c.pixels == pixels; });
    if (hit != recent_.end()) {
        // Moving the hit to the front makes pop_back() below drop the size unused for longest.
        recent_.splice(recent_.begin(), recent_, hit);
        return hit->image;
    }
    const QImage source = decodedCovering(pixels);
    const QImage copy = source.isNull() || source.size() == pixels
                            ? source
                            : source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    recent_.push_front(Copy{pixels, copy});
    if (recent_.size() > kRecentSizes)
        recent_.pop_back();
    return copy;
}

// The smaller of the device's two resolutions, at least 1, or 0 when the painter does not draw on
// paper.
int paperDpi(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const QPaintEngine* engine = painter.paintEngine();
    const bool paper = (device && device->devType() == QInternal::Printer) || (engine && engine->type() == QPaintEngine::Pdf);
    return paper && device ? std::max(1, std::min(device->logicalDpiX(), device->logicalDpiY())) : 0;
}

QSize pixelsToDraw(const QRectF& onDevice, QSize ownSize, int paperDpi)
{
    const double factor = paperDpi > 0 && paperDpi < kPaperPpi ? kPaperPpi / paperDpi : 1.0;
    // The same box drawn at another place maps to a length that differs in
    // the last bits; it must still get the same copy.
    const auto pixels = [factor](double length) { return std::max(1, int(std::ceil(length * factor - 1e-6))); };
    const QSize needed(pixels(onDevice.width()), pixels(onDevice.height()));
    // One side at full size is enough to take the whole picture: 100 x 50 drawn at 120 x 20 gives
    // 100 x 50.
    if (needed.width() >= ownSize.width() || needed.height() >= ownSize.height())
        return ownSize;
    return needed;
}

QSize pixelsToDraw(const QPainter& painter, const QRectF& target, QSize ownSize)
{
    return pixelsToDraw(painter.deviceTransform().mapRect(target), ownSize, paperDpi(painter));
}

} // namespace brov::picture
