/*
 * Paints small pages into images and checks the result by the colour of single points and by the
 * bounds of the ink in an area. Each test builds a page from labels, pictures, shapes or bands,
 * paints it, then probes in page units just inside and just outside the edges that matter. Small
 * offsets and tolerances keep the probes clear of pixels that an edge covers in part. The page
 * helpers switch off what would disturb a probe, such as auto-sizing and outlines.
 */
#include "platform/report/PagePainter.h"

#include "ReportTestSupport.h"
#include "platform/picture/TestPictures.h"
#include "platform/report/Band.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/TextLayout.h"

namespace {

using namespace brov::report;
using namespace brov::testing;
using brov::picture::Picture;

class RenderTest : public ReportTest {};

Label* label(Page& page, const QRect& box, const QString& caption, int size = 20)
{
    Label* l = page.create<Label>();
    // Must come before the geometry and the caption: a label that sizes itself would give up the
    // box the test asks for.
    l->setAutoSize(false);
    l->setGeometry(box.x(), box.y(), box.width(), box.height());
    Font f = page.font;
    f.size = size;
    f.color = clBlack;
    l->setFont(f);
    // Leaves the sheet visible around the letters, so that only the text counts as ink.
    l->setTransparent(true);
    l->setCaption(caption);
    return l;
}

Shape* rectangle(Page& page, const QRect& box, TColor color)
{
    Shape* s = page.create<Shape>();
    s->setGeometry(box.x(), box.y(), box.width(), box.height());
    s->brush().color = color;
    // With no outline the brush colour reaches the very edge of the box, which the edge probes
    // rely on.
    s->pen().style = FillStyle::Clear;
    return s;
}

TEST_F(RenderTest, AnEmptyPageIsWhitePaper)
{
    const QImage image = paint(Page());
    EXPECT_TRUE(isWhite(image.pixel(0, 0)));
    // The last pixel is checked as well, since rounding the sheet to whole pixels could leave a
    // bare row or column there.
    EXPECT_TRUE(isWhite(image.pixel(image.width() - 1, image.height() - 1)));
}

TEST_F(RenderTest, AlignmentPlacesEachLineInTheBox)
{
    const QRect box(100, 100, 200, 40);
    struct Case {
        const char* what;
        Alignment alignment;
    } const cases[] = {{"left", Alignment::Left}, {"centred", Alignment::Center}, {"right", Alignment::Right}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        // Three and six of the same letter, so the second line must be twice as wide as the first.
        // Lines of different length also show that each is aligned by itself and not the text as
        // one block.
        Label* l = label(page, box, QStringLiteral("MMM\rMMMMMM"));
        l->setAlignment(c.alignment);
        const QImage image = paint(page);
        // The short first line and the long second line, each found by its ink.
        const double lh = lineHeight(l->font(), page.unitsPerPoint());
        const QRectF first = ink(image, QRectF(box.left(), box.top(), box.width(), lh));
        const QRectF second = ink(image, QRectF(box.left(), box.top() + lh, box.width(), lh));
        ASSERT_FALSE(first.isEmpty());
        ASSERT_FALSE(second.isEmpty());
        EXPECT_NEAR(second.width(), 2 * first.width(), 4);
        switch (c.alignment) {
        case Alignment::Left:
            EXPECT_NEAR(first.left(), box.left(), 3);
            EXPECT_NEAR(second.left(), box.left(), 3);
            break;
        case Alignment::Center:
            EXPECT_NEAR(first.center().x(), box.center().x(), 2);
            EXPECT_NEAR(second.center().x(), box.center().x(), 2);
            break;
        case Alignment::Right:
            // QRect::right() is left + width - 1, here 299, while the box ends at 300; hence the
            // sum.
            EXPECT_NEAR(first.right(), box.left() + box.width(), 3);
            EXPECT_NEAR(second.right(), box.left() + box.width(), 3);
            break;
        }
        // Nothing outside the box.
        EXPECT_TRUE(ink(image, QRectF(0, 0, 561, 99)).isEmpty());
        EXPECT_TRUE(ink(image, QRectF(0, 141, 561, 200)).isEmpty());
    }
}

TEST_F(RenderTest, LinesThatDoNotFitTheHeightAreNotPrinted)
{
    Page page;
    Label* l = label(page, QRect(100, 100, 200, 10), QStringLiteral("M\rM\rM"));
    const double lh = lineHeight(l->font(), page.unitsPerPoint());
    // Room for two and a half lines: the third would fit only in part and must be left out whole,
    // not cut through.
    l->setHeight(int(2.5 * lh));
    const QImage image = paint(page);
    EXPECT_FALSE(ink(image, QRectF(100, 100, 200, lh)).isEmpty());
    EXPECT_FALSE(ink(image, QRectF(100, 100 + lh, 200, lh)).isEmpty());
    EXPECT_TRUE(ink(image, QRectF(100, 100 + 2 * lh + 0.5, 200, 50)).isEmpty());
}

TEST_F(RenderTest, OpaqueLabelsFillTheirBoxTransparentOnesDoNot)
{
    Page page;
    // Grey over the whole sheet tells a label that paints white from one that paints nothing. The
    // captions are empty, so the fill must not depend on there being text.
    rectangle(page, QRect(0, 0, 561, 397), clGray);
    Label* transparent = label(page, QRect(50, 50, 100, 50), QString());
    Label* opaque = label(page, QRect(200, 50, 100, 50), QString());
    opaque->setTransparent(false);
    Label* red = label(page, QRect(350, 50, 100, 50), QString());
    red->setTransparent(false);
    red->setColor(clRed);
    (void)transparent;
    const QImage image = paint(page);
    EXPECT_TRUE(near(at(image, 100, 75), 128, 128, 128, 5));
    EXPECT_TRUE(isWhite(at(image, 250, 75)));
    EXPECT_TRUE(isRed(at(image, 400, 75)));
}

TEST_F(RenderTest, FramesDrawTheChosenSidesInsideTheBox)
{
    const QRect box(100, 100, 100, 60);
    struct Case {
        const char* what;
        bool top, bottom, left, right;
        int width; // points
    } const cases[] = {
        {"right and bottom, as the grid's cells", false, true, false, true, 1},
        {"all four, as the week labels", true, true, true, true, 1},
        {"top only", true, false, false, false, 1},
        {"left only, thick", false, false, true, false, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        Label* l = label(page, box, QString());
        l->frame().drawTop = c.top;
        l->frame().drawBottom = c.bottom;
        l->frame().drawLeft = c.left;
        l->frame().drawRight = c.right;
        l->frame().color = rgb(0, 0, 255);
        l->frame().width = c.width;
        const QImage image = paint(page);
        // A 1 point line is about 0.67 units wide, so a probe 0.3 units in falls inside it. The
        // probes lie at x = 150 or y = 130, away from the corners, where a neighbouring side would
        // colour them too.
        const double in = 0.3; // a third of a unit inside each edge
        // Compared with the flag itself, so a side that was not chosen must stay free of blue.
        EXPECT_EQ(isBlue(at(image, 150, box.top() + in)), c.top);
        EXPECT_EQ(isBlue(at(image, 150, box.top() + box.height() - in)), c.bottom);
        EXPECT_EQ(isBlue(at(image, box.left() + in, 130)), c.left);
        EXPECT_EQ(isBlue(at(image, box.left() + box.width() - in, 130)), c.right);
        // The width is in points: 6 points reach 4 units in, 1 point does not
        // reach 1 unit.
        const double w = c.width * page.unitsPerPoint();
        if (c.left) {
            EXPECT_TRUE(isBlue(at(image, box.left() + w - 0.3, 130)));
            EXPECT_TRUE(isWhite(at(image, box.left() + w + 0.3, 130)));
        }
        EXPECT_TRUE(isWhite(at(image, box.left() - 0.5, 130)));   // never outside
        EXPECT_TRUE(isWhite(at(image, 150, box.top() - 0.5)));
        EXPECT_TRUE(isWhite(at(image, 150, 130)));                // not inside
    }
}

// A 192 x 96 pixel bitmap, left half red, right half blue: 96 x 48 page units
// at its own size (192 pixels are 2 inches = 50.8 mm).
Picture halvesBitmap()
{
    return Picture::loadFromData(encoded(halves(192, 96), "BMP"), QStringLiteral("bmp"), QStringLiteral("/t/h.bmp"));
}

TEST_F(RenderTest, StretchedPicturesFillTheirBox)
{
    const Picture pictures[] = {halvesBitmap(),
                                Picture::loadFromData(redRectangleWmf(1000, 1000, 1000, 0, 0, 500, 1000), "wmf")};
    // The box is four times as wide as high and the bitmap only twice, so filling it means giving
    // up the picture's proportions. Red must then cover 100 to 200, half the box.
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.isVector() ? "metafile" : "bitmap");
        Page page;
        Image* image = page.create<Image>();
        image->setGeometry(100, 100, 200, 50);
        image->setStretch(true);
        image->setPicture(p);
        const QImage out = paint(page);
        EXPECT_TRUE(isRed(at(out, 102, 102)));
        EXPECT_TRUE(isRed(at(out, 198, 148)));
        // Only tested as not red, because this side is blue in the bitmap but need not be in the
        // metafile.
        EXPECT_FALSE(isRed(at(out, 202, 125)));
        EXPECT_TRUE(isWhite(at(out, 99, 125)));
        EXPECT_TRUE(isWhite(at(out, 301, 125)));
    }
}

