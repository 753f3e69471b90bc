#pragma once
// The frame of a report item: the chosen sides of its box as lines, drawn
// inside the box, in a colour and a width in points.

#include "platform/report/Color.h"

namespace brov::report {

struct Frame {
    bool drawTop = false;
    bool drawBottom = false;
    bool drawLeft = false;
    bool drawRight = false;
    TColor color = clBlack;
    int width = 1; // points
    bool any() const { return drawTop || drawBottom || drawLeft || drawRight; }
    bool operator==(const Frame&) const = default;
};

} // namespace brov::report
