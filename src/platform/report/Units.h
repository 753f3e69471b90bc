#pragma once
// Page units: the page is laid out at zoom 50 of a 96-per-inch screen, so 561
// units span the 297 mm of an A4 sheet's long side. Positions and sizes of items
// are whole page units; font sizes and frame widths are points on paper.

namespace brov::report {

inline constexpr double kDesignUnitsPerMm = 561.0 / 297.0; // at zoom 50
inline constexpr double kDesignZoom = 50.0;
inline constexpr double kMmPerPoint = 25.4 / 72.0;
inline constexpr double kMmPerPixel = 25.4 / 96.0; // a picture's own pixels

inline constexpr double unitsPerMm(double zoom)
{
    return kDesignUnitsPerMm * zoom / kDesignZoom;
}

inline constexpr double unitsPerPoint(double zoom)
{
    return unitsPerMm(zoom) * kMmPerPoint;
}

} // namespace brov::report
