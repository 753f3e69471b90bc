#include "platform/picture/Picture.h"

#include "platform/picture/TestPictures.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <tuple>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace {

using brov::picture::Picture;
using Kind = Picture::Kind;
namespace t = brov::testing;

class PictureTest : public ::testing::Test {
protected:
    // EXPECT_TRUE is used because ASSERT_TRUE returns without a value and does not compile in a
    // function that returns one. The file is closed, and so flushed, when f goes out of scope,
    // before the caller loads the path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Catches brov::Error only; another exception type leaves the helper and fails the test. A
    // call that throws nothing gives a text that no expected error equals.
    std::string errorOf(const std::function<void()>& fn)
    {
        try {
            fn();
        } catch (const brov::Error& e) {
            return e.what();
        }
        return "(no error)";
    }

    QTemporaryDir dir;
};

using t::drawn;

// Ranges instead of exact colours leave room for JPEG loss and for smoothing when a picture is
// scaled.
bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool isBlue(QRgb c)
{
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}
bool isWhite(QRgb c)
{
    return qRed(c) > 230 && qGreen(c) < 256 && qGreen(c) > 230 && qBlue(c) > 230;
}

struct FormatCase {
    const char* what;
    const char* fileName;
    std::function<QByteArray()> bytes;
    Kind kind;
    int width;
    int height;
};

