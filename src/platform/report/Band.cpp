/*
 * Fills the band's box unless it is transparent, then draws the frame on top of the fill.
 */
#include "platform/report/Band.h"

#include <QPainter>

namespace brov::report {

void Band::paint(PaintContext& context, QPointF origin) const
{
    const QRectF box(origin + QPointF(left(), top()), QSizeF(width(), height()));
    if (!transparent_)
        context.painter.fillRect(box, toQColor(color_));
    paintFrame(context, box);
}

} // namespace brov::report
