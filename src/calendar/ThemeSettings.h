#pragma once
// The keys that config.ini and a theme's holidays.ini share: four font sections
// and [main], plus the month sections of holidays.ini. Reading fills a ttheme
// key by key, so a failing key leaves the fields after it as they were.

#include "calendar/Theme.h"

#include <string>
#include <string_view>
#include <vector>

namespace brov::settings {
class IniFile;
}

namespace brov::calendar {

struct FontDefaults {
    const char* name;
    int32_t size;
    const char* color;
};

// The defaults of a reset from config.ini and of an opened theme differ in two
// colours and the holiday picture.
struct ThemeDefaults {
    FontDefaults holiday, weekday, user_holiday, forenames;
    const char* picture_holiday;
    const char* picture_left;
};
extern const ThemeDefaults kResetDefaults;
extern const ThemeDefaults kOpenDefaults;

// A new font object from section: name, size, color, then the four styles.
void ReadFont(const settings::IniFile& ini, std::string_view section, TFont& font, const FontDefaults& defaults);
void WriteFont(settings::IniFile& ini, std::string_view section, const TFont& font);

// The four font sections, holiday, weekday, user holiday, forenames, in order.
void ReadFonts(const settings::IniFile& ini, ttheme& theme, const ThemeDefaults& defaults);
void WriteFonts(settings::IniFile& ini, const ttheme& theme);

// [main]: name, picture_holiday, picture_left, version "1.70",
// sunday_like_weekday, forename_file, holiday_file, draw_frames,
// weeks_numbers, outside_numbers.
void WriteMainKeys(settings::IniFile& ini, const ttheme& theme);
// [main] as WriteMainKeys writes it, with defaults for the two pictures. A
// picture is read as its bare file name in temp/ (files::bareFileName); a
// forenames or national-holidays path that is not a full path names a file of
// the program folder.
void ReadMainKeys(const settings::IniFile& ini, ttheme& theme, const ThemeDefaults& defaults);

// The program's own forenames file, the default of forename_file.
std::string DefaultForenameFile();

} // namespace brov::calendar