TEST_F(PictureTest, LoadsEachFormatByItsExtensionInAnyCase)
{
    // Metafile sizes come out at 96 pixels per inch. The second WMF is 1440 x 2880 units at 1440
    // per inch, so 1 x 2 inches or 96 x 192. The EMF gives 50 / 25.4 * 96 = 188.98, so 189, and 25
    // / 25.4 * 96 = 94.49, so 94.
    const FormatCase cases[] = {
        {"bitmap", "a.bmp", [] { return t::encoded(t::halves(8, 4), "BMP"); }, Kind::Bitmap, 8, 4},
        {"bitmap, upper-case extension", "B.BMP", [] { return t::encoded(t::halves(6, 3), "BMP"); }, Kind::Bitmap, 6, 3},
        {"icon", "c.Ico", [] { return t::encoded(t::halves(16, 16), "ICO"); }, Kind::Icon, 16, 16},
        {"jpeg as .jpg", "d.jpg", [] { return t::encoded(t::halves(20, 10), "JPG"); }, Kind::Jpeg, 20, 10},
        {"jpeg as .JPEG", "e.JPEG", [] { return t::encoded(t::halves(9, 7), "JPG"); }, Kind::Jpeg, 9, 7},
        // 1000 x 500 units at 1000 per inch: one inch by half an inch.
        {"wmf", "f.wmf", [] { return t::redRectangleWmf(1000, 500, 1000, 250, 100, 750, 400); }, Kind::Wmf, 96, 48},
        {"wmf, mixed case", "g.WmF", [] { return t::redRectangleWmf(1440, 2880, 1440, 0, 0, 720, 720); }, Kind::Wmf, 96,
         192},
        // 50 x 25 mm.
        {"emf", "h.EMF", [] { return t::redRectangleEmf(5000, 2500, 200, 100, 50, 20, 150, 80); }, Kind::Emf, 189, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(QString::fromLatin1(c.fileName), c.bytes());
        const Picture p = Picture::loadFromFile(path);
        EXPECT_EQ(p.kind(), c.kind);
        EXPECT_EQ(p.width(), c.width);
        EXPECT_EQ(p.height(), c.height);
        EXPECT_EQ(p.fileName(), path);
        EXPECT_EQ(p.isVector(), c.kind == Kind::Wmf || c.kind == Kind::Emf);
    }
}

TEST_F(PictureTest, DrawsRastersScaledIntoTheTarget)
{
    for (const char* format : {"BMP", "ICO", "JPG"}) {
        SCOPED_TRACE(format);
        const QString ext = QString::fromLatin1(format).toLower();
        const Picture p = Picture::loadFromData(t::encoded(t::halves(16, 16), format, 100), ext);
        // Stretched from 16 x 16 to 64 x 32, the two colours meet at x = 32. Both probes lie 24
        // pixels from that seam, well away from any blending there.
        const QImage image = drawn(p, 64, 32);
        EXPECT_TRUE(isRed(image.pixel(8, 16)));
        EXPECT_TRUE(isBlue(image.pixel(56, 16)));
    }
}

TEST_F(PictureTest, DrawsMetafilesAsVectorsWithTheirMargins)
{
    // The red rectangle covers the middle half of the width and 100..400 of 500
    // in height; the rest of the picture is empty.
    const Picture wmf = Picture::loadFromData(t::redRectangleWmf(1000, 500, 1000, 250, 100, 750, 400), "wmf");
    const Picture emf = Picture::loadFromData(t::redRectangleEmf(5000, 2500, 200, 100, 50, 20, 150, 80), "emf");
    // Both files give the same red area on 400 x 200: x 250..750 of 1000 and 50..150 of 200 become
    // 100..300, y 100..400 of 500 and 20..80 of 100 become 40..160. The red probe at (110, 50) is
    // 10 pixels inside the corner, the white ones are 20 outside an edge.
    for (const Picture* p : {&wmf, &emf}) {
        const QImage image = drawn(*p, 400, 200);
        EXPECT_TRUE(isRed(image.pixel(200, 100)));
        EXPECT_TRUE(isRed(image.pixel(110, 50)));
        EXPECT_TRUE(isWhite(image.pixel(80, 100)));
        EXPECT_TRUE(isWhite(image.pixel(320, 100)));
        EXPECT_TRUE(isWhite(image.pixel(200, 20)));
        EXPECT_TRUE(isWhite(image.pixel(200, 180)));
    }
}

// A Qt program takes the C library's locale from the environment, and the
// converters print the SVG's numbers through it: a Polish desktop must not turn
// "12.5" into "12,5" and lose the drawing.
TEST_F(PictureTest, MetafilesDrawAlikeUnderADecimalCommaLocale)
{
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    const std::string keep = saved ? saved : "C";
    for (const char* name : {"band_music.wmf", "flower.wmf", "bv_rose.emf"}) {
        const QString path = QStringLiteral(BROV_PROGRAM_IMAGES "/") + QString::fromLatin1(name);
        std::setlocale(LC_NUMERIC, "C");
        const QImage expected = drawn(Picture::loadFromFile(path), 300, 300);
        ASSERT_TRUE(std::setlocale(LC_NUMERIC, "pl_PL.UTF-8")) << "pl_PL.UTF-8 is not installed";
        const QImage underComma = drawn(Picture::loadFromFile(path), 300, 300);
        std::setlocale(LC_NUMERIC, keep.c_str());
        EXPECT_EQ(underComma, expected) << name;
    }
}

TEST_F(PictureTest, EmptyPictureHasNoSizeAndDrawsNothing)
{
    const Picture p;
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(p.size(), QSize(0, 0));
    const QImage image = drawn(p, 4, 4);
    EXPECT_TRUE(isWhite(image.pixel(2, 2)));
}

struct ErrorCase {
    const char* what;
    const char* extension;
    std::function<QByteArray()> bytes;
    std::string error;
};

QByteArray cut(QByteArray b, qsizetype size)
{
    b.truncate(size);
    return b;
}

// Overwrites bytes in a copy, so the length stays and the caller's array is untouched. The bytes
// written from at onwards must lie within the array.
QByteArray patched(QByteArray b, qsizetype at, std::initializer_list<int> bytes)
{
    for (int v : bytes)
        b[at++] = char(v);
    return b;
}

// An EMF holding one line of 8-bit text, "Ab", whose record gives count
// characters from offset.
QByteArray emfAnsiText(uint32_t count, uint32_t offset)
{
    return t::emfFile(5000, 2500, 200, 100,
                      t::emfRecord(83, {0, 0, 100, 50, 1, 0x3F800000, 0x3F800000, 10, 40, count, offset, 0, 0, 0, 100,
                                        50, 80, 'A' | 'b' << 8, 15, 15}));
}

// A JPEG whose frame header claims width x height.
QByteArray jpegClaiming(int width, int height)
{
    QByteArray b = t::encoded(t::halves(8, 8), "JPG");
    // FF C0 opens the baseline frame header. After the marker come two length bytes and one
    // precision byte, so height starts at +5 and width at +7, high byte first: 65000 is written as
    // FD E8.
    const qsizetype sof = b.indexOf(QByteArray("\xFF\xC0", 2));
    return patched(b, sof + 5, {height >> 8, height & 0xFF, width >> 8, width & 0xFF});
}

TEST_F(PictureTest, DamagedFilesGiveTheirFormatsErrors)
{
    const std::string jpeg = "JPEG error #";
    const std::string meta = "Metafile is not valid";
    const QByteArray wmf = t::redRectangleWmf(1000, 500, 1000, 250, 100, 750, 400);
    const QByteArray emf = t::redRectangleEmf(5000, 2500, 200, 100, 50, 20, 150, 80);
    const ErrorCase cases[] = {
        {"unknown extension", "png", [] { return t::encoded(t::halves(4, 4), "PNG"); },
         "Unknown picture file extension (.png)"},
        {"unknown extension keeps its case", "GIF", [] { return QByteArray("GIF89a"); },
         "Unknown picture file extension (.GIF)"},
        {"no extension", "", [] { return QByteArray("x"); }, "Unknown picture file extension (.)"},
        {"empty bitmap", "bmp", [] { return QByteArray(); }, "Bitmap image is not valid"},
        {"a PNG named .bmp", "bmp", [] { return t::encoded(t::halves(4, 4), "PNG"); }, "Bitmap image is not valid"},
        {"bitmap cut in its header", "bmp", [] { return cut(t::encoded(t::halves(4, 4), "BMP"), 20); },
         "Bitmap image is not valid"},
        {"bitmap claiming 60000 x 60000 pixels", "bmp",
         [] { return patched(t::encoded(t::halves(4, 4), "BMP"), 18, {0x60, 0xEA, 0, 0, 0x60, 0xEA, 0, 0}); },
         "Bitmap image is not valid"},
        {"empty icon", "ico", [] { return QByteArray(); }, "Icon image is not valid"},
        {"a bitmap named .ico", "ico", [] { return t::encoded(t::halves(4, 4), "BMP"); }, "Icon image is not valid"},
        {"empty jpeg", "jpg", [] { return QByteArray(); }, jpeg + std::to_string(JERR_INPUT_EMPTY)},
        {"not a jpeg", "jpeg", [] { return QByteArray("plain text"); }, jpeg + std::to_string(JERR_NO_SOI)},
        {"jpeg cut before its frame", "jpg", [] { return cut(t::encoded(t::halves(8, 8), "JPG"), 4); },
         jpeg + std::to_string(JERR_NO_IMAGE)},
        {"jpeg claiming 65000 x 65000 pixels", "jpg", [] { return jpegClaiming(65000, 65000); },
         jpeg + std::to_string(JERR_IMAGE_TOO_BIG)},
        {"jpeg claiming zero width", "jpg", [] { return jpegClaiming(0, 8); },
         jpeg + std::to_string(JERR_EMPTY_IMAGE)},
        {"empty wmf", "wmf", [] { return QByteArray(); }, meta},
        {"wmf cut by one byte", "wmf", [wmf] { return cut(wmf, wmf.size() - 1); }, meta},
        {"wmf whose record runs past the end", "wmf", [wmf] { return patched(wmf, 22 + 18, {0xFF, 0xFF, 0, 0}); }, meta},
        {"wmf record of size zero", "wmf", [wmf] { return patched(wmf, 22 + 18, {0, 0, 0, 0}); }, meta},
        {"wmf with zero units per inch", "wmf", [wmf] { return patched(wmf, 14, {0, 0}); }, meta},
        {"wmf of no size", "wmf", [wmf] { return patched(wmf, 10, {0, 0, 0, 0}); }, meta},
        {"wmf of another version", "wmf", [wmf] { return patched(wmf, 22 + 4, {0x00, 0x02}); }, meta},
        {"empty emf", "emf", [] { return QByteArray(); }, meta},
        {"emf without its signature", "emf", [emf] { return patched(emf, 40, {0, 0, 0, 0}); }, meta},
        {"emf cut by one byte", "emf", [emf] { return cut(emf, emf.size() - 1); }, meta},
        {"emf record of size zero", "emf", [emf] { return patched(emf, 108 + 4, {0, 0, 0, 0}); }, meta},
        {"emf record of an odd size", "emf", [emf] { return patched(emf, 108 + 4, {17, 0, 0, 0}); }, meta},
        {"emf text whose characters run past its record", "emf", [] { return emfAnsiText(9, 76); }, meta},
        {"emf text whose characters begin past its record", "emf", [] { return emfAnsiText(2, 800); }, meta},
        {"emf of no size", "emf",
         [emf] { return patched(emf, 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0, 0}); },
         meta},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString ext = QString::fromLatin1(c.extension);
        EXPECT_EQ(errorOf([&] { Picture::loadFromData(c.bytes(), ext); }), c.error);
        // The same through a file: the extension comes from its name.
        const QString path = write(ext.isEmpty() ? QStringLiteral("noext") : QStringLiteral("x.") + ext, c.bytes());
        EXPECT_EQ(errorOf([&] { Picture::loadFromFile(path); }), c.error);
    }
}

