/*
 * Keeps the picture and schedules a repaint when it changes; painting draws it unscaled, or
 * nothing when it is null.
 */
#include "platform/widgets/Image.h"

#include <QPainter>

namespace brov::widgets {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void TImage::clear()
{
    picture_ = QImage();
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.setClipRect(rect());
    p.drawImage(QPoint(0, 0), picture_);
}

} // namespace brov::widgets