TEST_F(RenderTest, UnstretchedPicturesKeepTheirOwnSizeAndAreCutAtTheBox)
{
    struct Case {
        const char* what;
        QRect box;
    } const cases[] = {
        {"box larger than the picture", QRect(100, 100, 200, 100)},
        {"box smaller than the picture", QRect(100, 100, 60, 30)},
    };
    // 192 pixels at 96 per inch are 50.8 mm, and 561 units span 297 mm, which gives 95.96.
    const double unitsWide = 192 * 25.4 / 96 * 561 / 297; // about 96
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        Image* image = page.create<Image>();
        image->setGeometry(c.box.x(), c.box.y(), c.box.width(), c.box.height());
        image->setPicture(halvesBitmap());
        const QImage out = paint(page);
        EXPECT_TRUE(isRed(at(out, 101, 101)));
        // The middle of the blue half, at about 172. The large box reaches 300 and shows it; the
        // small one ends at 160 and cuts it off.
        const double blueX = 100 + unitsWide * 0.75;
        const bool blueInside = blueX < c.box.right();
        EXPECT_EQ(isBlue(at(out, blueX, 110)), blueInside);
        EXPECT_TRUE(isWhite(at(out, c.box.left() + c.box.width() + 1, 110)));
        EXPECT_TRUE(isWhite(at(out, 110, c.box.top() + c.box.height() + 1)));
        // Where the box is larger, the space beyond the picture must stay bare: the probes are at
        // about 198 across and 150 down.
        if (c.box.width() > unitsWide)
            EXPECT_TRUE(isWhite(at(out, 100 + unitsWide + 2, 110)));
        if (c.box.height() > unitsWide / 2)
            EXPECT_TRUE(isWhite(at(out, 110, 100 + unitsWide / 2 + 2)));
    }
}

