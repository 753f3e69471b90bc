// Windows metafiles drawn as the platform draws them: text in the code page of
// its font, the background mode only where the platform applies it, the
// shapes, clips and bitmaps of the records, and the picture's own frame.

#include "platform/picture/Picture.h"

#include "platform/picture/TestPictures.h"
#include "platform/text/Error.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using brov::picture::Picture;
namespace t = brov::testing;

class WmfPictureTest : public ::testing::Test {};

// The test metafile written by our generator.
QByteArray testPicture(const char* name)
{
    QFile file(QStringLiteral(BROV_TEST_PICTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QImage drawnWmf(const QByteArray& bytes, int w, int h)
{
    return t::drawn(Picture::loadFromData(bytes, QStringLiteral("wmf")), w, h);
}

int pixelsNear(const QImage& image, QRgb colour, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += std::abs(qRed(c) - qRed(colour)) < 40 && std::abs(qGreen(c) - qGreen(colour)) < 40
                 && std::abs(qBlue(c) - qBlue(colour)) < 40;
        }
    return n;
}

const QRgb kTextBlue = qRgb(0, 60, 140);
const QRgb kPale = qRgb(255, 244, 200);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kRed = qRgb(255, 0, 0);

// Records before the end of a 1000 x 500 picture at 1000 units per inch
// (96 x 48 pixels of its own).
QByteArray wmfOf(std::initializer_list<QByteArray> records)
{
    QByteArray body;
    body += t::wmfRecord(0x020B, {0, 0});    // window origin
    body += t::wmfRecord(0x020C, {500, 1000}); // window extent (y, x)
    for (const QByteArray& r : records)
        body += r;
    body += t::wmfRecord(0, {});
    return t::placeableWmf(1000, 500, 1000, body);
}

const QByteArray kSelect0 = t::wmfRecord(0x012D, {0});
const QByteArray kSelect1 = t::wmfRecord(0x012D, {1});
const QByteArray kNoPen = t::wmfRecord(0x02FA, {5, 0, 0, 0, 0});
const QByteArray kRedBrush = t::wmfRecord(0x02FC, {0, 0x00FF, 0, 0});
const QByteArray kGreenBackground = t::wmfRecord(0x0201, {0xFF00, 0}); // SETBKCOLOR
const QByteArray kTransparent = t::wmfRecord(0x0102, {1});
const QByteArray kOpaque = t::wmfRecord(0x0102, {2});

TEST_F(WmfPictureTest, TextRecordsDrawTheirText)
{
    for (const char* name : {"text_polish.wmf", "text_polish_baltic.wmf", "text_cafe.wmf", "text_degrees.wmf",
                             "text_ampersand.wmf", "text_less_than.wmf"}) {
        SCOPED_TRACE(name);
        Picture p;
        ASSERT_NO_THROW(p = Picture::loadFromData(testPicture(name), QStringLiteral("wmf")));
        // A pale label 60 x 14 mm, the text in blue on it, the whole label the picture.
        EXPECT_EQ(p.size(), QSize(226, 52));
        const QImage image = t::drawn(p, 452, 104);
        EXPECT_GT(pixelsNear(image, kTextBlue), 300);
        EXPECT_GT(pixelsNear(image, kPale, QRect(0, 0, 452, 10)), 4000);
        EXPECT_GT(pixelsNear(image, kPale, QRect(400, 0, 52, 104)), 5000);
    }
}

TEST_F(WmfPictureTest, TextBytesAreReadInTheCodePageOfTheFontsCharacterSet)
{
    // "Wesołych Świąt" in Windows-1250 and in Windows-1257: other bytes, the
    // same letters.
    const QByteArray eastEuropean = testPicture("text_polish.wmf");
    const QImage polish = drawnWmf(eastEuropean, 452, 104);
    EXPECT_EQ(drawnWmf(testPicture("text_polish_baltic.wmf"), 452, 104), polish);

    // The same bytes in a font of the ANSI set are other letters.
    const qsizetype font = eastEuropean.indexOf(QByteArray("\xFB\x02", 2));
    ASSERT_GT(font, 0);
    QByteArray ansi = eastEuropean;
    ASSERT_EQ(uint8_t(ansi[font + 2 + 13]), 238);
    ansi[font + 2 + 13] = 0;
    EXPECT_NE(drawnWmf(ansi, 452, 104), polish);
}

TEST_F(WmfPictureTest, SolidFillIsTheSameInEitherBackgroundMode)
{
    const QImage opaque = drawnWmf(testPicture("fill_opaque.wmf"), 400, 200);
    const QImage transparent = drawnWmf(testPicture("fill_transparent.wmf"), 400, 200);
    EXPECT_EQ(transparent, opaque);
    EXPECT_EQ(transparent.pixel(200, 100), kRed);
    // The box, 5 to 35 of the picture's 40 mm and 5 to 15 of its 20, keeps the
    // margins of the picture's frame around it.
    EXPECT_EQ(transparent.pixel(60, 60), kRed);
    EXPECT_EQ(transparent.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(transparent.pixel(380, 180), qRgb(255, 255, 255));
}

TEST_F(WmfPictureTest, BackgroundModeGovernsHatchGapsPenGapsAndTextBackground)
{
    struct Case {
        const char* what;
        std::function<QByteArray(const QByteArray& mode)> wmf;
    };
    const Case cases[] = {
        {"hatched brush",
         [](const QByteArray& mode) {
             return wmfOf({kGreenBackground, mode, kNoPen, kSelect0, t::wmfRecord(0x02FC, {2, 0, 0, 0}), kSelect1,
                           t::wmfRecord(0x041B, {400, 900, 100, 100})});
         }},
        {"dashed pen",
         [](const QByteArray& mode) {
             return wmfOf({kGreenBackground, mode, t::wmfRecord(0x02FA, {1, 40, 0, 0, 0}), kSelect0,
                           t::wmfRecord(0x0325, {2, 50, 250, 950, 250})});
         }},
        {"text",
         [](const QByteArray& mode) {
             return wmfOf(
                 {kGreenBackground, mode, t::wmfFontRecord(200), kSelect0, t::wmfTextRecord(100, 100, "Text")});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(pixelsNear(drawnWmf(c.wmf(kOpaque), 400, 200), kGreen), 100);
        EXPECT_EQ(pixelsNear(drawnWmf(c.wmf(kTransparent), 400, 200), kGreen), 0);
    }
}

TEST_F(WmfPictureTest, ShapesDrawAsThePlatformDrawsThem)
{
    struct Case {
        const char* what;
        QByteArray wmf;
        QPoint red;   // a pixel the shape covers, in a 400 x 200 drawing
        QPoint white; // one it leaves
    };
    const Case cases[] = {
        // A pie of the circle in (100,0)-(500,400) from its right end
        // counter-clockwise to its top: the quarter above and right of the centre.
        {"pie", wmfOf({kNoPen, kSelect0, kRedBrush, kSelect1, t::wmfRecord(0x081A, {0, 300, 200, 500, 400, 500, 0, 100})}),
         {150, 30}, {90, 110}},
        {"chord", wmfOf({kNoPen, kSelect0, kRedBrush, kSelect1, t::wmfRecord(0x0830, {0, 300, 200, 500, 400, 500, 0, 100})}),
         {172, 28}, {140, 60}},
        {"clip",
         wmfOf({kNoPen, kSelect0, kRedBrush, kSelect1, t::wmfRecord(0x0416, {500, 500, 0, 0}),
                t::wmfRecord(0x041B, {400, 900, 100, 100})}),
         {100, 100}, {300, 100}},
        {"pattern block transfer",
         wmfOf({kRedBrush, kSelect0, t::wmfRecord(0x061D, {0x0021, 0x00F0, 300, 400, 100, 300})}), {200, 100},
         {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = drawnWmf(c.wmf, 400, 200);
        EXPECT_EQ(image.pixel(c.red), kRed);
        EXPECT_EQ(image.pixel(c.white), qRgb(255, 255, 255));
    }
}

TEST_F(WmfPictureTest, AlignedTextEndsOrStartsAtItsPoint)
{
    const QByteArray right = t::wmfRecord(0x012E, {2 | 24}); // right, on the baseline
    const QByteArray left = t::wmfRecord(0x012E, {0 | 24});
    for (const bool toTheRight : {true, false}) {
        SCOPED_TRACE(toTheRight ? "right" : "left");
        const QImage image = drawnWmf(wmfOf({kTransparent, t::wmfFontRecord(100), kSelect0, toTheRight ? right : left,
                                             t::wmfTextRecord(500, 250, "MMMM")}),
                                      400, 200);
        int first = image.width(), last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        // The point is x = 200 of 400; an M has a little side bearing.
        if (toTheRight) {
            EXPECT_LE(last, 200);
            EXPECT_GE(last, 194);
        } else {
            EXPECT_GE(first, 200);
            EXPECT_LE(first, 206);
        }
    }
}

TEST_F(WmfPictureTest, BitmapsDrawTheirPixelsAndOnlyThePartTheRecordTakes)
{
    // 4 x 2 pixels, rows stored from the bottom: red green blue white, then
    // cyan magenta yellow black.
    QByteArray dib = t::bitmapFile({40, 4, 2, 24, 0, 0, {}}).bytes.mid(14);
    const char rows[] = "\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\xFF\xFF\xFF"
                        "\xFF\xFF\x00\xFF\x00\xFF\x00\xFF\xFF\x00\x00\x00";
    dib.replace(40, 24, QByteArray(rows, 24));
    // STRETCHDIB: operation, usage, source height, width, y, x, then the
    // target's height, width, y, x.
    const auto stretched = [&](int sx, int sy, int sw, int sh) {
        return wmfOf({t::wmfBitmapRecord(0x0F43, {0x0020, 0x00CC, 0, sh, sw, sy, sx, 500, 1000, 0, 0}, dib)});
    };
    const QImage whole = drawnWmf(stretched(0, 0, 4, 2), 400, 200);
    EXPECT_EQ(whole.pixel(50, 50), qRgb(0, 255, 255));
    EXPECT_EQ(whole.pixel(350, 50), qRgb(0, 0, 0));
    EXPECT_EQ(whole.pixel(50, 150), kRed);
    EXPECT_EQ(whole.pixel(250, 150), qRgb(0, 0, 255));
    // The source rectangle counts its rows from the bottom.
    const QImage part = drawnWmf(stretched(1, 1, 2, 1), 400, 200);
    EXPECT_EQ(part.pixel(100, 100), qRgb(255, 0, 255));
    EXPECT_EQ(part.pixel(300, 100), qRgb(255, 255, 0));
}

TEST_F(WmfPictureTest, BitmapCutInItsPixelsOrOfAHugeSizeIsNotValid)
{
    const QByteArray dib = t::bitmapFile({40, 4, 4, 24, 0, 0, {}}).bytes.mid(14); // rows of 12 bytes
    const auto stretched = [](const QByteArray& bits) {
        return wmfOf({t::wmfBitmapRecord(0x0F43, {0x0020, 0x00CC, 0, 4, 4, 0, 0, 500, 1000, 0, 0}, bits)});
    };
    EXPECT_NO_THROW(Picture::loadFromData(stretched(dib), QStringLiteral("wmf")));
    // Run lengths whose few bytes declare 9000 x 9000 pixels: more than a
    // picture file may have.
    const QByteArray huge = t::bitmapFile({40, 9000, 9000, 8, 1, 0, QByteArray("\0\1", 2)}).bytes.mid(14);
    const QByteArray damaged[] = {dib.left(dib.size() - 12), dib.left(dib.size() - 2), huge};
    for (const QByteArray& bits : damaged) {
        SCOPED_TRACE(bits.size());
        try {
            Picture::loadFromData(stretched(bits), QStringLiteral("wmf"));
            ADD_FAILURE() << "loaded";
        } catch (const brov::Error& e) {
            EXPECT_STREQ(e.what(), "Metafile is not valid");
        }
    }
}

TEST_F(WmfPictureTest, StaysAVectorDrawingInPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wmf.pdf"));
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        Picture::loadFromData(testPicture("text_polish.wmf"), QStringLiteral("wmf"))
            .draw(painter, QRectF(0, 0, writer.width(), writer.width() * 14 / 60));
    }
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(images.waitForFinished()) << "pdfimages did not run";
    const QList<QByteArray> lines = images.readAllStandardOutput().trimmed().split('\n');
    // Only the heading and its rule: not one raster image in the page.
    EXPECT_EQ(lines.size(), 2) << lines.join('\n').constData();
}

} // namespace
