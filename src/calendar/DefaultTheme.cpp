#include "calendar/DefaultTheme.h"

#include "calendar/ThemeSettings.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/files/PendingFile.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Text.h"


#include <vector>

namespace brov::calendar {

void ReadDefaultTheme(ttheme& theme, ttheme& edit_theme, int64_t year, const std::string& settingsPath)
{
    size_day_tables(theme, edit_theme, year);

    const std::string images = files::programFolder() + "images/";
    for (const char* shipped : {"band_music.wmf", "bv_rose.emf"})
        files::copyFile(images + shipped, files::tempFolder() + shipped, true);

    settings::IniFile ini(settingsPath);
    for (int m = 1; m <= 12; ++m) {
        auto& month = theme.day_table[static_cast<size_t>(m - 1)];
        const std::string section = std::to_string(m);
        for (int d = 1; d <= days(m, year); ++d) {
            const std::string key = std::to_string(d);
            if (ini.valueExists(section, key))
                month[static_cast<size_t>(d - 1)].text = ini.readString(section, key, "");
        }
    }

    ReadFonts(ini, theme, kResetDefaults);

    ReadMainKeys(ini, theme, kResetDefaults);

    for (auto& bg : theme.bg)
        bg.clear();
}

void SaveDefaultTheme(const ttheme& theme, const std::string& configPath)
{
    // The whole file is new: it replaces the old one only once every key is
    // in, so a failure loses nothing.
    files::PendingFile pending(configPath, ".new");
    bool written = true;
    try {
        settings::IniFile ini(pending.path());
        WriteFonts(ini, theme);
        WriteMainKeys(ini, theme);
    } catch (const Error&) {
        written = false;
    }
    if (!written || !pending.commit())
        throw Error(format("Unable to write to %s", configPath.c_str()));
}

void delete_temp(const ttheme& theme)
{
    try {
        std::vector<std::string> names;
        auto collect = [&names](const std::string& name) {
            for (const auto& n : names)
                if (text::sameTextAZ(n, name))
                    return;
            names.push_back(name);
        };
        collect("holidays.ini");
        collect(theme.picture_holiday);
        collect(theme.picture_left);
        for (const auto& bg : theme.bg)
            if (!bg.empty())
                collect(bg);
        for (const auto& month : theme.day_table)
            for (const auto& day : month)
                if (!day.picture.empty())
                    collect(day.picture);
        for (const auto& name : names)
            if (!name.empty())
                files::deleteFile(files::tempFolder() + name);
    } catch (...) {
        // The clean-up never reports anything.
    }
}

} // namespace brov::calendar
