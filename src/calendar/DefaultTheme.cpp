#include "calendar/DefaultTheme.h"

#include "calendar/ThemeFiles.h"
#include "calendar/ThemeSettings.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/files/PendingFile.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <algorithm>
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
        // Declared inside the try block so that the object is destroyed before commit puts the new
        // file in place.
        settings::IniFile ini(pending.path());
        WriteFonts(ini, theme);
        WriteMainKeys(ini, theme);
    } catch (const Error&) {
        written = false;
    }
    // After a failed write commit is not even called. Both kinds of failure end in the same
    // message.
    if (!written || !pending.commit())
        throw Error(format("Unable to write to %s", configPath.c_str()));
}

void delete_temp(const ttheme& theme)
{
    try {
        // Each name goes by the file the page showed for it; every file is
        // found before any is deleted, so one deletion never makes another
        // name find a different file.
        std::vector<std::string> paths{ThemeSettingsPath()};
        auto collect = [&paths](const std::string& name) {
            if (name.empty())
                return;
            const std::string path = TempPicturePath(name);
            if (std::find(paths.begin(), paths.end(), path) == paths.end())
                paths.push_back(path);
        };
        collect(theme.picture_holiday);
        collect(theme.picture_left);
        for (const auto& bg : theme.bg)
            collect(bg);
        for (const auto& month : theme.day_table)
            for (const auto& day : month)
                collect(day.picture);
        for (const auto& path : paths)
            files::deleteFile(path);
    } catch (...) {
        // The clean-up never reports anything.
    }
}

} // namespace brov::calendar
