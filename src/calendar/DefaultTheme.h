#pragma once
// The default theme in config.ini: resetting the current theme from it, writing
// it from the theme editor, and clearing the open theme's files out of temp/.

#include "calendar/Theme.h"

#include <string>

namespace brov::calendar {

// The reset after the temp clean-up: sizes both day tables for year, copies the
// two shipped pictures into temp/ (keeping files already there), then reads the
// day texts, fonts and [main] keys of settingsPath into theme and empties the
// month backgrounds. A colour that is no colour raises the conversion error;
// what was read before it stays.
void ReadDefaultTheme(ttheme& theme, ttheme& edit_theme, int64_t year, const std::string& settingsPath);

// Writes the four font sections and [main] as the whole new content of
// configPath. The new file is written beside the old one and renamed over it,
// so a failed write ("Unable to write to %s") keeps the old configuration.
void SaveDefaultTheme(const ttheme& theme, const std::string& configPath);

// Deletes holidays.ini and every picture that theme names from temp/; reports
// nothing, whatever fails.
void delete_temp(const ttheme& theme);

} // namespace brov::calendar
