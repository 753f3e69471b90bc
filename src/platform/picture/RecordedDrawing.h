#pragma once
// A drawing kept as the list of its steps, played onto any painter as often as
// needed: shapes filled and outlined, images, and the clip region they are
// drawn through. It stays a vector drawing on every device, a PDF included.
// Images are kept decoded, so a replay costs only the painting.

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include <vector>

class QPainter;

namespace brov::picture {

class RecordedDrawing {
public:
    // Fills path with brush, then outlines it with pen (either may be empty).
    void shape(const QPainterPath& path, const QBrush& brush, const QPen& pen);
    void image(const QRectF& target, const QImage& image);
    // What follows is drawn only inside region, until the next clip or unclip;
    // after unclip it is drawn everywhere again.
    void clip(const QPainterPath& region);
    void unclip();

    // Plays the steps in the painter's coordinates, inside the clip the painter
    // already has.
    void play(QPainter& painter) const;

private:
    struct Step {
        enum class Kind { Shape, Image, Clip, Unclip } kind;
        QPainterPath path;
        QBrush brush;
        QPen pen;
        QRectF target;
        QImage image;
    };
    std::vector<Step> steps_;
};

} // namespace brov::picture
