#include "calendar/uzytki.h"

#include "calendar/DateSerial.h"
#include "calendar/Theme.h"
#include "platform/text/Text.h"

#include <array>

namespace brov::calendar {

int IsoWeeksInYear(int64_t year)
{
    double jan1 = EncodeDate(year, 1, 1);
    int w = DayOfTheWeek(jan1);
    int daysLeft = isLeapYear(year) ? 366 : 365;
    int count = 0;
    if (w <= 4) {
        // The week holding 1 January is this year's week 1; skip to its Sunday.
        count = 1;
        daysLeft -= 8 - w;
    }
    // A remainder of four days or more holds a Thursday: one more week of this year.
    return count + daysLeft / 7 + (daysLeft % 7 >= 4 ? 1 : 0);
}

int IsoWeekOfYear(int64_t year, int month, int day)
{
    double date = EncodeDate(year, month, day);
    double jan1 = EncodeDate(year, 1, 1);
    int w = DayOfTheWeek(jan1);

    struct Week {
        double monday;
        int number;
    };
    // At most one week before the first Monday and 53 from it.
    std::array<Week, 54> weeks{};
    size_t count = 0;

    // The first Monday on or after 1 January: day 9 - w of January, or the 1st.
    double firstMonday = w == 1 ? jan1 : jan1 + (8 - w);
    bool startsWeekOne = w >= 2 && w <= 4;
    if (w != 1)
        // The week holding 1 January begins in December: it is week 1 when
        // 1 January is a Tuesday to Thursday, else the last week of the year
        // before (year - 1 is at least 1 then, as 1 January of year 1 is a Monday).
        weeks[count++] = {firstMonday - 7, startsWeekOne ? 1 : IsoWeeksInYear(year - 1)};

    int n = IsoWeeksInYear(year);
    int number = startsWeekOne ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        weeks[count++] = {firstMonday + 7.0 * i, number};
        number = number == n ? 1 : number + 1;
    }

    for (size_t i = 0; i < count; ++i)
        if (date >= weeks[i].monday && date <= weeks[i].monday + 6)
            return weeks[i].number;
    // After the last listed week: week 1 of the next year.
    return 1;
}

double EasterSunday(int64_t year)
{
    // Outside these years the date cannot be encoded; refusing first also keeps
    // the arithmetic below far from overflow.
    if (year < 1 || year > 9999)
        return EncodeDate(year, 3, 1);
    int64_t golden = year % 19 + 1;
    int64_t century = year / 100 + 1;
    int64_t x = 3 * century / 4 - 12;         // the solar correction
    int64_t z = (8 * century + 5) / 25 - 5;   // the lunar correction
    int64_t sunday = 5 * year / 4 - x - 10;
    int64_t epact = (11 * golden + 20 + z - x) % 30;
    if (epact < 0)
        epact += 30;
    if ((epact == 25 && golden > 11) || epact == 24)
        ++epact;
    int64_t n = 44 - epact; // the paschal full moon, as a day of March
    if (n < 21)
        n += 30;
    n = n + 7 - (sunday + n) % 7;
    if (n > 31)
        return EncodeDate(year, 4, static_cast<int>(n - 31));
    return EncodeDate(year, 3, static_cast<int>(n));
}

namespace {

constexpr std::array<bool, 256> makeDelimiters()
{
    std::array<bool, 256> d{};
    for (unsigned char b : {0x09, 0x0D, 0x20, 0x22, 0x3B, 0x3C, 0x3E, 0x3F, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x7E,
                            0x84, 0x8B, 0x94, 0x9B})
        d[b] = true;
    for (int b = 0x28; b <= 0x2F; ++b)
        d[static_cast<size_t>(b)] = true;
    return d;
}

constexpr std::array<bool, 256> kDelimiter = makeDelimiters();
constexpr unsigned char kBar = 0x7C;
constexpr unsigned char kApostrophe = 0x27;
constexpr unsigned char kFieldSeparator = 0xA4; // "¤"

} // namespace

std::string ExtractPlaceholder(std::string_view text, std::string_view marker)
{
    if (marker.empty())
        return {};
    size_t at = text.find(marker);
    if (at == std::string_view::npos)
        return {};
    size_t start = at + marker.size();
    size_t pos = start;
    bool quoted = false;
    bool barSeen = false;
    bool holdsSeparator = false;
    while (pos < text.size()) {
        size_t next = pos;
        unsigned char b = text::ansiByte(text::nextCodePoint(text, next));
        if (!quoted && kDelimiter[b])
            break;
        // Inside quotes a further "|" still ends the word, without joining it.
        if (quoted && b == kBar)
            break;
        if (b == kBar)
            barSeen = true;
        if (b == kApostrophe && barSeen)
            quoted = !quoted;
        if (b == kFieldSeparator)
            holdsSeparator = true;
        pos = next;
    }
    std::string word(text.substr(start, pos - start));
    return holdsSeparator ? word : text::lowerAZ(word);
}

ShortPath ShortenPath(std::string_view path)
{
    if (path.empty())
        return {};
    auto separator = [](char c) { return c == '\\' || c == '/'; };
    std::string hint(path);
    if (separator(hint.back()))
        hint.pop_back();
    const std::string lower = text::lowerAZ(hint);
    const size_t first = lower.find_first_of("\\/");
    const size_t last = lower.find_last_of("\\/");
    const std::string head = first == std::string::npos ? std::string() : lower.substr(0, first + 1);
    const std::string tail = last == std::string::npos ? std::string() : lower.substr(last);
    return {head + " ... " + tail, hint};
}

} // namespace brov::calendar
