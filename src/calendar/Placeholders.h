#pragma once
// Placeholder filling. Holiday texts, forenames and national-holiday formulas may
// hold "@_" followed by a word; before a text is printed or evaluated each such
// placeholder is replaced by its value for the chosen year:
//   @_eastersunday    the serial of that year's Easter Sunday, a whole number
//   @_age|1990        the years between 1990 and the chosen year (0 to 65535)
// Any other word vanishes with its marker. Errors are not caught here: a bad
// argument raises "'%s' is not a valid integer value", and "eastersunday" for a
// year outside 1 to 9999 raises "Invalid argument to date encode".

#include <cstdint>
#include <string>
#include <string_view>

namespace brov::calendar {

// The value of one word (as ExtractPlaceholder gives it) for the chosen year.
std::string zamien(std::string_view word, int64_t year);
// line with every placeholder replaced by its value for the chosen year. Values
// are never scanned again, so a value cannot form a new placeholder.
std::string wypelnij_linie(std::string_view line, int64_t year);

} // namespace brov::calendar
