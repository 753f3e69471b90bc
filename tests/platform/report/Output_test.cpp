/*
 * Builds one sample page holding each kind of item the tests need and sends it through the report
 * outputs: the JSON dump, a raster image, a PDF and a saved report file. The results are read
 * back, by Qt's JSON and image classes or by the poppler tools pdfinfo and pdftoppm, and compared
 * with numbers worked out from the sample's geometry. The refusal tests start from the same page:
 * they save it, change one thing in the JSON and compare the exact error message. Files go to a
 * temporary folder that belongs to the running test.
 */
#include "platform/report/PageDump.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportFile.h"

#include "ReportTestSupport.h"
#include "platform/picture/TestPictures.h"
#include "platform/report/Band.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/text/Error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

namespace {

using namespace brov::report;
using namespace brov::testing;
using brov::picture::Picture;

class OutputTest : public ReportTest {
protected:
    // googletest makes a new fixture object for each test, so each one gets its own empty folder,
    // removed with the object. Tests can therefore reuse file names without meeting each other's
    // files.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Turns a thrown brov::Error into its text so that a test can compare messages with EXPECT_EQ.
// Exceptions of other types pass through and fail the test on their own.
std::string errorOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const brov::Error& e) {
        return e.what();
    }
    // Reached when fn returns normally. The text matches no expected message, so a missing error
    // shows up as a readable mismatch.
    return "(no error)";
}

// A page with an item of every kind, pictures shared between two items.
Page samplePage()
{
    // Creation order is bg, bar, band, onBand, day, then the two small images. Tests below pick
    // items by number, so inserting or moving an item here changes which one they hit.
    Page page;
    // The leading space is deliberate data: the PDF and the report file must both give the title
    // back untrimmed.
    page.title = QStringLiteral(" b");
    Image* bg = page.create<Image>();
    bg->setName(QStringLiteral("bg_img"));
    bg->setGeometry(0, 0, 561, 401);
    bg->setStretch(true);
    // The bytes come from memory; the path is only a label carried along with the picture, and the
    // dump is expected to show it. The red rectangle fills 200 of 1000 by 100 of 500, a fifth of
    // the sheet each way once stretched.
    bg->setPicture(Picture::loadFromData(redRectangleWmf(1000, 500, 1000, 0, 0, 200, 100), "wmf",
                                         QStringLiteral("/temp/bg.wmf")));
    Shape* bar = page.create<Shape>();
    bar->setName(QStringLiteral("QRShape1"));
    bar->setGeometry(61, 59, 481, 14);
    bar->brush().color = clGray;
    bar->pen().style = FillStyle::Clear;
    Band* band = page.create<Band>();
    band->setName(QStringLiteral("TitleBand1"));
    band->setGeometry(19, 19, 523, 6);
    Label* onBand = page.create<Label>();
    // From here the label's position counts from the band's corner, and it is painted with the
    // band instead of among the page's own items.
    onBand->setParentBand(band);
    onBand->setAutoSize(false);
    onBand->setGeometry(1, 1, 50, 4);
    Label* day = page.create<Label>();
    day->setTag(1000);
    day->setAutoSize(false);
    day->setGeometry(61, 78, 66, 48);
    // A letter outside ASCII, quotes and a bare carriage return make the dump and the report file
    // prove their encoding and escaping.
    day->setCaption(QStringLiteral("Święto \"pracy\"\r1"));
    day->setAlignment(Alignment::Center);
    day->setTransparent(true);
    Font f = day->font();
    f.name = QStringLiteral("SF Intellivised");
    f.size = 26;
    f.color = rgb(180, 180, 180);
    f.bold = true;
    f.strikeout = true;
    day->setFont(f);
    day->frame().drawRight = true;
    day->frame().drawBottom = true;
    day->frame().color = rgb(180, 180, 180);
    // Loaded once and given to both images below, which is what the check for a picture stored
    // only once relies on.
    const Picture bmp = Picture::loadFromData(encoded(halves(8, 8), "BMP"), "bmp", QStringLiteral("/temp/d.bmp"));
    for (int i = 0; i < 2; ++i) {
        Image* pic = page.create<Image>();
        pic->setTag(1000);
        pic->setGeometry(72 + 69 * i, 78, 16, 16);
        pic->setStretch(true);
        pic->setPicture(bmp);
    }
    return page;
}

