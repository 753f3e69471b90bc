/*
 * Builds the fixed part of the printed page once, in the constructor: paper settings first, then
 * the items, each made by place() on the page qr and remembered in a member pointer that nothing
 * here deletes. Coordinates are template units on a background of 561 by 401, the same units that
 * the month composition scales from. The text helpers layer on each other: weekday() calls
 * textLabel() with a font from boldFont(), and textLabel() calls place().
 */
#include "page/u_prints.h"

#include "platform/report/Band.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"

#include <QFont>

// Null until code outside the constructor assigns it; creating a Tf_Print does not set it.
Tf_Print* f_Print = nullptr;

using namespace brov::report;

namespace {

template <typename T>
T* place(Page& page, const char* name, int left, int top, int width, int height)
{
    T* item = page.create<T>();
    item->setName(QLatin1String(name));
    // Tag 0 differs from generated_tag, so clearing the day grid leaves these items on the page.
    item->setTag(0);
    item->setGeometry(left, top, width, height);
    return item;
}

// A transparent, word-wrapping label of fixed size (AutoSize goes off first,
// so neither the font nor the caption changes the box).
Label* textLabel(Page& page, const char* name, QRect box, Alignment alignment, const Font& font, const char* caption)
{
    Label* l = place<Label>(page, name, box.left(), box.top(), box.width(), box.height());
    l->setAutoSize(false);
    l->setWordWrap(true);
    l->setTransparent(true);
    l->setAlignment(alignment);
    l->setFont(font);
    // Captions hold Polish letters and are decoded as UTF-8, while item names and font faces go
    // through Latin-1 and should stay plain ASCII.
    l->setCaption(QString::fromUtf8(caption));
    return l;
}

Font boldFont(const char* face, int size, TColor color, int charset)
{
    Font f;
    f.name = QLatin1String(face);
    f.size = size;
    f.bold = true;
    f.color = color;
    f.charset = charset;
    return f;
}

Label* weekday(Page& page, const char* name, int left, const char* caption)
{
    // Top 59 and height 13 keep the white text inside the grey bar, which is 14 high from the same
    // top.
    return textLabel(page, name, QRect(left, 59, 66, 13), Alignment::Center, boldFont("Arial", 15, clWhite, 1),
                     caption);
}

} // namespace

Tf_Print::Tf_Print(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("f_Print"));
    setProperty("tag", 0);
    setWindowTitle(QStringLiteral("Print"));
    resize(731, 518);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    qr.title = QStringLiteral(" b");
    qr.paperName = QStringLiteral("A4");
    qr.orientation = Orientation::Landscape;
    qr.marginsMm = QMarginsF(10, 10, 10, 10);
    qr.columns = 1;
    qr.columnSpaceMm = 0;
    qr.zoom = 50;
    qr.font.name = QStringLiteral("Arial");
    qr.font.size = 10;

    bg_img = place<Image>(qr, "bg_img", 0, 0, 561, 401);
    bg_img->setStretch(true);

    // The bar spans 61 to 542, matching the day columns, which start at 61 and end at 541. Its
    // left edge also anchors the week number labels, so moving it moves them.
    QRShape1 = place<Shape>(qr, "QRShape1", 61, 59, 481, 14);
    QRShape1->setShape(ShapeType::Rectangle);
    QRShape1->brush().color = clGray;
    QRShape1->brush().style = FillStyle::Solid;
    QRShape1->pen().style = FillStyle::Clear;

    // These left edges follow the day columns at 61, 130, 199 and so on up to 475 within 3 units;
    // a change to the column step needs a change here.
    l_Monday = weekday(qr, "l_Monday", 63, "poniedziałek");
    l_Tuesday = weekday(qr, "l_Tuesday", 133, "wtorek");
    l_Wednesday = weekday(qr, "l_Wednesday", 202, "środa");
    l_Thursday = weekday(qr, "l_Thursday", 270, "czwartek");
    l_Friday = weekday(qr, "l_Friday", 338, "piątek");
    l_Saturday = weekday(qr, "l_Saturday", 407, "sobota");
    l_Sunday = weekday(qr, "l_Sunday", 475, "niedziela");

    // The strip ends at 12 + 49 = 61, where the grid begins. Without stretching, the picture is
    // not fitted to the box.
    qri_left = place<Image>(qr, "qri_left", 12, 5, 49, 395);
    qri_left->setStretch(false);
    qri_left->frame().drawRight = true;
    qri_left->frame().color = clBlack;
    qri_left->frame().width = 1;

    // The month title and the year, whose captions and colours the composition replaces.
    qr_miech = textLabel(qr, "qr_miech", QRect(24, 16, 521, 39), Alignment::Center,
                         boldFont("Arial Black", 40, clWindowText, 238), "Styczeń");
    // This box, 432 to 537, lies within the month title's 24 to 545, so the two labels depend on
    // being transparent.
    QRL_rok = textLabel(qr, "QRL_rok", QRect(432, 23, 105, 37), Alignment::Right,
                        boldFont("SF Intellivised Outline", 46, clWindowText, 0), "2005");

    TitleBand1 = place<Band>(qr, "TitleBand1", 19, 19, 523, 6);
    TitleBand1->setBandType(BandType::Title);
    TitleBand1->setColor(clWhite);
}

void Tf_Print::qrAfterPreview(QObject*) {}
