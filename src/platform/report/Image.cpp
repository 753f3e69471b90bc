/*
 * Paints a picture clipped to its box, either stretched or at its own size, with the frame last so
 * that the picture cannot cover it.
 */
#include "platform/report/Image.h"

#include "platform/report/Units.h"

#include <QPainter>

namespace brov::report {

void Image::paint(PaintContext& context, QPointF origin) const
{
    const QRectF box(origin + QPointF(left(), top()), QSizeF(width(), height()));
    if (!picture_.isEmpty() && !box.isEmpty()) {
        QPainter& p = context.painter;
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        if (stretch_) {
            picture_.draw(p, box);
        } else {
            // Pixels become millimetres, then points, then page units, so 96 pixels span 72 points
            // at any zoom.
            const double unitsPerPixel = kMmPerPixel * context.unitsPerPoint / kMmPerPoint;
            picture_.draw(p, QRectF(box.topLeft(), QSizeF(picture_.width() * unitsPerPixel,
                                                          picture_.height() * unitsPerPixel)));
        }
        p.restore();
    }
    paintFrame(context, box);
}

} // namespace brov::report
