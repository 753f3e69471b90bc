/*
 * Works out month lengths and keeps the day tables of the two themes at matching sizes.
 */
#include "calendar/Theme.h"

namespace brov::calendar {

bool isLeapYear(int64_t y)
{
    // Century years need a multiple of 400: 2000 is a leap year, 1900 is not.
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

int days(int m, int64_t y)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && isLeapYear(y))
        return 29;
    return (m >= 1 && m <= 12) ? lengths[m - 1] : 0;
}

void size_day_tables(ttheme& theme, ttheme& edit_theme, int64_t y)
{
    // Discards all earlier entries, unlike resize_february.
    theme.day_table.assign(12, {});
    edit_theme.day_table.assign(12, {});
    for (int m = 1; m <= 12; ++m) {
        theme.day_table[static_cast<size_t>(m - 1)].resize(static_cast<size_t>(days(m, y)));
        edit_theme.day_table[static_cast<size_t>(m - 1)].resize(static_cast<size_t>(days(m, y)));
    }
}

void resize_february(ttheme& theme, ttheme& edit_theme, int64_t y)
{
    if (theme.day_table.empty())
        return;
    auto n = static_cast<size_t>(days(2, y));
    // Going from 29 to 28 days drops the entry of 29 February; going back adds an empty one.
    theme.day_table[1].resize(n);
    if (edit_theme.day_table.size() > 1)
        edit_theme.day_table[1].resize(n);
}

} // namespace brov::calendar