// A metafile record that carries a 2 x 2 bitmap of 24 bits, whose first
// header field says it is declaredSize bytes long.
QByteArray bitmapRecord(int function, std::initializer_list<int> params, int headerSize, uint32_t declaredSize)
{
    QByteArray dib = t::bitmapFile({headerSize, 2, 2, 24, 0, 0, {}}).bytes.mid(14);
    dib[0] = char(declaredSize & 0xFF);
    dib[1] = char(declaredSize >> 8 & 0xFF);
    dib[2] = char(declaredSize >> 16 & 0xFF);
    dib[3] = char(declaredSize >> 24);
    return t::wmfBitmapRecord(function, params, dib);
}

// A bitmap in a metafile record has the old core header (12 bytes) or an info
// header of at least 40; libwmf reads any other size for as good as ever.
TEST_F(PictureTest, MetafileBitmapsNeedAHeaderOfAKnownSize)
{
    struct Record {
        const char* what;
        int function;
        std::initializer_list<int> params;
    };
    const Record records[] = {
        {"bit block transfer", 0x0940, {0x0020, 0x00CC, 0, 0, 2, 2, 0, 0}},
        {"stretched block transfer", 0x0B41, {0x0020, 0x00CC, 2, 2, 0, 0, 2, 2, 0, 0}},
        {"stretched bitmap", 0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 2, 2, 0, 0}},
        {"bitmap to the device", 0x0D33, {0, 2, 0, 0, 0, 2, 2, 0, 0}},
        {"pattern brush", 0x0142, {5, 0}},
    };
    struct Header {
        const char* what;
        int layout;
        uint32_t declared;
        bool loads;
    };
    const Header headers[] = {
        {"core header", 12, 12, true},
        {"info header", 40, 40, true},
        {"version 5 header", 124, 124, true},
        {"header of 3 bytes", 40, 3, false},
        {"header of 16 bytes", 40, 16, false},
        {"header of 39 bytes", 40, 39, false},
        {"header longer than its record", 40, 4000, false},
    };
    for (const Record& r : records)
        for (const Header& h : headers) {
            SCOPED_TRACE(std::string(r.what) + ", " + h.what);
            const QByteArray wmf = t::placeableWmf(
                2, 2, 96, bitmapRecord(r.function, r.params, h.layout, h.declared) + t::wmfRecord(0, {}));
            EXPECT_EQ(errorOf([&] { Picture::loadFromData(wmf, "wmf"); }),
                      h.loads ? "(no error)" : "Metafile is not valid");
        }
    // Only the end record of three words ends the file for libwmf; it passes
    // over a record of function 0 and another size, and reads what follows.
    const QByteArray afterFalseEnd = t::placeableWmf(
        2, 2, 96,
        t::wmfRecord(0, {0, 0}) + bitmapRecord(0x0B41, {0x0020, 0x00CC, 2, 2, 0, 0, 2, 2, 0, 0}, 40, 3) +
            t::wmfRecord(0, {}));
    EXPECT_EQ(errorOf([&] { Picture::loadFromData(afterFalseEnd, "wmf"); }), "Metafile is not valid");
}

