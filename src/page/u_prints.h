#pragma once
// The report template: the page on which every month page is composed. Its
// fixed items (the month background, the grey weekday bar with the Polish
// weekday names, the left-margin picture and the title with month and year)
// stay for the whole run; the composition adds the day grid with tag 1000.

#include "platform/report/Page.h"

#include <QWidget>

namespace brov::report {
class Band;
class Image;
class Label;
class Shape;
}

class Tf_Print : public QWidget {
    Q_OBJECT
public:
    explicit Tf_Print(QWidget* parent = nullptr);

    void qrAfterPreview(QObject* Sender);

    brov::report::Page qr;
    brov::report::Image* bg_img = nullptr;
    brov::report::Shape* QRShape1 = nullptr;
    brov::report::Label* l_Monday = nullptr;
    brov::report::Label* l_Tuesday = nullptr;
    brov::report::Label* l_Wednesday = nullptr;
    brov::report::Label* l_Thursday = nullptr;
    brov::report::Label* l_Friday = nullptr;
    brov::report::Label* l_Saturday = nullptr;
    brov::report::Label* l_Sunday = nullptr;
    brov::report::Image* qri_left = nullptr;
    brov::report::Label* qr_miech = nullptr;
    brov::report::Label* QRL_rok = nullptr;
    brov::report::Band* TitleBand1 = nullptr;
};

extern Tf_Print* f_Print;
