#pragma once
// Settings files: bracketed sections of key=value lines, read and written key by
// key as the Windows profile functions do. config.ini, a theme's holidays.ini,
// national-holidays, forenames and language files all go through this class.
//
// - Section and key names compare without regard to the case of A to Z.
// - A missing file, section or key gives the caller's default; the first of two
//   equal sections or keys is the one that counts.
// - Values are trimmed, lose one pair of enclosing quotes and are cut to 2047
//   characters on reading.
// - Booleans are written "1"/"0"; any non-zero integer reads as true.
// - Every write replaces the file through a temporary file beside it; a write
//   that fails raises "Unable to write to %s" and leaves the old file as it was.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brov::settings {

class IniFile {
public:
    // fallbackCodePage decodes a file that is not UTF-8 (see text::decodeFile).
    explicit IniFile(std::string path, int fallbackCodePage = 1250);

    const std::string& fileName() const { return path_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    int32_t readInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    // Key names of a section, in file order, each once.
    std::vector<std::string> readSection(std::string_view section) const;
    std::vector<std::string> readSections() const;

    void eraseSection(std::string_view section);
    void deleteKey(std::string_view section, std::string_view key);

    static constexpr size_t kMaxValueLength = 2047;

    // Whether readString gives value back as written (within kMaxValueLength):
    // no blank or control character at either end and no pair of enclosing
    // quotes, which reading drops. A value that fails this reads back whole
    // when it is written inside a pair of double quotes.
    static bool readsBackWhole(std::string_view value);

private:
    struct Line {
        std::string text;    // the line as it stands in the file
        std::string section; // for a section header: its name
        std::string key;     // for a key line: its name
        bool isSection = false;
        bool isKey = false;
    };

    void load(int fallbackCodePage);
    void save() const;
    // Index of the first header of section, or npos.
    size_t findSection(std::string_view section) const;
    // End of the section that starts at header (index of the next header or size).
    size_t sectionEnd(size_t header) const;
    size_t findKey(size_t header, std::string_view key) const;
    static Line parseLine(std::string text);

    std::string path_;
    std::vector<Line> lines_;
};

} // namespace brov::settings
