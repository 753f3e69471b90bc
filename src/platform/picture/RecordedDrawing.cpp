/*
 * Appends each drawing call as a step to one list, which play walks from first to last, so a clip
 * governs the steps recorded after it.
 */
#include "platform/picture/RecordedDrawing.h"

#include <QPainter>

namespace brov::picture {

void RecordedDrawing::shape(const QPainterPath& path, const QBrush& brush, const QPen& pen)
{
    // With neither fill nor outline nothing would show, so no step is kept.
    if (brush.style() == Qt::NoBrush && pen.style() == Qt::NoPen)
        return;
    steps_.push_back({Step::Kind::Shape, path, brush, pen, {}, {}});
}

void RecordedDrawing::image(const QRectF& target, const QImage& image)
{
    steps_.push_back({Step::Kind::Image, {}, {}, {}, target, image});
}

void RecordedDrawing::clip(const QPainterPath& region)
{
    steps_.push_back({Step::Kind::Clip, region, {}, {}, {}, {}});
}

void RecordedDrawing::unclip()
{
    steps_.push_back({Step::Kind::Unclip, {}, {}, {}, {}, {}});
}

void RecordedDrawing::play(QPainter& painter) const
{
    painter.save();
    // Set before the inner save, so that the restore in a clip step keeps the hints.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The platform stretches a metafile's bitmaps by repeating their pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The painter's own clip lives in the outer state; a clip step goes back
    // to it before narrowing it.
    painter.save();
    for (const Step& step : steps_) {
        switch (step.kind) {
        case Step::Kind::Shape:
            painter.setBrush(step.brush);
            painter.setPen(step.pen);
            painter.drawPath(step.path);
            break;
        case Step::Kind::Image:
            painter.drawImage(step.target, step.image);
            break;
        case Step::Kind::Clip:
            painter.restore();
            painter.save();
            // After clips A and then B, drawing is limited to B within the painter's own clip, no
            // longer to A.
            painter.setClipPath(step.path, Qt::IntersectClip);
            break;
        case Step::Kind::Unclip:
            painter.restore();
            painter.save();
            break;
        }
    }
    // Clip steps pair each restore with a save, so two states remain: the inner one with the last
    // clip, then the caller's.
    painter.restore();
    painter.restore();
}

} // namespace brov::picture
