#include "calendar/ThemeFiles.h"

#include "calendar/Forenames.h"
#include "calendar/ThemeSettings.h"
#include "platform/files/CaseLookup.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <utility>

namespace brov::calendar {

namespace {

// The separators of a day value, as Windows-1250 bytes: "¤" and 0x1E.
constexpr unsigned char kCurrencySign = 0xA4;
constexpr unsigned char kRecordSeparator = 0x1E;

// The first character at or after from whose Windows-1250 byte is byte: where
// it begins, and where the text after it begins; npos when there is none.
std::pair<size_t, size_t> findAnsiByte(std::string_view value, unsigned char byte, size_t from = 0)
{
    for (size_t at = from; at < value.size();) {
        size_t next = at;
        if (text::ansiByte(text::nextCodePoint(value, next)) == byte)
            return {at, next};
        at = next;
    }
    return {std::string_view::npos, std::string_view::npos};
}

bool holdsAnsiByte(std::string_view value, unsigned char byte)
{
    return findAnsiByte(value, byte).first != std::string_view::npos;
}

std::vector<std::string> splitAt(std::string_view value, unsigned char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        auto [at, after] = findAnsiByte(value, separator, start);
        if (at == std::string_view::npos) {
            // A separator at the very end adds no empty part.
            if (start < value.size() || parts.empty())
                parts.emplace_back(value.substr(start));
            break;
        }
        parts.emplace_back(value.substr(start, at - start));
        start = after;
    }
    return parts;
}

// The value of a day: "¤" separates, as every version wrote it, unless a field
// holds "¤" itself; then 0x1E separates. Reading drops blanks and control
// characters (0x1E among them) from both ends and then one pair of enclosing
// quotes, so a value that would lose any of that goes in quotes; any other
// value is written as it always was.
std::string dayValue(const hol& day)
{
    std::string value;
    if (!holdsAnsiByte(day.text, kCurrencySign) && !holdsAnsiByte(day.kind, kCurrencySign) &&
        !holdsAnsiByte(day.picture, kCurrencySign)) {
        std::string sign;
        text::appendUtf8(sign, text::ansiChar(kCurrencySign));
        value = day.text + sign + day.kind + sign + day.picture;
        if (settings::IniFile::readsBackWhole(value))
            return value;
    } else {
        const char rs = static_cast<char>(kRecordSeparator);
        value = day.text + rs + day.kind + rs + day.picture;
    }
    return '"' + value + '"';
}

// Blanks and control characters do not count. The cast to unsigned makes the bytes of non-ASCII
// letters, 0x80 and up, count as visible.
bool hasVisibleCharacter(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

} // namespace

std::string ThemeSettingsPath()
{
    return files::tempFolder() + "holidays.ini";
}

std::string TempPicturePath(const std::string& name)
{
    std::string file = files::resolveCaseInsensitive(files::tempFolder(), name);
    return file.empty() ? files::tempFolder() + name : file;
}

hol SplitDayValue(std::string_view value)
{
    const unsigned char separator = holdsAnsiByte(value, kRecordSeparator) ? kRecordSeparator : kCurrencySign;
    std::vector<std::string> parts = splitAt(value, separator);
    hol day;
    day.text = parts.empty() ? std::string() : parts[0];
    if (parts.size() > 1 && hasVisibleCharacter(parts[1]))
        day.kind = parts[1];
    if (parts.size() > 2)
        day.picture = files::bareFileName(parts[2]);
    return day;
}

void ReadThemeSettings(ttheme& theme, ForenamesTable& forenames, int64_t year, const std::string& settingsPath)
{
    settings::IniFile ini(settingsPath);
    for (int m = 1; m <= 12; ++m) {
        const std::string section = std::to_string(m);
        theme.bg[static_cast<size_t>(m - 1)] = files::bareFileName(ini.readString(section, "bg", ""));
        for (int d = 1; d <= days(m, year); ++d) {
            const std::string key = std::to_string(d);
            if (ini.valueExists(section, key))
                theme.day_table[static_cast<size_t>(m - 1)][static_cast<size_t>(d - 1)] =
                    SplitDayValue(ini.readString(section, key, ""));
        }
    }

    ReadFonts(ini, theme, kOpenDefaults);

    ReadMainKeys(ini, theme, kOpenDefaults);
    load_forenames(forenames, theme.forename_file);
}

void WriteThemeSettings(const ttheme& theme, int64_t year, const std::string& settingsPath,
                        std::vector<std::string>& theme_files)
{
    settings::IniFile ini(settingsPath);
    theme_files.clear();
    for (int m = 1; m <= 12; ++m) {
        const std::string section = std::to_string(m);
        ini.eraseSection(section);
        const std::string& bg = theme.bg[static_cast<size_t>(m - 1)];
        if (!bg.empty()) {
            ini.writeString(section, "bg", bg);
            theme_files.push_back(TempPicturePath(bg));
        }
        const auto& month = theme.day_table.at(static_cast<size_t>(m - 1));
        for (int d = 1; d <= days(m, year) && static_cast<size_t>(d) <= month.size(); ++d) {
            const hol& day = month[static_cast<size_t>(d - 1)];
            if (day.text.empty() && day.picture.empty())
                continue;
            ini.writeString(section, std::to_string(d), dayValue(day));
            if (!day.picture.empty())
                theme_files.push_back(TempPicturePath(day.picture));
        }
    }
    WriteFonts(ini, theme);
    WriteMainKeys(ini, theme);
}

std::vector<std::string> ThemeFileList(const ttheme& theme, const std::string& settingsPath,
                                       const std::vector<std::string>& theme_files)
{
    std::vector<std::string> list{settingsPath};
    if (!theme.picture_holiday.empty())
        list.push_back(TempPicturePath(theme.picture_holiday));
    if (!theme.picture_left.empty())
        list.push_back(TempPicturePath(theme.picture_left));
    list.insert(list.end(), theme_files.begin(), theme_files.end());
    // Sorted without regard to case; on a case-sensitive file system only the
    // exact same path is the same file, so only exact repeats go. Two names
    // that differ in case and stand for one file are one path by now.
    std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        int c = text::compareTextAZ(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

} // namespace brov::calendar
