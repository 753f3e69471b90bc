// Photographs on a page: what the PDF and the print embed of them, and what a
// report file keeps.

#include "platform/report/PagePainter.h"
#include "platform/report/ReportFile.h"

#include "ReportTestSupport.h"
#include "platform/picture/TestPictures.h"
#include "platform/report/Image.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>

namespace {

using namespace brov::report;
using namespace brov::testing;
using brov::picture::Picture;

// A camera-sized picture in smooth colours.
QImage photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(255 * x / w, 255 * y / h, 128));
    return image;
}

struct PdfImage {
    int width = 0, height = 0, object = 0;
    double xPpi = 0, yPpi = 0;
};

// The pictures that pdfimages lists in the file, in their order on the page.
std::vector<PdfImage> pdfImages(const QString& pdf)
{
    std::vector<PdfImage> out;
    const QList<QByteArray> lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].simplified().split(' ');
        if (f.size() >= 14)
            out.push_back({f[3].toInt(), f[4].toInt(), f[10].toInt(), f[12].toDouble(), f[13].toDouble()});
    }
    return out;
}

class PhotosTest : public ReportTest {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // One photograph beside three days, 16 x 12 units (8.5 x 6.4 mm) each, and
    // a small picture stretched over 160 x 120 units, far beyond its pixels.
    static Page photoPage()
    {
        Page page;
        const Picture shared = Picture::loadFromData(encoded(photo(2000, 1500), "JPG", 90), "jpg",
                                                     QStringLiteral("/temp/photo.jpg"));
        for (int i = 0; i < 3; ++i) {
            Image* day = page.create<Image>();
            day->setGeometry(72 + 69 * i, 78, 16, 12);
            day->setStretch(true);
            day->setPicture(shared);
        }
        Image* large = page.create<Image>();
        large->setGeometry(100, 200, 160, 120);
        large->setStretch(true);
        large->setPicture(Picture::loadFromData(encoded(halves(40, 30), "JPG"), "jpg", QStringLiteral("/temp/s.jpg")));
        return page;
    }
};

// The PDF has its 600 dots per inch, a printer of fewer gets 300 per inch:
// the photograph goes in at that resolution of the size drawn, once for all
// three days; the small picture keeps all its pixels and no more.
TEST_F(PhotosTest, PaperCarriesEachPictureAtTheResolutionItIsDrawnAt)
{
    const Page page = photoPage();
    const QString viaWriter = path("writer.pdf");
    writePdf({page}, viaWriter);
    const QString viaPrinter = path("printer.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(viaPrinter);
    printer.setResolution(150);
    printPages({page}, printer);

    const struct {
        const char* what;
        QString pdf;
        double ppi;
    } cases[] = {{"pdf", viaWriter, 600}, {"printer of 150 dpi", viaPrinter, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PdfImage> images = pdfImages(c.pdf);
        ASSERT_EQ(images.size(), 4u) << "pdfimages could not read the file";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(images[size_t(i)].object, images[0].object);
            EXPECT_GE(images[size_t(i)].xPpi, c.ppi);
            EXPECT_GE(images[size_t(i)].yPpi, c.ppi);
            EXPECT_LT(images[size_t(i)].xPpi, c.ppi * 1.02);
        }
        // 8.5 mm at that resolution, rounded up.
        EXPECT_EQ(images[0].width, int(std::ceil(16 / page.unitsPerMm() / 25.4 * c.ppi)));
        EXPECT_EQ(images[3].width, 40);
        EXPECT_EQ(images[3].height, 30);
    }
}

// A report file keeps the files' own bytes, so that the page read back draws
// and prints as the page did.
TEST_F(PhotosTest, AReportReadBackDrawsAndPrintsTheSame)
{
    const Page page = photoPage();
    saveReportFile({page}, path("a.bvr"));
    const std::vector<Page> back = loadReportFile(path("a.bvr"));
    ASSERT_EQ(back.size(), 1u);
    const auto* image = dynamic_cast<const Image*>(back[0].item(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->picture().size(), QSize(2000, 1500));
    EXPECT_EQ(renderImage(back[0], 150), renderImage(page, 150));
    writePdf({page}, path("page.pdf"));
    writePdf(back, path("back.pdf"));
    const std::vector<PdfImage> before = pdfImages(path("page.pdf"));
    const std::vector<PdfImage> after = pdfImages(path("back.pdf"));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].width, before[i].width);
        EXPECT_EQ(after[i].height, before[i].height);
    }
}

} // namespace
