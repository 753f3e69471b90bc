#pragma once
// A theme's settings file, holidays.ini, as it lies in temp/ while the theme is
// open: the month sections (background and day values "text¤kind¤picture", 0x1E
// separating instead when a field holds "¤"), the four fonts and [main]. Reading
// fills the current theme; writing collects the pictures it names, which go into
// the theme archive with it.

#include "calendar/Theme.h"

#include <string>
#include <string_view>
#include <vector>

namespace brov::calendar {

// The settings file of the open theme: temp/holidays.ini.
std::string ThemeSettingsPath();

// The file in temp/ that a picture name of the theme stands for: the one the
// page shows (files::resolveCaseInsensitive: the exact name, else a file whose
// name differs only in letter case), or temp/ and the name as it stands when
// there is none. The file list and the clean-up of temp/ both go by it.
std::string TempPicturePath(const std::string& name);

// One day value: split at 0x1E when it holds one, else at "¤".
hol SplitDayValue(std::string_view value);

// Reads the month sections, fonts and [main] of settingsPath into theme for the
// chosen year (the day tables already sized and empty), with the defaults of an
// opened theme; reads the forenames file the theme names between the [main]
// keys. A colour that is no colour raises the conversion error.
void ReadThemeSettings(ttheme& theme, ForenamesTable& forenames, int64_t year, const std::string& settingsPath);

// Rewrites the month sections of settingsPath and writes the fonts and [main];
// theme_files receives the files (TempPicturePath) of the backgrounds and day
// pictures.
void WriteThemeSettings(const ttheme& theme, int64_t year, const std::string& settingsPath,
                        std::vector<std::string>& theme_files);

// The files to pack: the settings file, the two theme pictures (TempPicturePath)
// and the collected ones, sorted without regard to case, each path once.
std::vector<std::string> ThemeFileList(const ttheme& theme, const std::string& settingsPath,
                                       const std::vector<std::string>& theme_files);

} // namespace brov::calendar
