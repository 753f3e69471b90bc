#pragma once
// A drawn shape: a rectangle (or ellipse, or a line through the box's middle)
// filled with its brush and outlined with its pen; a clear brush or pen paints
// nothing.

#include "platform/report/Item.h"

namespace brov::report {

enum class ShapeType { Rectangle, Circle, HorizontalLine, VerticalLine };
enum class FillStyle { Solid, Clear };

struct Brush {
    TColor color = clWhite;
    FillStyle style = FillStyle::Solid;
    bool operator==(const Brush&) const = default;
};

struct Pen {
    TColor color = clBlack;
    FillStyle style = FillStyle::Solid;
    int width = 1; // points
    bool operator==(const Pen&) const = default;
};

class Shape : public Item {
public:
    Shape() = default;
    const char* className() const override { return "TQRShape"; }
    std::unique_ptr<Item> clone() const override { return std::make_unique<Shape>(*this); }
    void paint(PaintContext& context, QPointF origin) const override;
    bool isTransparent() const override { return brush_.style == FillStyle::Clear; }

    ShapeType shape() const { return shape_; }
    void setShape(ShapeType shape) { shape_ = shape; }
    Brush& brush() { return brush_; }
    const Brush& brush() const { return brush_; }
    Pen& pen() { return pen_; }
    const Pen& pen() const { return pen_; }

private:
    ShapeType shape_ = ShapeType::Rectangle;
    Brush brush_;
    Pen pen_;
};

} // namespace brov::report
