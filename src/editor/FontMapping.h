#pragma once
// Theme fonts on screen: a theme's TFont (face, points, four styles) as a
// QFont, and a chosen font and colour back. Stored colours become QColors
// through report::toQColor, which also maps the system colours.

#include "calendar/Theme.h"

#include <QColor>
#include <QFont>

namespace brov::editor {

// Always a plain $00BBGGRR value: a chosen colour is no system colour.
calendar::TColor toTColor(const QColor& color);

QFont toQFont(const calendar::TFont& font);
calendar::TFont toTFont(const QFont& font, const QColor& color);

// Colours of the day grid that the report's colour table lacks.
constexpr calendar::TColor clLime = 0x00FF00;
constexpr calendar::TColor clOrange = 0x00A5FF; // red 255, green 165, blue 0

} // namespace brov::editor
