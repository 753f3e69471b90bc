#pragma once
// Colour values of the settings files: one of the 42 names of the platform's
// colour table, or "$" and eight hexadecimal digits ($00BBGGRR).

#include "calendar/Theme.h"

#include <string>
#include <string_view>

namespace brov::calendar {

// The name when value is a named colour, else "$" and 8 upper-case hex digits.
std::string ColorToString(TColor value);
// A name (without regard to case) or a decimal or "$"-hexadecimal integer;
// anything else raises "'%s' is not a valid integer value".
TColor StringToColor(std::string_view text);

} // namespace brov::calendar
