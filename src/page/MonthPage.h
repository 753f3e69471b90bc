#pragma once
// Composing the month page on the report template: the day grid starting on
// Monday, the day numbers in the fonts of their kinds, the holiday texts or
// forenames under them, the day pictures beside them, grid lines, week numbers
// and the neighbouring months' day numbers as the theme's switches say, the
// title, the year, the left-margin and the month's background picture.
//
// A failure (a year outside 1 to 9999 before anything changed; a picture that
// cannot be read or a placeholder that cannot be filled half-way) raises
// brov::Error; what was made before it stays on the page.
//
// The page's bitmaps, icons and JPEGs are read and decoded together, on every
// core, before the first item is made; the composition waits for them and
// then takes them in its own order, so the page and its errors are those of
// loading them one by one.

#include "calendar/Theme.h"

#include <QString>

#include <string>
#include <string_view>

class Tf_Print;

namespace brov::page {

inline constexpr int generated_tag = 1000;

struct MonthPageInput {
    int64_t year = 0;
    int month = 0;           // 0 = January
    QString monthName;       // the month list's text of that month
    const calendar::ttheme* theme = nullptr;
    const calendar::ForenamesTable* forenames = nullptr;
    std::string tempFolder;  // ends with "/"
};

void ComposeMonthPage(Tf_Print& print, const MonthPageInput& input);

// Every Old in Text replaced by New, left to right; inserted text is never
// searched again.
std::string ReplaceAll(std::string_view Old, std::string_view New, std::string_view Text);

} // namespace brov::page
