// The shipped forenames file read the way the program reads it: every day of
// a leap year has a text, no day a month lacks has one, and the Windows-1250
// bytes come back as the Polish letters they stand for.

#include "calendar/Theme.h"
#include "platform/files/Files.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const std::string kFile = BROV_PROGRAM_DIR "/holidays/default.hlf";

TEST(DefaultForenames, FillsEveryDayOfALeapYearAndNoOther)
{
    ASSERT_TRUE(brov::files::fileExists(kFile));
    const brov::settings::IniFile ini(kFile);
    int filled = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
            const std::string section = std::to_string(m), key = std::to_string(d);
            const std::string text = ini.readString(section, key, "");
            if (d <= brov::calendar::days(m, 2024)) {
                EXPECT_FALSE(text.empty()) << m << "/" << d;
                filled += !text.empty();
            } else {
                EXPECT_FALSE(ini.valueExists(section, key)) << "a day month " << m << " lacks: " << d;
            }
        }
    EXPECT_EQ(filled, 366);
}

TEST(DefaultForenames, TextsAreWhatThePagePrints)
{
    const brov::settings::IniFile ini(kFile);
    // Letters, spaces and "/" line breaks only, at most two lines that fit
    // the narrow second line of a day cell; a "?" or a stray byte would mean
    // a letter lost on the way through the code page.
    const std::u32string polish = U"ĄĆĘŁŃÓŚŹŻąćęłńóśźż";
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= brov::calendar::days(m, 2024); ++d) {
            const std::string text = ini.readString(std::to_string(m), std::to_string(d), "");
            const std::u32string chars = brov::text::toUtf32(text);
            int lines = 1;
            size_t lineLength = 0, longest = 0;
            for (char32_t c : chars) {
                if (c == U'/') {
                    ++lines;
                    lineLength = 0;
                    continue;
                }
                const bool ok = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U' ' ||
                                polish.find(c) != std::u32string::npos;
                EXPECT_TRUE(ok) << m << "/" << d << ": " << text;
                longest = std::max(longest, ++lineLength);
            }
            EXPECT_LE(lines, 2) << m << "/" << d << ": " << text;
            EXPECT_LE(longest, 20u) << m << "/" << d << ": " << text;
            EXPECT_EQ(text.find("@_"), std::string::npos) << "placeholder on " << m << "/" << d;
        }
}

TEST(DefaultForenames, DecodesToPolishLetters)
{
    const brov::settings::IniFile ini(kFile);
    struct Day {
        int month, day;
        const char* text;
    };
    const Day samples[] = {
        {1, 1, "Mieczysława/Mieszka"},
        {1, 6, "Trzech Króli"},
        {2, 29, "Oswalda/Lecha"},
        {4, 23, "Jerzego/Wojciecha"},
        {6, 29, "Piotra i Pawła"},
        {8, 10, "Wawrzyńca/Bernarda"},
        {11, 1, "Wszystkich Świętych"},
        {12, 24, "Adama i Ewy"},
        {12, 27, "Jana/Żanety"},
        {12, 31, "Sylwestra/Melanii"},
    };
    for (const Day& s : samples)
        EXPECT_EQ(ini.readString(std::to_string(s.month), std::to_string(s.day), ""), s.text)
            << s.month << "/" << s.day;
}

TEST(DefaultForenames, IsStoredInWindows1250WithCrLf)
{
    std::string bytes;
    ASSERT_TRUE(brov::files::readFile(kFile, bytes));
    // Earlier versions read only Windows-1250; "ł" is 0xB3 there.
    EXPECT_FALSE(brov::text::isValidUtf8(bytes));
    EXPECT_NE(bytes.find('\xB3'), std::string::npos);
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
        }
    }
}

} // namespace
