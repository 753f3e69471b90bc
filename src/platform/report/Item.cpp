/*
 * Stores an item's box with negative sizes raised to 0, and paints its frame as filled strips
 * inside that box.
 */
#include "platform/report/Item.h"

#include <QPainter>

#include <algorithm>

namespace brov::report {

void Item::setGeometry(int left, int top, int width, int height)
{
    box_ = QRect(left, top, std::max(0, width), std::max(0, height));
}

void Item::paintFrame(PaintContext& context, const QRectF& box) const
{
    if (!frame_.any() || frame_.width <= 0)
        return;
    const double minimum = 1.0 / std::max(1e-6, context.devicePixelsPerUnit);
    // At least one device pixel, at most the box's own sides: with 0.5 device pixels per unit the
    // minimum is 2 units, but a box 1 unit high gets 1.
    const double t = std::min({std::max(frame_.width * context.unitsPerPoint, minimum), box.width(), box.height()});
    const QColor color = toQColor(frame_.color);
    QPainter& p = context.painter;
    if (frame_.drawTop)
        p.fillRect(QRectF(box.left(), box.top(), box.width(), t), color);
    if (frame_.drawBottom)
        p.fillRect(QRectF(box.left(), box.bottom() - t, box.width(), t), color);
    if (frame_.drawLeft)
        p.fillRect(QRectF(box.left(), box.top(), t, box.height()), color);
    if (frame_.drawRight)
        p.fillRect(QRectF(box.right() - t, box.top(), t, box.height()), color);
}

} // namespace brov::report
