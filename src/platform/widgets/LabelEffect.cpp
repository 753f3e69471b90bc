/*
 * Draws the caption twice, the shadow first so that the text covers it, and enlarges the size hint
 * by the depth to make room.
 */
#include "platform/widgets/LabelEffect.h"

#include <QPainter>

namespace brov::widgets {

TLabelEffect::TLabelEffect(QWidget* parent) : QLabel(parent) {}

void TLabelEffect::setEffectDepth(int pixels)
{
    depth_ = qMax(0, pixels);
    updateGeometry();
    update();
}

void TLabelEffect::setShadowColor(const QColor& color)
{
    shadow_ = color;
    update();
}

QSize TLabelEffect::sizeHint() const
{
    return QLabel::sizeHint() + QSize(depth_, depth_);
}

void TLabelEffect::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // With a width of 100 and a depth of 2, the text gets 98 pixels and the shifted shadow ends at
    // 100.
    QRect box = contentsRect().adjusted(0, 0, -depth_, -depth_);
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    p.setPen(shadow_);
    p.drawText(box.translated(depth_, depth_), flags, text());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(box, flags, text());
}

} // namespace brov::widgets