struct BitmapLayoutCase {
    const char* what;
    t::BitmapSpec spec;
};

// An RLE8 stream of 13 x 7 pixels: each row one run and its end, then the end
// of the bitmap.
QByteArray rle8Rows()
{
    QByteArray b;
    for (int row = 0; row < 7; ++row)
        b += QByteArray("\x0D\x01\x00\x00", 4);
    return b + QByteArray("\x00\x01", 2);
}

// The same in 4-bit runs.
QByteArray rle4Rows()
{
    QByteArray b;
    for (int row = 0; row < 7; ++row)
        b += QByteArray("\x0D\x10\x00\x00", 4);
    return b + QByteArray("\x00\x01", 2);
}

// Header size, width, height, bits, compression, palette entries, stored pixels.
const BitmapLayoutCase kBitmapLayouts[] = {
    {"core header, 24 bits", {12, 13, 7, 24, 0, 0, {}}},
    {"core header, 8-bit palette", {12, 13, 7, 8, 0, 0, {}}},
    {"1 bit", {40, 13, 7, 1, 0, 0, {}}},
    {"4 bits, short palette", {40, 13, 7, 4, 0, 3, {}}},
    {"8 bits", {40, 13, 7, 8, 0, 0, {}}},
    {"16 bits", {40, 13, 7, 16, 0, 0, {}}},
    {"16 bits, colour masks after the header", {40, 13, 7, 16, 3, 0, {}}},
    {"24 bits, wide", {40, 401, 3, 24, 0, 0, {}}},
    {"24 bits, top-down", {40, 13, -7, 24, 0, 0, {}}},
    {"24 bits with a palette it does not need", {40, 13, 7, 24, 0, 5, {}}},
    {"32 bits", {40, 13, 7, 32, 0, 0, {}}},
    {"OS/2 version 2 header, 24 bits", {64, 13, 7, 24, 0, 0, {}}},
    {"32 bits, version 4 header", {108, 13, 7, 32, 3, 0, {}}},
    {"24 bits, version 5 header", {124, 13, 7, 24, 0, 0, {}}},
    {"8-bit run lengths", {40, 13, 7, 8, 1, 0, rle8Rows()}},
    {"4-bit run lengths", {40, 13, 7, 4, 2, 0, rle4Rows()}},
    {"16 bits, 52-byte header with the masks", {52, 13, 7, 16, 3, 0, {}}},
    {"32 bits, 56-byte header with an alpha mask", {56, 13, 7, 32, 3, 0, {}, 0xFF000000}},
};

TEST_F(PictureTest, BitmapWithAllItsPixelsLoads)
{
    for (const auto& c : kBitmapLayouts) {
        SCOPED_TRACE(c.what);
        const t::BitmapFile f = t::bitmapFile(c.spec);
        const QSize size(c.spec.width, std::abs(c.spec.height));
        const QImage whole = drawn(Picture::loadFromData(f.bytes, "bmp"), size.width(), size.height());
        // Writers that leave out the padding of the last row lose nothing:
        // that row is drawn as well.
        for (const QByteArray& bytes : {cut(f.bytes, f.bytes.size() - f.lastPadding), f.bytes + "more"}) {
            Picture p;
            EXPECT_EQ(errorOf([&] { p = Picture::loadFromData(bytes, "bmp"); }), "(no error)") << bytes.size();
            EXPECT_EQ(p.size(), size);
            EXPECT_EQ(drawn(p, size.width(), size.height()), whole) << bytes.size();
        }
    }
}

