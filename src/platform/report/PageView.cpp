/*
 * Shows one borrowed page as a white sheet with a shadow on a dark ground, keeping the widget's
 * fixed size in step with page and scale.
 */
#include "platform/report/PageView.h"

#include "platform/report/PagePainter.h"

#include <QPainter>

#include <cmath>

namespace brov::report {

PageView::PageView(QWidget* parent) : QWidget(parent)
{
    // paintEvent covers the whole widget itself, so Qt need not fill it first.
    setAutoFillBackground(false);
}

void PageView::setPage(const Page* page)
{
    page_ = page;
    setFixedSize(sizeHint());
    // Asked for explicitly, since a new page of the same size causes no resize.
    update();
}

void PageView::setScale(double pixelsPerMm)
{
    scale_ = std::clamp(pixelsPerMm, 0.05, 40.0);
    setFixedSize(sizeHint());
    update();
}

QSize PageView::sheetPixels() const
{
    if (!page_)
        return QSize(0, 0);
    const QSizeF mm = page_->sheetSizeMm();
    // A 297 x 210 sheet at scale 2 takes 594 x 420 pixels, and sizeHint adds the border to make
    // 618 x 444.
    return QSize(std::max(1, int(std::lround(mm.width() * scale_))), std::max(1, int(std::lround(mm.height() * scale_))));
}

QSize PageView::sizeHint() const
{
    return sheetPixels() + QSize(2 * kBorder, 2 * kBorder);
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!page_)
        return;
    const QRect sheet(QPoint(kBorder, kBorder), sheetPixels());
    painter.fillRect(sheet.translated(3, 3), Qt::black); // shadow
    renderPage(*page_, painter, sheet);
}

} // namespace brov::report
