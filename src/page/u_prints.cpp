#include "page/u_prints.h"

#include "platform/report/Band.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"

#include <QFont>

Tf_Print* f_Print = nullptr;

using namespace brov::report;

namespace {

template <typename T>
T* place(Page& page, const char* name, int left, int top, int width, int height)
{
    T* item = page.create<T>();
    item->setName(QLatin1String(name));
    item->setTag(0);
    item->setGeometry(left, top, width, height);
    return item;
}

Label* weekday(Page& page, const char* name, int left, const char* caption)
{
    Label* l = place<Label>(page, name, left, 59, 66, 13);
    l->setAutoSize(false);
    l->setWordWrap(true);
    l->setTransparent(true);
    l->setAlignment(Alignment::Center);
    Font f;
    f.name = QStringLiteral("Arial");
    f.size = 15;
    f.bold = true;
    f.color = clWhite;
    l->setFont(f);
    l->setCaption(QString::fromUtf8(caption));
    l->setGeometry(left, 59, 66, 13);
    return l;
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

    QRShape1 = place<Shape>(qr, "QRShape1", 61, 59, 481, 14);
    QRShape1->setShape(ShapeType::Rectangle);
    QRShape1->brush().color = clGray;
    QRShape1->brush().style = FillStyle::Solid;
    QRShape1->pen().style = FillStyle::Clear;

    l_Monday = weekday(qr, "l_Monday", 63, "poniedziałek");
    l_Tuesday = weekday(qr, "l_Tuesday", 133, "wtorek");
    l_Wednesday = weekday(qr, "l_Wednesday", 202, "środa");
    l_Thursday = weekday(qr, "l_Thursday", 270, "czwartek");
    l_Friday = weekday(qr, "l_Friday", 338, "piątek");
    l_Saturday = weekday(qr, "l_Saturday", 407, "sobota");
    l_Sunday = weekday(qr, "l_Sunday", 475, "niedziela");

    qri_left = place<Image>(qr, "qri_left", 12, 5, 49, 395);
    qri_left->setStretch(false);
    qri_left->frame().drawRight = true;
    qri_left->frame().color = clBlack;
    qri_left->frame().width = 1;

    qr_miech = place<Label>(qr, "qr_miech", 24, 16, 521, 39);
    qr_miech->setAutoSize(false);
    qr_miech->setWordWrap(true);
    qr_miech->setTransparent(true);
    qr_miech->setAlignment(Alignment::Center);
    Font title;
    title.name = QStringLiteral("Arial Black");
    title.size = 40;
    title.bold = true;
    title.color = clWindowText;
    title.charset = 238;
    qr_miech->setFont(title);
    qr_miech->setCaption(QStringLiteral("Styczeń"));
    qr_miech->setGeometry(24, 16, 521, 39);

    QRL_rok = place<Label>(qr, "QRL_rok", 432, 23, 105, 37);
    QRL_rok->setAutoSize(false);
    QRL_rok->setWordWrap(true);
    QRL_rok->setTransparent(true);
    QRL_rok->setAlignment(Alignment::Right);
    Font year;
    year.name = QStringLiteral("SF Intellivised Outline");
    year.size = 46;
    year.bold = true;
    year.color = clWindowText;
    year.charset = 0;
    QRL_rok->setFont(year);
    QRL_rok->setCaption(QStringLiteral("2005"));
    QRL_rok->setGeometry(432, 23, 105, 37);

    TitleBand1 = place<Band>(qr, "TitleBand1", 19, 19, 523, 6);
    TitleBand1->setBandType(BandType::Title);
    TitleBand1->setColor(clWhite);
}

void Tf_Print::qrAfterPreview(QObject*) {}