TEST_F(RenderTest, ShapesFillWithTheirBrushAndAClearPenDrawsNoOutline)
{
    Page page;
    Shape* bar = rectangle(page, QRect(61, 59, 481, 14), clGray);
    Shape* outlined = rectangle(page, QRect(100, 200, 100, 50), clWhite);
    outlined->pen().style = FillStyle::Solid;
    outlined->pen().color = clBlack;
    outlined->pen().width = 2;
    Shape* hollow = rectangle(page, QRect(300, 200, 100, 50), clWhite);
    hollow->brush().style = FillStyle::Clear;
    (void)bar;
    Shape* under = rectangle(page, QRect(300, 200, 10, 10), clRed);
    // Created last, the red square would lie on top and the check below would pass whatever the
    // hollow shape painted. At the back it is seen only through that shape.
    page.sendToBack(under);
    const QImage image = paint(page);
    // The bar covers 61 to 542 across and 59 to 73 down; the probes lie 0.2 units inside two
    // opposite corners and the next one 0.2 units outside the left edge.
    EXPECT_TRUE(near(at(image, 61.2, 59.2), 128, 128, 128, 5));
    EXPECT_TRUE(near(at(image, 541.8, 72.8), 128, 128, 128, 5));
    EXPECT_TRUE(isWhite(at(image, 60.8, 65)));
    EXPECT_TRUE(isBlack(at(image, 100.3, 225)));
    EXPECT_TRUE(isWhite(at(image, 150, 225)));
    EXPECT_TRUE(isRed(at(image, 305, 205))); // a clear brush leaves what is below
}

