#pragma once
// The built-in Polish name days: for each day of the year the forenames in the
// genitive, as a month page prints them ("Piotra i Pawła"), [month-1][day-1].
// The entries for 30 and 31 February and for the 31st of April, June, September
// and November are empty. A forenames file overrides it day by day.

#include <array>
#include <string_view>

namespace brov::calendar {

using DefaultForenamesTable = std::array<std::array<std::string_view, 31>, 12>;

// Constant-initialised, so it may be read during the start-up of other units.
extern const DefaultForenamesTable default_forenames;

} // namespace brov::calendar
