/*
 * Carries a theme's fonts and [main] keys between a ttheme and an ini file. Readers and writers
 * are tied only by their section and key names, so a name changed on one side alone makes the
 * saved value come back as its default. The caller picks the set of defaults that fills the gaps.
 * ReadThemeSettings reads the fonts first, so a bad font colour leaves [main] unread.
 */
#include "calendar/ThemeSettings.h"

#include "calendar/Colors.h"
#include "platform/files/Files.h"
#include "platform/settings/IniFile.h"

namespace brov::calendar {

// The fonts repeat ttheme's own initialisers, where clRed is 0x0000FF and clNavy 0x800000, so
// change both places together.
const ThemeDefaults kResetDefaults{
    {"SF Intellivised Outline", 46, "clRed"},
    {"SF Intellivised", 46, "clBlack"},
    {"SF Intellivised Outline", 46, "clNavy"},
    {"Arial", 10, "clBlack"},
    "bv_rose.emf",
    "band_music.wmf",
};

// Editing a value here changes how existing theme files look when they lack that key.
const ThemeDefaults kOpenDefaults{
    {"SF Intellivised Outline", 46, "clBlack"},
    {"SF Intellivised", 46, "clBlack"},
    {"SF Intellivised Outline", 46, "clBlack"},
    {"Arial", 10, "clBlack"},
    "flower.wmf",
    "band_music.wmf",
};

void ReadFont(const settings::IniFile& ini, std::string_view section, TFont& font, const FontDefaults& d)
{
    // Starting afresh drops the previous font: if StringToColor raises, the new name and size
    // stay, with the window text colour and no styles.
    font = TFont{};
    font.name = ini.readString(section, "name", d.name);
    font.size = ini.readInteger(section, "size", d.size);
    font.color = StringToColor(ini.readString(section, "color", d.color));
    font.bold = ini.readBool(section, "style_bold", false);
    font.italic = ini.readBool(section, "style_italic", false);
    font.underline = ini.readBool(section, "style_underline", false);
    font.strikeout = ini.readBool(section, "style_strikeout", false);
}

void WriteFont(settings::IniFile& ini, std::string_view section, const TFont& font)
{
    ini.writeString(section, "name", font.name);
    ini.writeInteger(section, "size", font.size);
    ini.writeString(section, "color", ColorToString(font.color));
    ini.writeBool(section, "style_bold", font.bold);
    ini.writeBool(section, "style_italic", font.italic);
    ini.writeBool(section, "style_underline", font.underline);
    ini.writeBool(section, "style_strikeout", font.strikeout);
}

// A bad colour in font_weekday, for example, leaves font_holiday read, font_weekday partly filled
// and the other two untouched.
void ReadFonts(const settings::IniFile& ini, ttheme& theme, const ThemeDefaults& d)
{
    ReadFont(ini, "font_holiday", theme.font_holiday, d.holiday);
    ReadFont(ini, "font_weekday", theme.font_weekday, d.weekday);
    ReadFont(ini, "font_user_holiday", theme.font_user_holiday, d.user_holiday);
    ReadFont(ini, "font_forenames", theme.font_forenames, d.forenames);
}

void WriteFonts(settings::IniFile& ini, const ttheme& theme)
{
    WriteFont(ini, "font_holiday", theme.font_holiday);
    WriteFont(ini, "font_weekday", theme.font_weekday);
    WriteFont(ini, "font_user_holiday", theme.font_user_holiday);
    WriteFont(ini, "font_forenames", theme.font_forenames);
}

void WriteMainKeys(settings::IniFile& ini, const ttheme& theme)
{
    ini.writeString("main", "name", theme.name);
    ini.writeString("main", "picture_holiday", theme.picture_holiday);
    ini.writeString("main", "picture_left", theme.picture_left);
    // ReadMainKeys does not read this key, so it has no effect on how [main] is loaded.
    ini.writeString("main", "version", "1.70");
    ini.writeBool("main", "sunday_like_weekday", theme.sunday_like_weekday);
    ini.writeString("main", "forename_file", theme.forename_file);
    ini.writeString("main", "holiday_file", theme.holiday_file);
    ini.writeBool("main", "draw_frames", theme.draw_frames);
    ini.writeBool("main", "weeks_numbers", theme.weeks_numbers);
    ini.writeBool("main", "outside_numbers", theme.outside_numbers);
}

namespace {

// A relative path names a file of the program folder, so a shipped theme can
// name the shipped files (holidays/polska.hln) wherever the program lies; a
// full path, a Windows path (a drive or a leading backslash) and the empty
// path, which means no file, are taken as they stand.
std::string ReadFilePath(const settings::IniFile& ini, std::string_view key, const std::string& defaultValue)
{
    std::string path = ini.readString("main", key, defaultValue);
    // A colon anywhere counts as a drive, so "my:names.hlf" is taken as it stands, while
    // "names.hlf" gets the program folder in front.
    const bool relative = !path.empty() && path.front() != '/' && path.front() != '\\' &&
                          path.find(':') == std::string::npos;
    return relative ? files::programFolder() + path : path;
}

} // namespace

// A missing key still assigns its default, so no [main] value of the previous theme survives a
// complete read.
void ReadMainKeys(const settings::IniFile& ini, ttheme& theme, const ThemeDefaults& defaults)
{
    theme.name = ini.readString("main", "name", "Default");
    // Pictures live in temp/: a name read from a file never reaches past it.
    theme.picture_holiday = files::bareFileName(ini.readString("main", "picture_holiday", defaults.picture_holiday));
    theme.picture_left = files::bareFileName(ini.readString("main", "picture_left", defaults.picture_left));
    theme.sunday_like_weekday = ini.readBool("main", "sunday_like_weekday", false);
    // The default passes through the relative-path test too; it already starts with the program
    // folder, which would be added twice if that folder were itself relative.
    theme.forename_file = ReadFilePath(ini, "forename_file", DefaultForenameFile());
    theme.holiday_file = ReadFilePath(ini, "holiday_file", "");
    theme.draw_frames = ini.readBool("main", "draw_frames", false);
    theme.weeks_numbers = ini.readBool("main", "weeks_numbers", false);
    theme.outside_numbers = ini.readBool("main", "outside_numbers", false);
}

std::string DefaultForenameFile()
{
    // No slash is inserted, so programFolder() has to end with one.
    return files::programFolder() + "holidays/default.hlf";
}

} // namespace brov::calendar
