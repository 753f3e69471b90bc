/*
 * Reads and edits an INI file as a list of lines, each keeping its original text beside the
 * section or key name parsed from it. Lookups scan that list, find the first matching header and
 * then search up to the next one. Changes touch only the lines concerned, so comments, blank lines
 * and unrecognised text survive, and each change writes the whole file back at once.
 */
#include "platform/settings/IniFile.h"

#include "platform/files/Files.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Text.h"

namespace brov::settings {

namespace {

// What the find functions return for no match; test for it before using the result as an index.
constexpr size_t npos = static_cast<size_t>(-1);

// CR, LF and the pair CR LF each end one line. A final line break adds no empty line, but breaks
// in a row do: a, CR, LF, LF, b gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        out.push_back(text.substr(start));
    return out;
}

// The length test keeps a lone quote character from counting as both the opening and the closing
// one.
bool enclosedInQuotes(std::string_view value)
{
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

// Trims first, then takes off one pair of quotes, so spaces inside the quotes survive. The length
// limit counts what is left after that.
std::string cutValue(std::string value)
{
    value = text::trim(value);
    if (enclosedInQuotes(value))
        value = value.substr(1, value.size() - 2);
    // 2047 characters, not bytes: a multi-byte character is kept whole or dropped.
    size_t pos = 0, count = 0;
    while (pos < value.size() && count < IniFile::kMaxValueLength) {
        text::nextCodePoint(value, pos);
        ++count;
    }
    value.resize(pos);
    return value;
}

// Names written into the file may not break its line structure.
std::string lineSafe(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

} // namespace

// Mirrors the trimming and unquoting in cutValue: a value with outer spaces, or one already
// wrapped in matching quotes, would come back changed and gives false.
bool IniFile::readsBackWhole(std::string_view value)
{
    return text::trim(value) == value && !enclosedInQuotes(value);
}

IniFile::IniFile(std::string path, int fallbackCodePage) : path_(std::move(path))
{
    load(fallbackCodePage);
}

// Classifies a line without altering its text, which is what save writes back. Lines that are
// blank, start with a semicolon or have no equals sign are neither section nor key, and are merely
// carried along.
IniFile::Line IniFile::parseLine(std::string raw)
{
    Line line;
    line.text = std::move(raw);
    std::string t = text::trim(line.text);
    if (!t.empty() && t.front() == '[') {
        size_t close = t.find(']');
        line.isSection = true;
        // For "[Main]" the bracket is at 5, so 4 characters from position 1 give "Main". Text
        // after the bracket is ignored; without a closing bracket the rest of the line is the
        // name.
        line.section = text::trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return line;
    }
    if (t.empty() || t.front() == ';')
        return line;
    size_t eq = t.find('=');
    if (eq == std::string::npos)
        return line;
    line.isKey = true;
    line.key = text::trim(t.substr(0, eq));
    return line;
}

void IniFile::load(int fallbackCodePage)
{
    lines_.clear();
    std::string bytes;
    // A file that can't be read leaves the list empty, and reads then return their fallbacks.
    if (!files::readFile(path_, bytes))
        return;
    for (auto& l : splitLines(text::decodeFile(bytes, fallbackCodePage)))
        lines_.push_back(parseLine(std::move(l)));
}

// Lines are joined with CR LF whatever break the file had before. On failure it throws, with the
// change already present in lines_.
void IniFile::save() const
{
    std::string out;
    for (const Line& l : lines_) {
        out += l.text;
        out += "\r\n";
    }
    if (!files::writeFileReplacing(path_, text::encodeFile(out)))
        throw Error(format("Unable to write to %s", path_.c_str()));
}

// The first header of that name wins; later sections with the same name are not searched by the
// readers.
size_t IniFile::findSection(std::string_view section) const
{
    std::string name = text::trim(section);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].isSection && text::sameTextAZ(lines_[i].section, name))
            return i;
    return npos;
}

// Gives the index just past the section's last line, which is the next header or the end of the
// list.
size_t IniFile::sectionEnd(size_t header) const
{
    size_t i = header + 1;
    while (i < lines_.size() && !lines_[i].isSection)
        ++i;
    return i;
}

