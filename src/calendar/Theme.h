#pragma once
// The theme record: everything that shapes a month page. The main window holds
// two of them for the whole run, the current theme and the theme editor's copy.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brov::calendar {

// One day of the day table.
struct hol {
    std::string picture; // bare file name in temp/; empty = none
    std::string text;    // holiday text; "@_" placeholders, "/" line breaks, leading "*"
    std::string kind;    // "n" national, "u" own, empty = none; any other text is kept
    bool operator==(const hol&) const = default;
};

// Colours in the $00BBGGRR form; system colours are $80000000 + index.
using TColor = uint32_t;

// The four properties of a font that the system uses.
// A new font object holds the platform's defaults until its keys are read.
struct TFont {
    std::string name = "MS Sans Serif";
    int32_t size = 8; // points
    TColor color = 0x80000008; // clWindowText
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const TFont&) const = default;
};

// Twelve months, January first; month m-1 holds days(m, year) entries.
using DayTable = std::vector<std::vector<hol>>;

// The fonts start as the default theme's, so a theme whose very first reset
// stops half-way still has four usable fonts.
struct ttheme {
    DayTable day_table;
    TFont font_holiday{"SF Intellivised Outline", 46, 0x0000FF};
    TFont font_weekday{"SF Intellivised", 46, 0x000000};
    TFont font_user_holiday{"SF Intellivised Outline", 46, 0x800000};
    TFont font_forenames{"Arial", 10, 0x000000};
    std::string spare; // always empty; carried along, never stored
    std::string name;
    std::string picture_holiday;
    std::string picture_left;
    std::string forename_file;
    std::string holiday_file;
    bool sunday_like_weekday = false;
    bool draw_frames = false;
    bool weeks_numbers = false;
    bool outside_numbers = false;
    std::array<std::string, 12> bg;
};

// The forenames (name days) of every day: [month-1][day-1].
using ForenamesTable = std::array<std::array<std::string, 31>, 12>;

// Days of month m (1..12) in year y; any year is accepted (0 is a leap year).
int days(int m, int64_t y);
bool isLeapYear(int64_t y);

// Both day tables get twelve months of empty entries for year y.
void size_day_tables(ttheme& theme, ttheme& edit_theme, int64_t y);
// February of both tables to year y's length, keeping its entries; nothing when
// theme's table holds no months yet.
void resize_february(ttheme& theme, ttheme& edit_theme, int64_t y);

} // namespace brov::calendar