TEST_F(OutputTest, DumpListsItemsInPaintingOrderInTheAgreedForm)
{
    const QByteArray dump = dumpItems(samplePage());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(dump, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << dump.constData();
    const QJsonArray items = doc.array();
    ASSERT_EQ(items.size(), 7);
    QStringList classes;
    for (const auto& v : items)
        classes << v.toObject().value("class").toString();
    // The band and the label on it first, then the page's own items.
    EXPECT_EQ(classes, (QStringList{"TQRBand", "TQRLabel", "TQRImage", "TQRShape", "TQRLabel", "TQRImage", "TQRImage"}));
    // The label is at 1 on a band at 19, so 1 + 19 = 20.
    EXPECT_EQ(items[1].toObject().value("left").toInt(), 20); // from the paper's corner
    EXPECT_EQ(items[2].toObject().value("picture").toString(), QStringLiteral("/temp/bg.wmf"));
    EXPECT_TRUE(items[2].toObject().value("stretch").toBool());

    // One item written out in full: keys in their agreed order.
    const qsizetype start = dump.indexOf("{\"class\": \"TQRLabel\", \"name\": \"\", \"tag\": 1000");
    ASSERT_GE(start, 0);
    // The tag in the search text tells this label from the one on the band, which has none set.
    // The line runs up to the newline and keeps its comma, since two images follow it. The colour
    // 11842740 is 180 * 65536 + 180 * 256 + 180.
    const QByteArray line = dump.mid(start, dump.indexOf('\n', start) - start);
    EXPECT_EQ(line.toStdString(),
              "{\"class\": \"TQRLabel\", \"name\": \"\", \"tag\": 1000, \"left\": 61, \"top\": 78, \"width\": 66, "
              "\"height\": 48, \"caption\": \"Święto \\\"pracy\\\"\\r1\", \"alignment\": \"center\", "
              "\"transparent\": true, \"font\": {\"name\": \"SF Intellivised\", \"size\": 26, \"color\": 11842740, "
              "\"bold\": true, \"italic\": false, \"underline\": false, \"strikeout\": true}, \"frame\": {\"top\": "
              "false, \"bottom\": true, \"left\": false, \"right\": true, \"color\": 11842740, \"width\": 1}, "
              "\"picture\": \"\", \"stretch\": false},");
    EXPECT_EQ(dumpItems(Page()).toStdString(), "[]\n");
}

TEST_F(OutputTest, ImagesHaveTheSheetsSizeAtTheirResolution)
{
    const QImage image = renderImage(samplePage(), 300);
    // A4 landscape is 297 x 210 mm: 297 / 25.4 * 300 = 3507.9 and 210 / 25.4 * 300 = 2480.3,
    // rounded.
    EXPECT_EQ(image.size(), QSize(3508, 2480));
    // QImage keeps dots per metre as a whole number, while 300 / 0.0254 is 11811.02, hence the
    // tolerance.
    EXPECT_NEAR(image.dotsPerMeterX(), 300 / 0.0254, 1);
    // The background's red corner, stretched over the sheet.
    EXPECT_TRUE(isRed(image.pixel(100, 100)));
}

TEST_F(OutputTest, PdfHasOneA4LandscapeSheetPerPage)
{
    const QString pdf = path("page.pdf");
    // The second page is empty and must still get a sheet of its own.
    writePdf({samplePage(), Page()}, pdf);
    ASSERT_GT(QFileInfo(pdf).size(), 1000);
    const QByteArray info = runTool(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo could not read the file";
    EXPECT_EQ(pdfField(info, "Pages"), QStringLiteral("2"));
    EXPECT_EQ(pdfField(info, "Page size"), QStringLiteral("842 x 595 pts (A4)"));
    EXPECT_EQ(pdfField(info, "Title"), QStringLiteral(" b"));
    // Rendered back by poppler: the same picture where it was put.
    ASSERT_FALSE(runTool(QStringLiteral("pdftoppm"), {"-r", "50", "-f", "1", "-l", "1", "-png", pdf, path("back")})
                     .isEmpty());
    // pdftoppm adds the page number to the given prefix, padded to the digits of the page count.
    // With ten pages or more the name would be back-01.png.
    QImage back(path("back-1.png"));
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(isRed(back.pixel(10, 10)));
    EXPECT_TRUE(isWhite(back.pixel(back.width() - 10, back.height() - 10)));
    // Grey weekday bar: 61..542 x 59..73 page units.
    const double px = back.width() / 561.0;
    // At 50 dpi the sheet is about 585 pixels wide, so px is about 1.04 and the point (300, 66)
    // lands near (312, 68), in the middle of the bar's height.
    EXPECT_TRUE(near(back.pixel(int(300 * px), int(66 * px)), 128, 128, 128, 10));
}

TEST_F(OutputTest, PdfThatCannotBeWrittenSaysSo)
{
    // Writing does not create missing folders, and the message gives the file name without its
    // folder.
    EXPECT_EQ(errorOf([&] { writePdf({Page()}, path("missing/folder/x.pdf")); }), "Unable to write to x.pdf");
}

TEST_F(OutputTest, ReportFilesKeepEveryPageAndItem)
{
    const std::vector<Page> pages{samplePage(), Page()};
    saveReportFile(pages, path("a.bvr"));
    const std::vector<Page> back = loadReportFile(path("a.bvr"));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(dumpItems(back[0]), dumpItems(pages[0]));
    // The dump lists items only, so the title needs its own check.
    EXPECT_EQ(back[0].title, QStringLiteral(" b"));
    EXPECT_EQ(back[1].itemCount(), 0);
    // Saved again, the same bytes: nothing is lost or changed on the way.
    EXPECT_EQ(saveReport(back), saveReport(pages));
    // Pictures keep their bytes and come back decoded; a shared one is stored once.
    const auto* pic = dynamic_cast<const Image*>(back[0].item(5));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->picture().size(), QSize(8, 8));
    EXPECT_EQ(pic->picture().data(), encoded(halves(8, 8), "BMP"));
    const QJsonObject root = QJsonDocument::fromJson(saveReport(pages)).object();
    // Three images use two pictures: the background and the shared bitmap.
    EXPECT_EQ(root.value("pictures").toArray().size(), 2);
    EXPECT_EQ(root.value("version").toInt(), kReportFileVersion);
    // And the page paints the same.
    EXPECT_EQ(renderImage(back[0], 40), renderImage(pages[0], 40));
}

// The sample page's file, changed by edit.
QByteArray edited(const std::function<void(QJsonObject&)>& edit)
{
    QJsonObject root = QJsonDocument::fromJson(saveReport({samplePage()})).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

// Sets one key of an item on the first page, or removes the key when value is undefined, which is
// how a missing key is tested.
void editItem(QJsonObject& root, int index, const char* key, const QJsonValue& value)
{
    QJsonArray pages = root["pages"].toArray();
    QJsonObject page = pages[0].toObject();
    QJsonArray items = page["items"].toArray();
    QJsonObject item = items[index].toObject();
    if (value.isUndefined())
        item.remove(QLatin1String(key));
    else
        item[QLatin1String(key)] = value;
    // Qt's JSON containers hand out copies, so each level has to be stored back into the one
    // around it, from the inside out. Leave out one step and the edit is silently lost, and the
    // case would test an undamaged file.
    items[index] = item;
    page["items"] = items;
    pages[0] = page;
    root["pages"] = pages;
}

TEST_F(OutputTest, DamagedReportFilesAreRefused)
{
    const std::string invalid = "Report file is not valid";
    struct Case {
        const char* what;
        // A function, so the damaged bytes are built only when the case runs, under its own trace.
        std::function<QByteArray()> bytes;
        std::string error;
    } const cases[] = {
        {"empty file", [] { return QByteArray(); }, invalid},
        {"not JSON", [] { return QByteArray("\x00\x01garbage", 9); }, invalid},
        {"cut by one byte", [] { QByteArray b = saveReport({samplePage()}); b.chop(1); return b; }, invalid},
        {"a JSON array", [] { return QByteArray("[]"); }, invalid},
        {"another format", [] { return edited([](QJsonObject& r) { r["format"] = "x"; }); }, invalid},
        {"a later version", [] { return edited([](QJsonObject& r) { r["version"] = 2; }); },
         "Report file version 2 is not supported"},
        {"version as text", [] { return edited([](QJsonObject& r) { r["version"] = "1"; }); }, invalid},
        {"unknown item class", [] { return edited([](QJsonObject& r) { editItem(r, 0, "class", "TQRMemo"); }); },
         invalid},
        {"missing key", [] { return edited([](QJsonObject& r) { editItem(r, 1, "left", QJsonValue::Undefined); }); },
         invalid},
        {"fractional position", [] { return edited([](QJsonObject& r) { editItem(r, 1, "left", 1.5); }); }, invalid},
        {"negative width", [] { return edited([](QJsonObject& r) { editItem(r, 1, "width", -1); }); }, invalid},
        {"huge position", [] { return edited([](QJsonObject& r) { editItem(r, 1, "top", 1e12); }); }, invalid},
        {"parent that is no band", [] { return edited([](QJsonObject& r) { editItem(r, 4, "parent", 1); }); },
         invalid},
        {"item its own parent", [] { return edited([](QJsonObject& r) { editItem(r, 2, "parent", 2); }); }, invalid},
        {"parent out of range", [] { return edited([](QJsonObject& r) { editItem(r, 4, "parent", 99); }); }, invalid},
        {"picture out of range", [] { return edited([](QJsonObject& r) { editItem(r, 0, "picture", 7); }); },
         invalid},
        {"colour out of range", [] { return edited([](QJsonObject& r) { editItem(r, 4, "color", 5e9); }); }, invalid},
        {"bad base64",
         [] {
             return edited([](QJsonObject& r) {
                 QJsonArray p = r["pictures"].toArray();
                 QJsonObject o = p[0].toObject();
                 // None of these characters is in the base64 alphabet. Qt's default decoding skips
                 // such characters and yields empty data, so the expected refusal depends on
                 // strict decoding.
                 o["data"] = "!!!";
                 p[0] = o;
                 r["pictures"] = p;
             });
         },
         invalid},
        {"damaged picture gives the picture's error",
         [] {
             return edited([](QJsonObject& r) {
                 QJsonArray p = r["pictures"].toArray();
                 QJsonObject o = p[0].toObject();
                 // Valid base64, so the failure comes from reading the picture. Entry 0 is the
                 // background's metafile, and the metafile reader's message must come through
                 // unchanged.
                 o["data"] = QString::fromLatin1(QByteArray("not a metafile").toBase64());
                 p[0] = o;
                 r["pictures"] = p;
             });
         },
         "Metafile is not valid"},
        {"picture of an unknown kind",
         [] {
             return edited([](QJsonObject& r) {
                 QJsonArray p = r["pictures"].toArray();
                 QJsonObject o = p[0].toObject();
                 o["extension"] = "png";
                 p[0] = o;
                 r["pictures"] = p;
             });
         },
         "Unknown picture file extension (.png)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf([&] { parseReport(c.bytes()); }), c.error);
    }
    EXPECT_EQ(errorOf([&] { loadReportFile(path("none.bvr")); }),
              "Cannot open file \"" + path("none.bvr").toStdString() + "\"");
    // A file that opens but holds no report names itself after the reason.
    QFile damaged(path("damaged.bvr"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Version 2 must stay one the reader does not support, here and in the table above.
    damaged.write(edited([](QJsonObject& r) { r["version"] = 2; }));
    // Closing flushes the buffered bytes to disk before loadReportFile opens the file.
    damaged.close();
    EXPECT_EQ(errorOf([&] { loadReportFile(path("damaged.bvr")); }),
              "Report file version 2 is not supported in " + path("damaged.bvr").toStdString());
    EXPECT_EQ(errorOf([&] { saveReportFile({Page()}, path("no/such/r.bvr")); }), "Unable to write to r.bvr");
}

} // namespace