TEST_F(PictureTest, BitmapCutInItsPixelsIsNotValid)
{
    for (const auto& c : kBitmapLayouts) {
        const t::BitmapFile f = t::bitmapFile(c.spec);
        const qsizetype end = f.bytes.size() - f.lastPadding;
        for (const qsizetype size : {qsizetype(f.pixelsAt), qsizetype(f.pixelsAt + 1),
                                     f.pixelsAt + (end - f.pixelsAt) / 2, end - 1}) {
            SCOPED_TRACE(std::string(c.what) + ", cut at " + std::to_string(size) + " of " +
                         std::to_string(f.bytes.size()));
            EXPECT_EQ(errorOf([&] { Picture::loadFromData(cut(f.bytes, size), "bmp"); }), "Bitmap image is not valid");
        }
    }
    // A large picture cut early, whose missing rows a reader draws black.
    const QByteArray tall = t::encoded(t::halves(400, 1600), "BMP");
    EXPECT_EQ(errorOf([&] { Picture::loadFromData(cut(tall, 2000), "bmp"); }), "Bitmap image is not valid");
    // Pixels said to begin past the end of the file.
    const t::BitmapFile f = t::bitmapFile({});
    EXPECT_EQ(errorOf([&] { Picture::loadFromData(patched(f.bytes, 10, {0xFF, 0xFF, 0, 0}), "bmp"); }),
              "Bitmap image is not valid");
}

QByteArray withStoredSize(QByteArray bitmap, uint32_t size)
{
    return patched(bitmap, 34, {int(size & 0xFF), int(size >> 8 & 0xFF), int(size >> 16 & 0xFF), int(size >> 24)});
}

// Writers may store a larger size than their run-length pixels take; runs
// that end with the end-of-bitmap mark are whole all the same.
TEST_F(PictureTest, RunLengthBitmapsAreJudgedByTheirRuns)
{
    for (const auto& [what, rows, compression] :
         {std::tuple{"8-bit run lengths", rle8Rows(), 1}, std::tuple{"4-bit run lengths", rle4Rows(), 2}}) {
        SCOPED_TRACE(what);
        const t::BitmapSpec spec{40, 13, 7, compression == 1 ? 8 : 4, compression, 0, rows};
        const QByteArray bitmap = t::bitmapFile(spec).bytes;
        const QImage whole = drawn(Picture::loadFromData(bitmap, "bmp"), 13, 7);
        const uint32_t larger = uint32_t(rows.size()) + 64;
        Picture p;
        EXPECT_EQ(errorOf([&] { p = Picture::loadFromData(withStoredSize(bitmap, larger), "bmp"); }), "(no error)");
        EXPECT_EQ(drawn(p, 13, 7), whole);
        // Without the mark the pixels stop short of the size the header gives.
        t::BitmapSpec unmarked = spec;
        unmarked.rle.chop(2);
        EXPECT_EQ(errorOf([&] {
                      Picture::loadFromData(withStoredSize(t::bitmapFile(unmarked).bytes, larger), "bmp");
                  }),
                  "Bitmap image is not valid");
    }
}

