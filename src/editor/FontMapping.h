#pragma once
// Theme fonts and colours on screen: a theme's TFont (face, points, $00BBGGRR
// colour, four styles) as a QFont and a QColor, and back. System colours
// ($80000000 + index, such as clBtnFace) take the colour of the matching
// palette role.

#include "calendar/Theme.h"

#include <QColor>
#include <QFont>

namespace brov::editor {

QColor toQColor(calendar::TColor color);
// Always a plain $00BBGGRR value: a chosen colour is no system colour.
calendar::TColor toTColor(const QColor& color);

QFont toQFont(const calendar::TFont& font);
calendar::TFont toTFont(const QFont& font, const QColor& color);

// Named colours of the day grid.
constexpr calendar::TColor clRed = 0x0000FF;
constexpr calendar::TColor clLime = 0x00FF00;
constexpr calendar::TColor clOrange = 0x00A5FF; // red 255, green 165, blue 0
constexpr calendar::TColor clBtnFace = 0x8000000F;

} // namespace brov::editor
