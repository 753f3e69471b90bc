/*
 * Flattens shapes to plain point lists that the metafile writers can draw as polygons and
 * polylines. Transform places finished lists, Path gathers an outline piece by piece, and the free
 * functions return a whole curve or outline at once. The stroke and offset functions share the
 * vertex normals computed at the top. Closed shapes do not repeat their first point, so they rely
 * on being drawn as polygons.
 */
#include "metafiles/Geometry.h"

#include <cmath>
#include <numbers>

namespace brov::metafiles {

namespace {

// The direction of travel turned a quarter to the left as seen on the page: going right, from
// (0,0) to (2,0), gives (0,-1), which is up because y grows downwards. Coincident points have no
// direction and give a zero vector instead of a division by zero.
Point unitNormal(Point from, Point to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return {0, 0};
    return {dy / length, -dx / length};
}

// Normal at vertex i: the mean of the normals of the pieces beside it.
Point vertexNormal(const Points& line, size_t i)
{
    Point n{0, 0};
    if (i > 0) {
        const Point before = unitNormal(line[i - 1], line[i]);
        n = {n.x + before.x, n.y + before.y};
    }
    if (i + 1 < line.size()) {
        const Point after = unitNormal(line[i], line[i + 1]);
        n = {n.x + after.x, n.y + after.y};
    }
    // The sum is scaled back to length 1, so corners are not mitred: at a right angle the
    // neighbouring pieces end up only about 0.71 of the distance away. Where the line doubles
    // straight back the two normals cancel, and the vertex stays in place.
    const double length = std::hypot(n.x, n.y);
    if (length == 0)
        return {0, 0};
    return {n.x / length, n.y / length};
}

} // namespace

Transform Transform::translate(double dx, double dy)
{
    return {1, 0, 0, 1, dx, dy};
}

Transform Transform::rotate(double degrees)
{
    const double r = degrees * std::numbers::pi / 180.0;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

Transform Transform::scale(double sx, double sy)
{
    return {sx, 0, 0, sy, 0, 0};
}

// The inner move goes through this transform's matrix before this one's own move is added, so the
// order of the factors matters.
Transform Transform::operator*(const Transform& in) const
{
    return {a * in.a + c * in.b, b * in.a + d * in.b,
            a * in.c + c * in.d, b * in.c + d * in.d,
            a * in.e + c * in.f + e, b * in.e + d * in.f + f};
}

Point Transform::operator()(Point p) const
{
    return {a * p.x + c * p.y + e, b * p.x + d * p.y + f};
}

Points Transform::operator()(const Points& points) const
{
    Points out;
    out.reserve(points.size());
    for (const Point& p : points)
        out.push_back((*this)(p));
    return out;
}

Path::Path(Point start) : points_{start} {}

Path& Path::lineTo(Point p)
{
    points_.push_back(p);
    return *this;
}

Path& Path::cubicTo(Point c1, Point c2, Point end, int steps)
{
    // Copied before the loop, because push_back moves the end of the list and may reallocate it.
    // The constructor's start point ensures there is one.
    const Point start = points_.back();
    // Starts at 1 since the start point is already in the list; at i == steps the weights are 0,
    // 0, 0, 1, which lands on end.
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double u = 1 - t;
        const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        points_.push_back({w0 * start.x + w1 * c1.x + w2 * c2.x + w3 * end.x,
                           w0 * start.y + w1 * c1.y + w2 * c2.y + w3 * end.y});
    }
    return *this;
}

Points ellipsePoints(Point centre, double rx, double ry, double degrees, int steps)
{
    const Transform place = Transform::translate(centre.x, centre.y) * Transform::rotate(degrees);
    Points out;
    out.reserve(size_t(steps));
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * std::numbers::pi * i / steps;
        out.push_back(place(Point{rx * std::cos(t), ry * std::sin(t)}));
    }
    return out;
}

Points smoothThrough(const Points& points, int steps)
{
    if (points.size() < 3)
        return points;
    Points out{points.front()};
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // The end points stand in for their missing outer neighbours. Each piece adds its points
        // after p1 up to p2, so three points with 12 steps give 1 + 2 * 12 = 25.
        const Point p0 = points[i == 0 ? 0 : i - 1];
        const Point p1 = points[i];
        const Point p2 = points[i + 1];
        const Point p3 = points[i + 2 < points.size() ? i + 2 : i + 1];
        for (int s = 1; s <= steps; ++s) {
            const double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            auto blend = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
            };
            out.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    return out;
}

Points rectangle(double left, double top, double right, double bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

Points starPoints(Point centre, double outer, double inner, int tips, double degrees)
{
    Points out;
    for (int i = 0; i < 2 * tips; ++i) {
        // Even points are tips and odd ones notches, 180 / tips degrees apart: 36 for five tips.
        // At 0 degrees the first tip points straight up.
        const double r = i % 2 ? inner : outer;
        const double a = (degrees + 180.0 * i / tips) * std::numbers::pi / 180.0;
        out.push_back({centre.x + r * std::sin(a), centre.y - r * std::cos(a)});
    }
    return out;
}

Points taperedStroke(const Points& centre, double startWidth, double endWidth)
{
    Points left, right;
    const size_t n = centre.size();
    for (size_t i = 0; i < n; ++i) {
        // The width follows the vertex index, not the length along the line: three points from
        // width 2 to 0 get half-widths 1, 0.5 and 0 however they are spaced. A single point would
        // otherwise divide by zero.
        const double t = n > 1 ? double(i) / double(n - 1) : 0;
        const double half = (startWidth + (endWidth - startWidth) * t) / 2;
        const Point normal = vertexNormal(centre, i);
        left.push_back({centre[i].x + normal.x * half, centre[i].y + normal.y * half});
        right.push_back({centre[i].x - normal.x * half, centre[i].y - normal.y * half});
    }
    Points out = left;
    // The second side is added backwards so that the outline runs round the stroke without
    // crossing over.
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

Points offsetPolyline(const Points& line, double distance)
{
    Points out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const Point normal = vertexNormal(line, i);
        out.push_back({line[i].x + normal.x * distance, line[i].y + normal.y * distance});
    }
    return out;
}

} // namespace brov::metafiles
