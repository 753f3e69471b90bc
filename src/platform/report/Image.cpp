/*
 * Paints a picture with its frame on top; pictureRect sets the scale, and paint cuts off whatever
 * runs past the box.
 */
#include "platform/report/Image.h"

#include "platform/report/Units.h"

#include <QPainter>

namespace brov::report {

QRectF Image::box(QPointF origin) const
{
    return QRectF(origin + QPointF(left(), top()), QSizeF(width(), height()));
}

QRectF Image::pictureRect(QPointF origin, double unitsPerPoint) const
{
    const QRectF b = box(origin);
    if (stretch_)
        return b;
    const double unitsPerPixel = kMmPerPixel * unitsPerPoint / kMmPerPoint;
    return QRectF(b.topLeft(), QSizeF(picture_.width() * unitsPerPixel, picture_.height() * unitsPerPixel));
}

void Image::paint(PaintContext& context, QPointF origin) const
{
    const QRectF b = box(origin);
    if (!picture_.isEmpty() && !b.isEmpty()) {
        QPainter& p = context.painter;
        p.save();
        // Intersecting keeps a clip the painter already has; replacing it could let the picture
        // spill outside that.
        p.setClipRect(b, Qt::IntersectClip);
        picture_.draw(p, pictureRect(origin, context.unitsPerPoint));
        p.restore();
    }
    // Called after restore so the frame lies over the picture, and also when there is no picture.
    paintFrame(context, b);
}

} // namespace brov::report
