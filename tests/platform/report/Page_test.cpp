/*
 * Checks the page as a container and a measure: its size in units, the order and lifetime of its
 * items, copying, label auto-sizing and colour conversion. Items are made through the page, which
 * hands back plain pointers for naming, tagging and placing them; the order is then compared as a
 * list of names. Generated items are taken away again by their tag, after which a pointer to one
 * of them must not be used.
 */
#include "platform/report/Page.h"

#include "ReportTestSupport.h"
#include "platform/report/Band.h"
#include "platform/report/Color.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"

#include <QPalette>

namespace {

using namespace brov::report;

class PageTest : public brov::testing::ReportTest {};

QStringList names(const Page& page)
{
    QStringList out;
    for (const auto& item : page.items())
        out << item->name();
    return out;
}

Label* label(Page& page, const char* name, int tag = 0)
{
    Label* l = page.create<Label>();
    l->setName(QString::fromLatin1(name));
    l->setTag(tag);
    return l;
}

TEST_F(PageTest, SheetIs561By397UnitsAtZoom50)
{
    // On a 297 mm sheet, 561 units are about 1.89 units per millimetre. The height at zoom 100 is
    // 793, not 2 * 397 = 794, so a size cannot be had by doubling the rounded one of zoom 50.
    struct Case {
        const char* what;
        Orientation orientation;
        int zoom;
        int width, height;
    } const cases[] = {
        {"A4 landscape at the design zoom", Orientation::Landscape, 50, 561, 397},
        {"A4 portrait", Orientation::Portrait, 50, 397, 561},
        {"twice the zoom, twice the units", Orientation::Landscape, 100, 1122, 793},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        page.orientation = c.orientation;
        page.zoom = c.zoom;
        EXPECT_EQ(page.width(), c.width);
        EXPECT_EQ(page.height(), c.height);
    }
    const Page page;
    EXPECT_EQ(page.sheetSizeMm(), QSizeF(297, 210));
    EXPECT_EQ(page.marginsMm, QMarginsF(10, 10, 10, 10));
    EXPECT_EQ(page.font.name, QStringLiteral("Arial"));
    EXPECT_EQ(page.font.size, 10);
}

TEST_F(PageTest, NewItemsGoToTheEndAndBringToFrontMovesThere)
{
    Page page;
    label(page, "a");
    Label* b = label(page, "b");
    label(page, "c");
    EXPECT_EQ(names(page), (QStringList{"a", "b", "c"}));
    page.bringToFront(b);
    EXPECT_EQ(names(page), (QStringList{"a", "c", "b"}));
    page.sendToBack(b);
    EXPECT_EQ(names(page), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(page.findByName(QStringLiteral("c")), page.item(2));
    EXPECT_EQ(page.indexOf(nullptr), -1);
}

TEST_F(PageTest, FreeingATagLeavesTheOtherItemsInTheirOrder)
{
    Page page;
    label(page, "fixed1");
    label(page, "gen1", 1000);
    label(page, "fixed2");
    label(page, "gen2", 1000);
    label(page, "gen3", 1000);
    // gen2 and gen3 are neighbours, so a removal that steps on after each erased item would miss
    // gen3. The result is the number of items removed.
    EXPECT_EQ(page.freeTagged(1000), 3);
    EXPECT_EQ(names(page), (QStringList{"fixed1", "fixed2"}));
    EXPECT_EQ(page.freeTagged(1000), 0);
}

TEST_F(PageTest, AFreedBandTakesItsItemsWithIt)
{
    Page page;
    Label* onBand = label(page, "onBand");
    Band* band = page.create<Band>();
    band->setName(QStringLiteral("band"));
    band->setTag(1000);
    // onBand has tag 0 and stands before its band in the list, so only this link can take it away.
    // The 3 items freed are band, other and onBand.
    onBand->setParentBand(band);
    label(page, "other", 1000);
    label(page, "kept");
    EXPECT_EQ(page.freeTagged(1000), 3);
    EXPECT_EQ(names(page), (QStringList{"kept"}));
}

TEST_F(PageTest, ACopyHasItsOwnItems)
{
    Page page;
    page.title = QStringLiteral(" b");
    Band* band = page.create<Band>();
    Label* l = label(page, "day", 1000);
    l->setParentBand(band);
    l->setCaption(QStringLiteral("1"));

    const Page copy = page;
    // The band has no tag and stays. l points to a freed label until the next line replaces it.
    page.freeTagged(1000);
    l = label(page, "day", 1000);
    l->setCaption(QStringLiteral("2"));

    ASSERT_EQ(copy.itemCount(), 2);
    EXPECT_EQ(copy.title, QStringLiteral(" b"));
    const auto* copied = dynamic_cast<const Label*>(copy.item(1));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->caption(), QStringLiteral("1"));
    // The copied item lies on the copy's band, not on the original's.
    EXPECT_EQ(copied->parentBand(), copy.item(0));
}

TEST_F(PageTest, ANewLabelSizesItselfUntilAutoSizeIsOff)
{
    Page page;
    Label* l = page.create<Label>();
    EXPECT_TRUE(l->autoSize());
    EXPECT_TRUE(l->wordWrap());
    EXPECT_FALSE(l->isTransparent());
    EXPECT_EQ(l->alignment(), Alignment::Left);
    EXPECT_EQ(l->color(), clWhite);
    // Starts 5 units wide, so the growth is due to the caption. Although word wrap is on, the box
    // widens instead of breaking the text at the old width.
    l->setGeometry(10, 10, 5, 5);
    l->setCaption(QStringLiteral("a wide caption"));
    const int grown = l->width();
    EXPECT_GT(grown, 30);
    EXPECT_EQ(l->height(), l->oneLineHeight());
    l->setCaption(QStringLiteral("two\rlines"));
    // The carriage return starts a new line; one unit is allowed for rounding.
    EXPECT_GE(l->height(), 2 * l->oneLineHeight() - 1);
    l->setAutoSize(false);
    l->setGeometry(10, 10, 66, 48);
    l->setCaption(QStringLiteral("a much wider caption than before"));
    EXPECT_EQ(l->geometry(), QRect(10, 10, 66, 48));
}

TEST_F(PageTest, AutoSizeKeepsTheEdgeThatTheAlignmentNames)
{
    for (Alignment a : {Alignment::Left, Alignment::Center, Alignment::Right}) {
        Label l;
        // A new label sizes itself, so this goes off first to hold the box at 100 to 140 while the
        // caption is set. Switching it on again resizes the box: the left edge stays at 100, the
        // right one at 140 or the middle near 120.
        l.setAutoSize(false);
        l.setAlignment(a);
        l.setGeometry(100, 0, 40, 10);
        l.setCaption(QStringLiteral("x"));
        l.setAutoSize(true);
        const int w = l.width();
        if (a == Alignment::Left)
            EXPECT_EQ(l.left(), 100);
        else if (a == Alignment::Right)
            EXPECT_EQ(l.left() + w, 140);
        else
            EXPECT_NEAR(l.left() + w / 2.0, 120, 1);
    }
}

TEST_F(PageTest, ColoursReadTheStoredFormAndTheSystemPalette)
{
    // Read from the running application, so the expected values follow the desktop's theme. Window
    // text and window map to the roles Text and Base. In 0x02123456 the top byte is dropped and
    // the rest is read from the low end: red 0x56, green 0x34, blue 0x12.
    const QPalette palette = QApplication::palette();
    struct Case {
        const char* what;
        TColor color;
        QColor expected;
    } const cases[] = {
        {"$00BBGGRR: red is the low byte", 0x000000FF, QColor(255, 0, 0)},
        {"blue is the third byte", 0x00FF0000, QColor(0, 0, 255)},
        {"grey of the weekday bar", 0x00808080, QColor(128, 128, 128)},
        {"RGB(180,180,180)", rgb(180, 180, 180), QColor(180, 180, 180)},
        {"a palette-index form keeps its RGB bytes", 0x02123456, QColor(0x56, 0x34, 0x12)},
        {"window text", clWindowText, palette.color(QPalette::Active, QPalette::Text)},
        {"button face", clBtnFace, palette.color(QPalette::Active, QPalette::Button)},
        {"window", clWindow, palette.color(QPalette::Active, QPalette::Base)},
        {"an unknown system colour is black", clSystemColor + 200, QColor(Qt::black)},
        {"clNone is transparent", clNone, QColor(Qt::transparent)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toQColor(c.color), c.expected);
    }
    EXPECT_EQ(rgb(200, 200, 200), 0x00C8C8C8u);
}

} // namespace
