/*
 * Builds one fixed, heavy month page in memory for measuring the renderer. samplePage decodes
 * three pictures once, then creates the items from back to front: background, headings, then the
 * cells in a six by seven grid. The labels go through addLabel, and the JPEG is encoded from the
 * image that photo draws. Nothing depends on the date or on files, so every run gets the same
 * layout.
 */
#pragma once
// A full month page as the calendar composes it: the template's fixed items,
// forty-two framed cells with a day number, a second line, a framed box and
// two pictures each,
// week labels, a stretched background and a left-margin picture. Pictures are
// a photograph-sized JPEG, a WMF and an EMF, shared as the composition shares
// a holiday picture.

#include "platform/picture/Picture.h"
#include "platform/picture/TestPictures.h"
#include "platform/report/Band.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Page.h"
#include "platform/report/Shape.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

namespace brov::bench {

// Draws 300 squares of 40 by 40 in random colours over a plain ground, which gives the JPEG coder
// detail to keep. The seed is fixed, so the image is the same in each run; squares that start near
// the right or bottom edge are clipped.
inline QImage photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(90, 140, 200));
    for (int i = 0; i < 300; ++i)
        p.fillRect(QRect(int(rng.bounded(w)), int(rng.bounded(h)), 40, 40),
                   QColor(int(rng.bounded(256)), int(rng.bounded(256)), int(rng.bounded(256))));
    return image;
}

// The label is created on the page, and the returned pointer serves for further settings such as a
// frame. Auto-size is turned off so that the box given by l, t, w and h holds whatever the
// caption's length.
inline report::Label* addLabel(report::Page& page, int l, int t, int w, int h, const QString& caption,
                               const report::Font& font, report::Alignment a = report::Alignment::Center)
{
    report::Label* label = page.create<report::Label>();
    label->setAutoSize(false);
    label->setGeometry(l, t, w, h);
    label->setFont(font);
    label->setAlignment(a);
    label->setTransparent(true);
    label->setCaption(caption);
    return label;
}

// Creates 229 items: 13 fixed ones, five for each of the 42 cells, and six week labels. The page
// is returned by value, and no pointer to an item is kept beyond the call.
inline report::Page samplePage()
{
    using namespace report;
    Page page;
    page.title = QStringLiteral(" b");
    // Each picture is loaded once here and handed to many items below, so decoding is not repeated
    // for each cell.
    const picture::Picture jpeg = picture::Picture::loadFromData(testing::encoded(photo(1600, 1200), "JPG", 85), "jpg");
    const picture::Picture wmf =
        picture::Picture::loadFromData(testing::redRectangleWmf(1000, 8000, 1000, 100, 100, 900, 7900), "wmf");
    const picture::Picture emf =
        picture::Picture::loadFromData(testing::redRectangleEmf(5000, 5000, 200, 200, 20, 20, 180, 180), "emf");

    // The background is created first so that the later items lie over it.
    Image* bg = page.create<Image>();
    bg->setGeometry(0, 0, 561, 401);
    bg->setStretch(true);
    bg->setPicture(jpeg);
    Shape* bar = page.create<Shape>();
    bar->setGeometry(61, 59, 481, 14);
    bar->brush().color = clGray;
    bar->pen().style = FillStyle::Clear;
    Font weekday{QStringLiteral("Arial"), 15, clWhite, true};
    const char* names[] = {"poniedziałek", "wtorek", "środa", "czwartek", "piątek", "sobota", "niedziela"};
    const int lefts[] = {63, 133, 202, 270, 338, 407, 475};
    // The seven column headings lie over the grey bar, hence the white font. Their left edges come
    // from a table because the steps between them are 68 to 70, not constant.
    for (int i = 0; i < 7; ++i)
        addLabel(page, lefts[i], 59, 66, 13, QString::fromUtf8(names[i]), weekday);
    Image* left = page.create<Image>();
    left->setGeometry(12, 5, 49, 395);
    left->frame().drawRight = true;
    left->setPicture(wmf);
    addLabel(page, 24, 16, 521, 39, QStringLiteral("Styczeń"), Font{QStringLiteral("Arial Black"), 40, clBlack, true});
    addLabel(page, 432, 23, 105, 37, QStringLiteral("2026"), Font{QStringLiteral("SF Intellivised Outline"), 46, clBlack, true},
             Alignment::Right);
    Band* band = page.create<Band>();
    band->setGeometry(19, 19, 523, 6);

    const Font day{QStringLiteral("SF Intellivised"), 26, clBlack, true};
    const Font names2{QStringLiteral("Arial"), 7, clBlack};
    const Font week{QStringLiteral("Arial"), 12, rgb(180, 180, 180)};
    for (int p = 0; p < 42; ++p) {
        // Column and row of the cell, counted from 0. For p = 8 they are c = 1 and k = 1, so the
        // cell starts at left 130, top 128 and shows the number 9.
        const int c = p % 7, k = p / 7;
        const int top = 78 + k * 50, cellLeft = 61 + c * 69;
        Label* number = addLabel(page, cellLeft, top, 66, 48, QString::number(p + 1), day);
        number->frame().drawRight = number->frame().drawBottom = true;
        // Only the first column carries a week label, numbered 1 to 6. It overlaps the cell's left
        // edge, so it is made opaque, unlike the other labels.
        if (c == 0) {
            Label* w = addLabel(page, 55, top + 3, 13, 14, QString::number(k + 1), week);
            w->setTransparent(false);
            w->frame() = Frame{true, true, true, true, rgb(200, 200, 200), 1};
        }
        addLabel(page, cellLeft, top + 31, 66, 18, QStringLiteral("Mieczysława, Izydora\rWilhelma"), names2);
        Image* pic = page.create<Image>();
        pic->setGeometry(72 + c * 69, top, 16, 16);
        pic->setStretch(true);
        // Cells take the JPEG, the WMF and the EMF in turn, so each kind is drawn 14 times here.
        // The second picture below alternates between WMF and EMF.
        pic->setPicture(p % 3 == 0 ? jpeg : p % 3 == 1 ? wmf : emf);
        page.bringToFront(pic);
        // What a busy theme adds: a framed box and a second picture per cell.
        Label* box = addLabel(page, cellLeft + 2, top + 20, 30, 10, QStringLiteral("*"), names2);
        box->frame() = Frame{true, true, true, true, rgb(200, 200, 200), 1};
        Image* second = page.create<Image>();
        second->setGeometry(cellLeft + 48, top + 2, 14, 14);
        second->setStretch(true);
        second->setPicture(p % 2 ? emf : wmf);
    }
    return page;
}

} // namespace brov::bench
