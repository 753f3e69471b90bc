#include "calendar/Placeholders.h"

#include "calendar/uzytki.h"
#include "platform/text/Text.h"

#include <cmath>

namespace brov::calendar {

namespace {

constexpr std::string_view kMarker = "@_";

// |year - argument|, with the argument and the result as unsigned 16-bit numbers.
uint16_t age(int64_t year, int32_t argument)
{
    auto arg = static_cast<uint16_t>(static_cast<uint32_t>(argument) & 0xFFFFu);
    // Unsigned arithmetic wraps instead of overflowing; the low 16 bits of the
    // magnitude come out the same for any year.
    uint64_t y = static_cast<uint64_t>(year);
    uint64_t magnitude = year < static_cast<int64_t>(arg) ? arg - y : y - arg;
    return static_cast<uint16_t>(magnitude & 0xFFFFu);
}

} // namespace

std::string zamien(std::string_view word, int64_t year)
{
    uint16_t years = 0;
    std::string_view name = word;
    size_t bar = word.find('|');
    if (bar != std::string_view::npos) {
        // Converted whatever the name, so "eastersunday|x" fails as well.
        int32_t argument = text::strToInt(word.substr(bar + 1));
        name = word.substr(0, bar);
        years = age(year, argument);
    }
    if (name == "eastersunday")
        return std::to_string(static_cast<int64_t>(std::trunc(EasterSunday(year))));
    if (name == "age")
        return std::to_string(years);
    return {};
}

std::string wypelnij_linie(std::string_view line, int64_t year)
{
    std::string out;
    std::string_view rest = line;
    for (size_t at = rest.find(kMarker); at != std::string_view::npos; at = rest.find(kMarker)) {
        std::string word = ExtractPlaceholder(rest, kMarker);
        out.append(rest.substr(0, at));
        out += zamien(word, year);
        // The word's length is that of its raw text: lower-casing keeps it.
        rest = rest.substr(at + kMarker.size() + word.size());
    }
    out.append(rest);
    return out;
}

} // namespace brov::calendar
