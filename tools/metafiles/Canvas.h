#pragma once
// The drawing surface the shipped pictures are drawn on. Coordinates are
// millimetres from the top left corner of the picture, y growing downwards;
// each metafile writer turns them into its own logical units and records.

#include <cstdint>
#include <vector>

namespace brov::metafiles {

struct Point {
    double x = 0;
    double y = 0;
};

struct Colour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Colour&) const = default;
};

using Points = std::vector<Point>;

class Canvas {
public:
    virtual ~Canvas() = default;

    // Outline of the shapes that follow; width in millimetres.
    virtual void setPen(Colour colour, double width) = 0;
    virtual void noPen() = 0;
    // Fill of the closed shapes that follow.
    virtual void setBrush(Colour colour) = 0;
    virtual void noBrush() = 0;

    virtual void polygon(const Points& points) = 0;
    virtual void polyline(const Points& points) = 0;
    // The ellipse inscribed in the axis-aligned box.
    virtual void ellipse(Point topLeft, Point bottomRight) = 0;
};

} // namespace brov::metafiles
