#pragma once
// Colours of the report items in the stored form $00BBGGRR. System colours are
// $80000000 plus the index of a system colour (clWindowText, clBtnFace, ...)
// and are looked up in the application's palette when something is painted.

#include <QColor>

#include <cstdint>

namespace brov::report {

using TColor = uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clWindowText = clSystemColor + 8;
inline constexpr TColor clWindow = clSystemColor + 5;
inline constexpr TColor clBtnFace = clSystemColor + 15;

// RGB(r, g, b) in the stored form.
constexpr TColor rgb(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

// clNone gives a transparent colour; a palette-index form ($01......,
// $02......) is taken by its RGB bytes.
QColor toQColor(TColor color);

} // namespace brov::report
