#pragma once
// The pixels that a raster picture is drawn with. A photograph drawn a few
// millimetres high needs a small fraction of its pixels, so a picture keeps
// one decoded image, the smallest that loading makes or the largest that
// drawing has needed since, and the copies scaled from it for the sizes it
// was last drawn at. The same size gives the same copy (the same QImage), so
// a PDF embeds a picture drawn on several days once.
//
// Safe to use from several threads at once.

#include <QImage>
#include <QSize>

#include <functional>
#include <list>
#include <mutex>

class QPainter;
class QRectF;

namespace brov::picture {

class RasterCache {
public:
    // Decodes the picture's file at no fewer than atLeast pixels in either
    // direction, or as near as it can; a null image when it cannot.
    using Decoder = std::function<QImage(QSize atLeast)>;

    // decoded is what loading made; ownSize the picture's whole size. An
    // empty decoder says that decoded is already whole.
    RasterCache(QImage decoded, QSize ownSize, Decoder decoder);
    // A picture decoded whole, which drawing only scales.
    explicit RasterCache(QImage whole);

    // The picture at pixels (no larger than its own size), made smoothly from
    // the decoded image, which is decoded again larger when it is too small.
    QImage at(QSize pixels);

private:
    QImage decodedCovering(QSize pixels);

    std::mutex mutex_;
    const QSize own_;
    QImage decoded_;
    const Decoder decode_;
    struct Copy {
        QSize pixels; // as asked for; the image is smaller when decoding could not reach it
        QImage image;
    };
    std::list<Copy> recent_; // the last sizes drawn, the latest first
};

// The pixels needed to show a picture of ownSize in onDevice (device pixels):
// the device's own pixels (a screen at the preview's zoom, an image at its
// resolution), and on paper at least kPaperPpi per inch when the printer or
// PDF has fewer dots (paperDpi; 0 for a screen or an image). A picture drawn
// at or beyond its own size in either direction needs all of its pixels.
QSize pixelsToDraw(const QRectF& onDevice, QSize ownSize, int paperDpi);
// The same for target in painter's coordinates, on painter's device.
QSize pixelsToDraw(const QPainter& painter, const QRectF& target, QSize ownSize);

// The dots per inch of the paper that painter's device prints on, or 0 when
// it is no printer or PDF.
int paperDpi(const QPainter& painter);

inline constexpr double kPaperPpi = 300;

} // namespace brov::picture
