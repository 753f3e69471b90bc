#pragma once
// Curves flattened to points: metafile polygons and polylines are all the
// pictures need, and every reader draws them the same way.

#include "metafiles/Canvas.h"

namespace brov::metafiles {

// Rotation by degrees (clockwise on the page, since y grows downwards),
// then scaling, then a move; applied to whole shapes.
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0; // x' = a x + c y + e, y' = b x + d y + f

    static Transform translate(double dx, double dy);
    static Transform rotate(double degrees);
    static Transform scale(double sx, double sy);
    // This transform applied after inner.
    Transform operator*(const Transform& inner) const;
    Point operator()(Point p) const;
    Points operator()(const Points& points) const;
};

// Builds one outline from straight and cubic Bezier pieces.
class Path {
public:
    explicit Path(Point start);
    Path& lineTo(Point p);
    // Each cubic piece becomes `steps` straight pieces.
    Path& cubicTo(Point c1, Point c2, Point end, int steps = 16);
    const Points& points() const { return points_; }

private:
    Points points_;
};

// A smooth curve through every point (a Catmull-Rom spline), each piece
// between two points becoming `steps` straight pieces.
Points smoothThrough(const Points& points, int steps = 12);

// The corners of an axis-aligned box, clockwise from the top left.
Points rectangle(double left, double top, double right, double bottom);

// A regular star with `tips` tips around centre.
Points starPoints(Point centre, double outer, double inner, int tips, double degrees = 0);

// An ellipse with half-axes rx, ry turned by `degrees` around its centre.
Points ellipsePoints(Point centre, double rx, double ry, double degrees = 0, int steps = 48);

// A stroke of varying width: the outline around a centre line whose width
// goes from `startWidth` to `endWidth` (a tapering leaf rib or a thorn).
Points taperedStroke(const Points& centre, double startWidth, double endWidth);

// Offset of a polyline by `distance` along its left normal.
Points offsetPolyline(const Points& line, double distance);

} // namespace brov::metafiles
