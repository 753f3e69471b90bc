#include "platform/picture/RasterCache.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using brov::picture::pixelsToDraw;
using brov::picture::RasterCache;

TEST(PixelsToDraw, FollowTheDeviceAndNeverPassTheFile)
{
    const QSize photo(4000, 3000);
    const struct {
        const char* what;
        QSizeF onDevice;
        QSize own;
        int paperDpi;
        QSize expected;
    } cases[] = {
        {"a screen gets its own pixels", {100, 75}, photo, 0, {100, 75}},
        {"parts of a pixel count whole", {100.2, 75.01}, photo, 0, {101, 76}},
        {"a length off in its last bits is the same length", {165.0000000001, 123.9999999999}, photo, 0, {165, 124}},
        {"paper of 600 dpi gets its dots", {201.2, 150.9}, photo, 600, {202, 151}},
        {"paper of 150 dpi gets 300 per inch", {50, 37.5}, photo, 150, {100, 75}},
        {"drawn larger than the file", {120, 90}, {100, 200}, 0, {100, 200}},
        {"larger than the file one way only", {50, 250}, {100, 200}, 0, {100, 200}},
        {"300 per inch reach past the file", {30, 20}, {100, 100}, 72, {100, 100}},
        {"a box of no size", {0, 0}, photo, 0, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pixelsToDraw(QRectF(QPointF(7.25, 3.5), c.onDevice), c.own, c.paperDpi), c.expected);
    }
}

TEST(PixelsToDraw, PaperIsAPrinterOrAPdf)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811); // 300 dpi, still no paper
    image.setDotsPerMeterY(11811);
    QPainter onImage(&image);
    EXPECT_EQ(brov::picture::paperDpi(onImage), 0);
    onImage.end();

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("x.pdf")));
    pdf.setResolution(150);
    QPainter onPdf(&pdf);
    EXPECT_EQ(brov::picture::paperDpi(onPdf), 150);
    // 10 page pixels at 150 dpi: 20 at 300 per inch.
    EXPECT_EQ(pixelsToDraw(onPdf, QRectF(0, 0, 10, 10), QSize(1000, 1000)), QSize(20, 20));
}

// A decoder that makes a flat image of the size asked for and counts its calls.
struct CountingDecoder {
    int calls = 0;
    QImage operator()(QSize atLeast)
    {
        ++calls;
        QImage image(atLeast, QImage::Format_RGB32);
        image.fill(Qt::green);
        return image;
    }
};

TEST(RasterCache, DecodesAgainOnlyWhenTheKeptPixelsAreTooFew)
{
    CountingDecoder decoder;
    QImage loaded(50, 40, QImage::Format_RGB32);
    loaded.fill(Qt::green);
    RasterCache cache(loaded, QSize(400, 320), [&decoder](QSize s) { return decoder(s); });

    // Smaller than what loading decoded: scaled from it.
    const QImage small = cache.at(QSize(25, 20));
    EXPECT_EQ(small.size(), QSize(25, 20));
    EXPECT_EQ(decoder.calls, 0);
    // The same size again is the same copy, which a PDF embeds once.
    EXPECT_EQ(cache.at(QSize(25, 20)).cacheKey(), small.cacheKey());
    // Larger: decoded again, and what it decoded serves the sizes below it.
    EXPECT_EQ(cache.at(QSize(200, 160)).size(), QSize(200, 160));
    EXPECT_EQ(decoder.calls, 1);
    EXPECT_EQ(cache.at(QSize(100, 80)).size(), QSize(100, 80));
    EXPECT_EQ(decoder.calls, 1);
    // Never more than the picture's own pixels.
    EXPECT_EQ(cache.at(QSize(800, 640)).size(), QSize(400, 320));
    EXPECT_EQ(decoder.calls, 2);
}

TEST(RasterCache, WhenDecodingFailsDrawsWhatItHas)
{
    QImage loaded(50, 40, QImage::Format_RGB32);
    loaded.fill(Qt::green);
    RasterCache cache(loaded, QSize(400, 320), [](QSize) { return QImage(); });
    const QImage drawn = cache.at(QSize(200, 160));
    EXPECT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.pixel(10, 10), qRgb(0, 255, 0));
}

} // namespace