TEST_F(RenderTest, LaterItemsPaintOverEarlierOnesAndBandsGoFirst)
{
    Page page;
    Shape* first = rectangle(page, QRect(100, 100, 100, 100), clRed);
    rectangle(page, QRect(150, 100, 100, 100), 0x00FF0000);
    // The squares overlap from 150 to 200, and the probe lies in the middle of that strip.
    EXPECT_TRUE(isBlue(at(paint(page), 175, 150)));
    page.bringToFront(first);
    EXPECT_TRUE(isRed(at(paint(page), 175, 150)));

    // A band is painted before the page's own items, wherever it is listed,
    // and the items on it are painted with it.
    Page banded;
    // Listed before the band and overlapping it, so painting in plain list order would put the
    // band over this red.
    rectangle(banded, QRect(19, 19, 100, 6), clRed);
    Band* band = banded.create<Band>();
    band->setGeometry(19, 19, 523, 6);
    // Its position counts from the band's corner at 19, so it covers 219 to 229 on the page, and
    // the probe at 224 hits its middle.
    Shape* onBand = rectangle(banded, QRect(200, 0, 10, 6), 0x00FF0000);
    onBand->setParentBand(band);
    const QImage image = paint(banded);
    EXPECT_TRUE(isRed(at(image, 50, 22)));
    EXPECT_TRUE(isWhite(at(image, 150, 22)));
    EXPECT_TRUE(isBlue(at(image, 19 + 205, 22))); // placed from the band's corner
    const auto order = paintingOrder(banded);
    // Listed as rectangle, band, onBand, but painted as band, onBand, rectangle.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], band);
    EXPECT_EQ(order[1], onBand);
}

TEST_F(RenderTest, FontSizesArePointsOnPaperAtAnyResolution)
{
    Page page;
    label(page, QRect(100, 100, 300, 60), QStringLiteral("MMMMMMMM"), 30);
    // ink() gets the same scale as paint(), so both results are in page units and can be compared
    // although one image has three times the resolution.
    const QRectF low = ink(paint(page, 2.0), QRectF(100, 100, 300, 60), 2.0);
    const QRectF high = ink(paint(page, 6.0), QRectF(100, 100, 300, 60), 6.0);
    EXPECT_NEAR(low.width(), high.width(), 1.5);
    EXPECT_NEAR(low.height(), high.height(), 1.5);
    // A capital M of 30 points stands about 0.7 of its size: 14 page units.
    EXPECT_NEAR(high.height(), 0.72 * 30 * page.unitsPerPoint(), 2.5);
}

} // namespace