// The 52- and 56-byte information headers are the 40-byte header followed by
// the colour masks, as the version 4 header holds them.
TEST_F(PictureTest, InfoHeadersFollowedByTheirMasksDrawLikeVersion4)
{
    const struct {
        const char* what;
        t::BitmapSpec spec;
        t::BitmapSpec same;
    } cases[] = {
        {"52 bytes, 16-bit bit fields", {52, 13, 7, 16, 3, 0, {}}, {108, 13, 7, 16, 3, 0, {}}},
        {"52 bytes, 32-bit bit fields", {52, 13, 7, 32, 3, 0, {}}, {108, 13, 7, 32, 3, 0, {}}},
        {"56 bytes, bit fields with alpha", {56, 13, 7, 32, 3, 0, {}, 0xFF000000},
         {108, 13, 7, 32, 3, 0, {}, 0xFF000000}},
        {"56 bytes, alpha bit fields", {56, 13, 7, 32, 6, 0, {}, 0xFF000000}, {108, 13, 7, 32, 3, 0, {}, 0xFF000000}},
        {"52 bytes, 24 bits", {52, 13, 7, 24, 0, 0, {}}, {40, 13, 7, 24, 0, 0, {}}},
        {"56 bytes, 8-bit palette", {56, 13, 7, 8, 0, 0, {}}, {40, 13, 7, 8, 0, 0, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Picture p;
        EXPECT_EQ(errorOf([&] { p = Picture::loadFromData(t::bitmapFile(c.spec).bytes, "bmp"); }), "(no error)");
        EXPECT_EQ(drawn(p, 13, 7), drawn(Picture::loadFromData(t::bitmapFile(c.same).bytes, "bmp"), 13, 7));
    }
}

// Qt keeps a bitmap's palette as short as the file gives it; a pixel whose
// index lies past it is drawn black, not from whatever memory follows.
TEST_F(PictureTest, BitmapPixelsPastThePaletteDrawBlack)
{
    struct Case {
        const char* what;
        int bpp;
        int colours;
        QByteArray pixels; // one row of 16 pixels, padded to whole words
        int inPalette;     // leading pixels whose index the palette has
    };
    const Case cases[] = {
        {"8 bits, 2 colours", 8, 2,
         QByteArray("\x00\x01\x02\x03\x10\x20\x40\x60\x80\xA0\xC0\xE0\xF0\xFD\xFE\xFF", 16), 2},
        {"4 bits, 2 colours", 4, 2, QByteArray("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8), 2},
        {"1 bit, 1 colour", 1, 1, QByteArray("\x7F\xFF\x00\x00", 4), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t::BitmapFile f = t::bitmapFile({40, 16, 1, c.bpp, 0, c.colours, {}});
        f.bytes.replace(f.pixelsAt, c.pixels.size(), c.pixels);
        const QImage image = drawn(Picture::loadFromData(f.bytes, "bmp"), 16, 1);
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(x);
            // The palette's one colour, stored blue, green, red.
            EXPECT_EQ(image.pixel(x, 0), x < c.inPalette ? qRgb(0xF0, 0x80, 0x10) : qRgb(0, 0, 0));
        }
    }
}

// A 13 x 7 icon of bpp bits whose image, in its directory and in the file,
// is kept to its first `kept` bytes.
QByteArray iconImageCutTo(int bpp, int kept)
{
    const t::BitmapSpec spec{40, 13, 7, bpp, 0, 0, {}};
    QByteArray icon = t::maskedIcon(spec, t::bitmapFile(spec), [](int, int) { return false; });
    return cut(patched(icon, 14, {kept & 0xFF, kept >> 8}), 22 + kept);
}

TEST_F(PictureTest, IconWithAnyImageCutIsNotValid)
{
    const QByteArray small = t::encoded(t::halves(16, 16), "ICO");
    const QByteArray large = t::encoded(t::halves(32, 32), "ICO");
    const QByteArray both = t::iconFile({large, small});
    EXPECT_EQ(Picture::loadFromData(both, "ico").size(), QSize(32, 32));
    EXPECT_EQ(Picture::loadFromData(both + QByteArray(3, '\0'), "ico").size(), QSize(32, 32));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        // The larger image is whole, yet the file is damaged.
        {"the last, smaller image cut by one byte", cut(both, both.size() - 1)},
        {"the last, smaller image cut in half", cut(both, both.size() - (small.size() - 22) / 2)},
        {"the only image cut by one byte", cut(large, large.size() - 1)},
        {"the larger image cut, the smaller whole", cut(t::iconFile({small, large}), small.size() + 16 + 40)},
        // a header of 40 bytes, 7 rows of 40 bytes of colours, 7 rows of 4
        // bytes of mask
        {"an image whose mask runs past its data", iconImageCutTo(24, 40 + 7 * 40 + 6 * 4)},
        {"an image whose palette runs past its data", iconImageCutTo(8, 40 + 4 * 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf([&] { Picture::loadFromData(c.bytes, "ico"); }), "Icon image is not valid");
    }
}

// As the platform draws icons: the pixels that the AND mask sets are
// transparent, and the page shows through them, unless a 32-bit image carries
// alpha of its own.
TEST_F(PictureTest, IconMaskMakesItsPixelsTransparent)
{
    const auto masked = [](int x, int y) { return (x + 2 * y) % 5 == 0 || y == 0; };
    const struct {
        const char* what;
        int bpp;
        int alpha; // of every 32-bit pixel
        bool maskRules;
    } cases[] = {
        {"1 bit", 1, 0, true},
        {"4 bits", 4, 0, true},
        {"8 bits", 8, 0, true},
        {"16 bits", 16, 0, true},
        {"24 bits", 24, 0, true},
        {"32 bits, every alpha byte 0", 32, 0, true},
        {"32 bits, opaque alpha", 32, 255, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const t::BitmapSpec spec{40, 13, 7, c.bpp, 0, 0, {}};
        t::BitmapFile f = t::bitmapFile(spec);
        if (c.bpp == 32)
            for (qsizetype at = f.pixelsAt + 3; at < f.bytes.size(); at += 4)
                f.bytes[at] = char(c.alpha);
        // The same colours as a bitmap, with the page's white where the mask
        // is set.
        QImage expected = drawn(Picture::loadFromData(f.bytes, "bmp"), 13, 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                if (c.maskRules && masked(x, y))
                    expected.setPixel(x, y, qRgb(255, 255, 255));
        Picture icon;
        EXPECT_EQ(errorOf([&] { icon = Picture::loadFromData(t::maskedIcon(spec, f, masked), "ico"); }), "(no error)");
        EXPECT_EQ(icon.size(), QSize(13, 7));
        EXPECT_EQ(drawn(icon, 13, 7), expected);
    }
}

// Files written by other programs (ImageMagick, for the fuzz seeds) load.
TEST_F(PictureTest, SeedBitmapsAndIconsLoad)
{
    for (const char* format : {"bmp", "ico"}) {
        const QDir seeds(QStringLiteral(BROV_SOURCE_DIR "/tests/fuzz/picture_") + QLatin1String(format) +
                         QStringLiteral("/seeds"));
        const QStringList names = seeds.entryList(QDir::Files);
        EXPECT_FALSE(names.isEmpty()) << seeds.path().toStdString();
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(Picture::loadFromFile(seeds.filePath(name)).isEmpty());
        }
    }
}

// A picture that our metafile generator writes for these tests.
QByteArray testPicture(const char* name)
{
    QFile file(QStringLiteral(BROV_TEST_PICTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

int pixelsWhere(const QImage& image, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

// Text drawn by glyph index makes the metafile converter look its font up
// with fontconfig, which holds Qt's own fonts for the whole run: converting
// must leave it as it was.
TEST_F(PictureTest, GlyphIndexTextLeavesTheFontsAsTheyWere)
{
    const auto layOut = [] {
        // Liberation Sans, which stands in for Arial, lacks the last two
        // signs: Qt keeps the fonts it finds for them from fontconfig.
        QTextLayout layout(QStringLiteral("Brovantide \u21E6\u2654"), QFont(QStringLiteral("Arial"), 12));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        return layout.boundingRect().width();
    };
    const qreal width = layOut();
    ASSERT_GT(width, 0);
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());

    const QByteArray glyphText = testPicture("glyph_text.emf");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Picture::loadFromData(t::redRectangleEmf(5000, 2500, 200, 100, 50, 20, 150, 80), "emf");
        const Picture label = Picture::loadFromData(glyphText, "emf");
        Picture::loadFromData(t::redRectangleWmf(1000, 500, 1000, 250, 100, 750, 400), "wmf");
        Picture::loadFromData(t::encoded(t::halves(8, 4), "BMP"), "bmp");
        // The word is drawn: dark blue pixels on the pale box.
        const QImage image = drawn(label, 400, 112);
        EXPECT_GT(pixelsWhere(image, [](QRgb c) { return qBlue(c) > 100 && qRed(c) < 60; }), 100);
        EXPECT_EQ(layOut(), width);
    }
    EXPECT_EQ(QFontDatabase::families(), families);
}

// Text records of 8-bit characters hold bytes in the code page of the font
// selected when they are drawn (followed through saved states); each label
// must draw exactly as its twin made of Unicode text records.
TEST_F(PictureTest, EightBitMetafileTextDrawsLikeItsUnicodeForm)
{
    for (const char* label : {"greeting", "charsets"}) {
        SCOPED_TRACE(label);
        const Picture ansi = Picture::loadFromData(testPicture((std::string(label) + "_ansi.emf").c_str()), "emf");
        const Picture unicode = Picture::loadFromData(testPicture((std::string(label) + "_unicode.emf").c_str()), "emf");
        ASSERT_EQ(ansi.size(), unicode.size());
        const QSize big = ansi.size() * 3;
        const QImage expected = drawn(unicode, big.width(), big.height());
        EXPECT_GT(pixelsWhere(expected, [](QRgb c) { return qBlue(c) < 150; }), 1000);
        EXPECT_EQ(drawn(ansi, big.width(), big.height()), expected);
    }
}

TEST_F(PictureTest, TruncatedJpegStillShowsWhatItHas)
{
    // libjpeg fills a cut scan and warns; a warning is no error.
    const QByteArray full = t::encoded(t::halves(64, 64), "JPG");
    const qsizetype scan = full.indexOf(QByteArray("\xFF\xDA", 2));
    // Without a scan marker the search gives -1 and the cut length below would mean nothing, so
    // the test stops here.
    ASSERT_GT(scan, 0);
    const Picture p = Picture::loadFromData(cut(full, scan + (full.size() - scan) / 2), "jpg");
    EXPECT_EQ(p.size(), QSize(64, 64));
}

// A JPEG whose file goes on past its one scan with the header of another: the
// damage lies after every pixel, where only reading the file to its end finds it.
QByteArray jpegWithAScanPastItsLast()
{
    const QByteArray b = t::encoded(t::halves(64, 48), "JPG");
    const qsizetype sos = b.indexOf(QByteArray("\xFF\xDA", 2));
    const int length = uint8_t(b[sos + 2]) << 8 | uint8_t(b[sos + 3]);
    return b.left(b.size() - 2) + b.mid(sos, 2 + length) + QByteArray("\xFF\xD9", 2);
}

// A progressive JPEG whose last scan names a component that the frame lacks.
QByteArray progressiveJpegWithABadLastScan()
{
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(t::halves(64, 48));
    const qsizetype sos = b.lastIndexOf(QByteArray("\xFF\xDA", 2));
    return patched(b, sos + 5, {0x7F});
}

// Loading checks the whole file however small the picture is drawn later:
// the damage that only a full read finds gives its error on loading, while
// the same file undamaged loads and draws small.
TEST_F(PictureTest, DamageAnywhereInTheFileShowsOnLoading)
{
    const QByteArray icon = t::iconFile({t::encoded(t::halves(64, 64), "ICO"), t::encoded(t::halves(16, 16), "ICO")});
    const QByteArray bitmap = t::encoded(t::halves(64, 48), "BMP");
    const QByteArray jpeg = t::encoded(t::halves(64, 48), "JPG");
    const struct {
        const char* what;
        const char* extension;
        QByteArray whole;
        QByteArray damaged;
        std::string error;
    } cases[] = {
        {"jpeg with a scan past its last", "jpg", jpeg, jpegWithAScanPastItsLast(),
         "JPEG error #" + std::to_string(JERR_EOI_EXPECTED)},
        {"progressive jpeg whose last scan is bad", "jpg", t::encoded(t::halves(64, 48), "JPG"),
         progressiveJpegWithABadLastScan(), "JPEG error #" + std::to_string(JERR_BAD_COMPONENT_ID)},
        {"bitmap cut in the top row, stored last", "bmp", bitmap, cut(bitmap, bitmap.size() - 1),
         "Bitmap image is not valid"},
        {"icon whose smaller image, never drawn, is cut", "ico", icon, cut(icon, icon.size() - 1),
         "Icon image is not valid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf([&] { Picture::loadFromData(c.damaged, QString::fromLatin1(c.extension)); }), c.error);
        const QImage small = drawn(Picture::loadFromData(c.whole, QString::fromLatin1(c.extension)), 8, 6);
        EXPECT_TRUE(isRed(small.pixel(1, 3)));
        EXPECT_TRUE(isBlue(small.pixel(6, 3)));
    }
}

// Progressive JPEGs that decode together share a bounded amount of memory for
// their coefficients; one that fails must give its part back, or every later
// one would wait for it for ever.
TEST_F(PictureTest, FailedProgressiveJpegsGiveTheirMemoryBack)
{
    // A 4000 x 3000 frame: tens of megabytes of coefficients, a few files
    // more than the whole share.
    QByteArray large = progressiveJpegWithABadLastScan();
    const qsizetype sof = large.indexOf(QByteArray("\xFF\xC2", 2));
    ASSERT_GT(sof, 0);
    large = patched(large, sof + 5, {3000 >> 8, 3000 & 0xFF, 4000 >> 8, 4000 & 0xFF});
    std::promise<std::string> done;
    std::future<std::string> result = done.get_future();
    std::thread([&large, done = std::move(done)]() mutable {
        std::string errors;
        for (int i = 0; i < 12; ++i) {
            try {
                Picture::loadFromData(large, "jpg");
            } catch (const brov::Error& e) {
                errors = e.what();
            }
        }
        done.set_value(errors);
    }).detach();
    if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // The waiting thread cannot be ended, nor would the program end.
        std::fprintf(stderr, "FAILED: a later decode waits for ever\n");
        std::_Exit(1);
    }
    EXPECT_EQ(result.get(), "JPEG error #" + std::to_string(JERR_BAD_COMPONENT_ID));
}

// A black and white checkerboard of single pixels.
QImage checkerboard(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// Drawn larger than its file, a picture shows every one of its pixels: no
// reduced decode stands in for it.
TEST_F(PictureTest, DrawnLargerThanItsFileKeepsEveryPixel)
{
    for (const char* format : {"JPG", "BMP"}) {
        SCOPED_TRACE(format);
        const Picture p = Picture::loadFromData(t::encoded(checkerboard(40, 30), format, 100),
                                                QString::fromLatin1(format).toLower());
        // Drawn small first, as the preview would, then four times its size.
        drawn(p, 10, 8);
        const QImage large = drawn(p, 160, 120);
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb c = large.pixel(4 * x + 2, 4 * y + 2);
                wrong += (x + y) % 2 ? qRed(c) > 60 : qRed(c) < 195;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(PictureTest, UnreadableOrMissingFileSaysSo)
{
    const QString missing = dir.filePath(QStringLiteral("missing.bmp"));
    EXPECT_EQ(errorOf([&] { Picture::loadFromFile(missing); }),
              brov::format("Cannot open file \"%s\"", missing.toUtf8().constData()));
    // The extension is judged first, as when no reader takes it.
    EXPECT_EQ(errorOf([&] { Picture::loadFromFile(dir.filePath(QStringLiteral("missing.tif"))); }),
              "Unknown picture file extension (.tif)");
}

TEST_F(PictureTest, CopiesShareTheLoadedPicture)
{
    // The extension is given with a dot and in capitals and must come back as bmp. The file name
    // is only carried along, so no such file has to exist.
    const Picture a = Picture::loadFromData(t::encoded(t::halves(8, 4), "BMP"), ".BMP", QStringLiteral("/x/a.BMP"));
    const Picture b = a;
    // Equal addresses, not just equal bytes, show that the copy shares one buffer.
    EXPECT_EQ(b.data().constData(), a.data().constData());
    EXPECT_EQ(b.extension(), QStringLiteral("bmp"));
    EXPECT_EQ(b.fileName(), QStringLiteral("/x/a.BMP"));
}

} // namespace
