/*
 * Paints one shape in page units, first its fill and outline inside the item's box and then the
 * item's frame around it.
 */
#include "platform/report/Shape.h"

#include <QPainter>

#include <algorithm>

namespace brov::report {

void Shape::paint(PaintContext& context, QPointF origin) const
{
    QPainter& p = context.painter;
    const QRectF box(origin + QPointF(left(), top()), QSizeF(width(), height()));
    const bool outline = pen_.style != FillStyle::Clear && pen_.width > 0;
    // One device pixel in page units, the thinnest an outline gets: at 2 device pixels per unit
    // that is 0.5. The lower limit of 1e-6 avoids a division by zero.
    const double minimum = 1.0 / std::max(1e-6, context.devicePixelsPerUnit);
    const double t = outline ? std::max(pen_.width * context.unitsPerPoint, minimum) : 0.0;
    // The outline lies inside the box, so a shape never paints past it.
    const QRectF inner = box.adjusted(t / 2, t / 2, -t / 2, -t / 2);
    p.save();
    // Only the ellipse is smoothed; straight edges stay sharp.
    p.setRenderHint(QPainter::Antialiasing, shape_ == ShapeType::Circle);
    QPen pen = outline ? QPen(toQColor(pen_.color), t, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin) : QPen(Qt::NoPen);
    switch (shape_) {
    case ShapeType::Rectangle:
    case ShapeType::Circle:
        p.setPen(pen);
        p.setBrush(brush_.style == FillStyle::Clear ? QBrush(Qt::NoBrush) : QBrush(toQColor(brush_.color)));
        if (shape_ == ShapeType::Rectangle)
            p.drawRect(outline ? inner : box);
        else
            p.drawEllipse(outline ? inner : box);
        break;
    case ShapeType::HorizontalLine:
        if (outline) {
            p.setPen(pen);
            // The square cap adds half the pen's width at both ends, which makes up for the inset:
            // in a box from 0 to 10 with t = 2, the line runs from 1 to 9 and covers 0 to 10.
            p.drawLine(QPointF(inner.left(), box.center().y()), QPointF(inner.right(), box.center().y()));
        }
        break;
    case ShapeType::VerticalLine:
        if (outline) {
            p.setPen(pen);
            p.drawLine(QPointF(box.center().x(), inner.top()), QPointF(box.center().x(), inner.bottom()));
        }
        break;
    }
    // Restored first, so the frame does not inherit the shape's pen, brush or smoothing.
    p.restore();
    paintFrame(context, box);
}

} // namespace brov::report
