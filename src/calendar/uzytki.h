#pragma once
// Small calendar utilities without state: ISO 8601 week numbers for the week
// column of the month page, the date of Easter Sunday for the "eastersunday"
// placeholder, and the word extraction that placeholder filling is built on.
// Dates go through DateSerial, so a year outside 1 to 9999 or a day that does
// not exist raises "Invalid argument to date encode" here as everywhere.

#include <cstdint>
#include <string>
#include <string_view>

namespace brov::calendar {

// 52 or 53.
int IsoWeeksInYear(int64_t year);
// The ISO 8601 week (1 to 53) of a date; early January may lie in the last week
// of the year before and late December in week 1 of the next one.
int IsoWeekOfYear(int64_t year, int month, int day);

// The serial of Easter Sunday (Gregorian rule, also before 1583); a whole number.
double EasterSunday(int64_t year);

// The raw word after the first occurrence of marker in text (empty when there is
// none), cut at the first delimiter, lower-cased in A to Z unless it holds "¤".
// Delimiters, "|", the apostrophe and "¤" are recognised by the characters'
// Windows-1250 bytes (text::ansiByte). The word keeps its UTF-8 characters, and
// its byte length is that of the text it was cut from, as lower-casing touches
// A to Z alone.
std::string ExtractPlaceholder(std::string_view text, std::string_view marker);

// A path label: the caption shows the path up to and including its first
// separator, " ... " and the part from its last separator, lower-cased in A to
// Z; the hint is the whole path without a trailing separator. The hint keeps
// the file's case, as file names are case-sensitive here. "\" and "/" both
// separate; an empty path gives an empty caption and hint.
struct ShortPath {
    std::string caption;
    std::string hint;
};
ShortPath ShortenPath(std::string_view path);

} // namespace brov::calendar