// The header must be a real index: npos + 1 wraps to 0, and the search would run through the lines
// before the first section.
size_t IniFile::findKey(size_t header, std::string_view key) const
{
    std::string name = text::trim(key);
    size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines_[i].isKey && text::sameTextAZ(lines_[i].key, name))
            return i;
    return npos;
}

// The fallback stands in only for a missing section or key; a key with nothing after the equals
// sign gives an empty string.
std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    size_t header = findSection(section);
    if (header == npos)
        return std::string(fallback);
    size_t at = findKey(header, key);
    if (at == npos)
        return std::string(fallback);
    const std::string& t = lines_[at].text;
    // Cuts at the first equals sign, as parseLine does, so "a=b=c" gives "b=c" for key a.
    return cutValue(t.substr(t.find('=') + 1));
}

// Unlike readString, an empty value counts as missing here.
int32_t IniFile::readInteger(std::string_view section, std::string_view key, int32_t fallback) const
{
    std::string v = readString(section, key, "");
    return v.empty() ? fallback : text::strToIntDef(v, fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const
{
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

// Replaces the key's first line in place, adds the key to an existing section, or appends a new
// section. The new line goes through parseLine so that its key is found by later lookups.
void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string keyName = lineSafe(text::trim(key));
    Line line = parseLine(keyName + "=" + lineSafe(value));
    size_t header = findSection(section);
    if (header == npos) {
        // Sets a new section off with one blank line, unless the list is empty or already ends in
        // one.
        if (!lines_.empty() && !text::trim(lines_.back().text).empty())
            lines_.push_back(parseLine(""));
        lines_.push_back(parseLine("[" + lineSafe(text::trim(section)) + "]"));
        lines_.push_back(line);
    } else {
        size_t at = findKey(header, keyName);
        if (at != npos) {
            lines_[at] = line;
        } else {
            // After the section's last non-blank line, so blank separators stay.
            size_t pos = sectionEnd(header);
            // With the header at 0, a key at 1, a blank at 2 and the next header at 3, pos goes
            // from 3 to 2 and the new key lands before the blank. The lower bound keeps it behind
            // its own header.
            while (pos > header + 1 && text::trim(lines_[pos - 1].text).empty())
                --pos;
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(pos), line);
        }
    }
    save();
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int32_t value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

bool IniFile::sectionExists(std::string_view section) const
{
    return findSection(section) != npos;
}

// True also for a key with an empty value, which readString alone cannot tell from a missing key
// with an empty fallback.
bool IniFile::valueExists(std::string_view section, std::string_view key) const
{
    size_t header = findSection(section);
    return header != npos && findKey(header, key) != npos;
}

// Lists the keys in file order, repeated ones once and in their first spelling.
std::vector<std::string> IniFile::readSection(std::string_view section) const
{
    std::vector<std::string> keys;
    size_t header = findSection(section);
    if (header == npos)
        return keys;
    size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (!lines_[i].isKey)
            continue;
        bool seen = false;
        for (const auto& k : keys)
            seen = seen || text::sameTextAZ(k, lines_[i].key);
        if (!seen)
            keys.push_back(lines_[i].key);
    }
    return keys;
}

std::vector<std::string> IniFile::readSections() const
{
    std::vector<std::string> names;
    for (const Line& l : lines_) {
        if (!l.isSection)
            continue;
        bool seen = false;
        for (const auto& n : names)
            seen = seen || text::sameTextAZ(n, l.section);
        if (!seen)
            names.push_back(l.section);
    }
    return names;
}

void IniFile::eraseSection(std::string_view section)
{
    bool erased = false;
    // Windows drops every copy of the section.
    for (size_t header = findSection(section); header != npos; header = findSection(section)) {
        // Erasing shifts the lines behind it, so the loop searches afresh each time instead of
        // keeping an index.
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)));
        erased = true;
    }
    // The file is not rewritten when no section matched.
    if (erased)
        save();
}

// Removes the first matching line; a later line with the same key in that section is then the one
// found.
void IniFile::deleteKey(std::string_view section, std::string_view key)
{
    size_t header = findSection(section);
    if (header == npos)
        return;
    size_t at = findKey(header, key);
    if (at == npos)
        return;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
    save();
}

} // namespace brov::settings
