/*
 * Converts between UTF-8 and the single-byte Windows code pages, and holds the rules by which text
 * is compared, read as a number, trimmed and quoted. nextCodePoint and appendUtf8 are the decoder
 * and encoder beneath the conversions. codePage() builds a page's table on first use and keeps it
 * for later calls. On writing, encodeForReading tries Windows-1250 first and then puts the result
 * to the same tests that decodeFile applies, so writer and reader agree on the encoding. The
 * decimal separator is the other state kept between calls.
 */
#include "platform/text/Text.h"

#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <map>
#include <mutex>
#include <unordered_map>

namespace brov::text {

namespace {

// A single-byte Windows code page, as iconv decodes it. The tables are made by
// asking iconv for each byte once, so iconv stays the one source of the mapping.
struct CodePage {
    std::array<char32_t, 256> toUnicode{};
    std::unordered_map<char32_t, unsigned char> fromUnicode;
};

CodePage makeCodePage(int number)
{
    CodePage page;
    std::string name = "CP" + std::to_string(number);
    // The "LE" in the name fixes the byte order and keeps iconv from writing a byte-order mark, so
    // one character is exactly four bytes.
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    for (int b = 0; b < 256; ++b) {
        // A byte stands for its own number until iconv says otherwise. ASCII is never asked about,
        // and if the page cannot be opened at all, every byte keeps this value.
        char32_t cp = static_cast<char32_t>(b);
        if (cd != reinterpret_cast<iconv_t>(-1) && b >= 0x80) {
            char in = static_cast<char>(b);
            unsigned char out[8] = {};
            char* inp = &in;
            size_t inLeft = 1;
            char* outp = reinterpret_cast<char*>(out);
            size_t outLeft = sizeof out;
            // Puts the converter back in its initial state, so that a byte that failed cannot
            // affect the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // outLeft falls from 8 to 4 when exactly one character came out; any other outcome
            // leaves the byte's own number in place.
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) && outLeft == 4)
                cp = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
        }
        page.toUnicode[static_cast<size_t>(b)] = cp;
        // emplace keeps the first entry, so if two bytes gave the same character, encoding would
        // use the lower one.
        page.fromUnicode.emplace(cp, static_cast<unsigned char>(b));
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    return page;
}

const CodePage& codePage(int number)
{
    static std::mutex mutex;
    static std::map<int, CodePage> pages;
    // The lock covers both search and insertion. The reference handed out stays valid after it is
    // released, because std::map does not move its elements and none is erased or changed.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = pages.find(number);
    if (it == pages.end())
        it = pages.emplace(number, makeCodePage(number)).first;
    return it->second;
}

char defaultDecimalSeparator()
{
    // The user's locale, as the environment gives it at start.
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that saved points to, and the
    // old locale has to be restored from it below.
    std::string keep = saved ? saved : "C";
    char sep = '.';
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* lc = std::localeconv();
        if (lc && lc->decimal_point && lc->decimal_point[0])
            sep = lc->decimal_point[0];
    }
    std::setlocale(LC_NUMERIC, keep.c_str());
    return sep;
}

char& decimalSeparatorRef()
{
    // The locale is asked once, on the first call from either the getter or the setter; a later
    // change of locale has no effect here.
    static char sep = defaultDecimalSeparator();
    return sep;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

void appendUtf8(std::string& out, char32_t cp)
{
    // The prefix of the first byte tells the length and each later byte carries six bits. U+0141
    // (Ł) takes the second branch: 0x141 >> 6 is 5, giving 0xC5, and the low six bits are 1,
    // giving 0x81.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t nextCodePoint(std::string_view s, size_t& pos)
{
    // pos must lie inside s, since the first byte is read without a check; callers test for the
    // end themselves.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(pos);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 1) {
        ++pos;
        return b;
    }
    // A stray continuation byte or a sequence cut off by the end of the text. Moving a single byte
    // lets decoding pick up again at the next good lead byte.
    if (len == 0 || pos + static_cast<size_t>(len) > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    // Masks off the length prefix: 0x7F >> len leaves 5, 4 or 3 payload bits for lengths 2, 3 and
    // 4.
    char32_t cp = b & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        unsigned char c = byte(pos + static_cast<size_t>(i));
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest value that needs each length, indexed by len. It refuses overlong forms: 0xC0
    // 0x80 decodes to 0, which is below 0x80. Surrogates and values past U+10FFFF are refused as
    // well.
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += static_cast<size_t>(len);
    return cp;
}

bool isValidUtf8(std::string_view s)
{
    size_t pos = 0;
    while (pos < s.size()) {
        size_t start = pos;
        char32_t cp = nextCodePoint(s, pos);
        // U+FFFD may also be written in the text itself. Only then did the decoder move three
        // bytes over exactly EF BF BD; for an invalid byte it moves one.
        if (cp == 0xFFFD && !(pos - start == 3 && s.substr(start, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

char32_t nextCodePointAt(std::string_view utf8)
{
    size_t pos = 0;
    return utf8.empty() ? U'\0' : nextCodePoint(utf8, pos);
}

std::u32string toUtf32(std::string_view utf8)
{
    std::u32string out;
    // Enough for the longest result, as each code point uses up at least one byte.
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size())
        out += nextCodePoint(utf8, pos);
    return out;
}

std::string fromUtf32(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::string decode(std::string_view bytes, int number)
{
    const CodePage& page = codePage(number);
    std::string out;
    // A lower bound only: bytes from 0x80 up grow to two or more in UTF-8.
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, page.toUnicode[static_cast<unsigned char>(c)]);
    return out;
}

std::string encode(std::string_view utf8, int number, bool* lossless)
{
    const CodePage& page = codePage(number);
    std::string out;
    out.reserve(utf8.size());
    bool all = true;
    size_t pos = 0;
    while (pos < utf8.size()) {
        // A byte that is not UTF-8 arrives as U+FFFD, which the Windows pages lack, so it becomes
        // '?' and counts as a loss. A '?' already in the text is found in the table and does not.
        char32_t cp = nextCodePoint(utf8, pos);
        auto it = page.fromUnicode.find(cp);
        if (it == page.fromUnicode.end()) {
            out += '?';
            all = false;
        } else {
            out += static_cast<char>(it->second);
        }
    }
    if (lossless)
        *lossless = all;
    return out;
}

int codePageOfCharset(int charset, int systemCodePage)
{
    switch (charset) {
    case 0: return 1252;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return systemCodePage;
    }
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool startsWithByteOrderMark(std::string_view bytes)
{
    // substr stops at the end of a shorter text, so fewer than three bytes simply compare unequal.
    return bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

// Valid UTF-8 holding at least one multi-byte sequence: what a Linux text editor
// saves. Pure ASCII is left to the code page, whose first half it is.
bool isMultiByteUtf8(std::string_view bytes)
{
    // The first high byte settles that the text is not ASCII, and then the whole text is checked:
    // a single invalid byte anywhere sends all of it to the code page.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return isValidUtf8(bytes);
    return false;
}

// The reader's one test, which the writer asks too: bytes it would take for
// UTF-8 must never be written as Windows-1250.
bool readsAsUtf8(std::string_view bytes)
{
    return startsWithByteOrderMark(bytes) || isMultiByteUtf8(bytes);
}

// Windows-1250 when every character fits and the bytes read back as this very
// text (some letter pairs, such as "ÓŁ" = 0xD3 0xA3, are valid UTF-8), so that
// earlier versions read what is written; otherwise the UTF-8 after utf8Mark.
std::string encodeForReading(std::string_view utf8, std::string_view utf8Mark)
{
    // Pure ASCII comes back unchanged, without a mark. Text that is not valid UTF-8 is never
    // lossless, so it leaves through the second path with its bytes untouched.
    bool lossless = false;
    std::string ansi = encode(utf8, 1250, &lossless);
    if (lossless && !readsAsUtf8(ansi))
        return ansi;
    std::string out(utf8Mark);
    out += utf8;
    return out;
}

} // namespace

std::string decodeFile(std::string_view bytes, int fallbackCodePage)
{
    // The mark decides alone: what follows it is returned without a check for valid UTF-8.
    if (startsWithByteOrderMark(bytes))
        return std::string(bytes.substr(kByteOrderMark.size()));
    if (isMultiByteUtf8(bytes))
        return std::string(bytes);
    return decode(bytes, fallbackCodePage);
}

std::string encodeFile(std::string_view utf8)
{
    return encodeForReading(utf8, kByteOrderMark);
}

std::string encodeName(std::string_view utf8)
{
    return encodeForReading(utf8, {});
}

unsigned char ansiByte(char32_t ch)
{
    const CodePage& page = codePage(1250);
    auto it = page.fromUnicode.find(ch);
    return it == page.fromUnicode.end() ? kNoAnsiByte : it->second;
}

char32_t ansiChar(unsigned char byte)
{
    return codePage(1250).toUnicode[byte];
}

char32_t lowerAZ(char32_t c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

std::string lowerAZ(std::string_view s)
{
    std::string out(s);
    // Works byte by byte on UTF-8 because every byte of a multi-byte sequence is 0x80 or more and
    // so never falls between 'A' and 'Z'.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    return out;
}

std::string upperAZ(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - ('a' - 'A'));
    return out;
}

int compareTextAZ(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Folding goes to capitals, which fixes where the characters between 'Z' and 'a' sort: '_'
        // (0x5F) comes after every letter, so "a_" is greater than "ab". Bytes are compared
        // unsigned, which puts non-ASCII text after ASCII.
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With an equal beginning, the shorter text comes first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool sameTextAZ(std::string_view a, std::string_view b)
{
    // Folding never changes the length, so texts of different sizes are ruled out before any byte
    // is compared.
    return a.size() == b.size() && compareTextAZ(a, b) == 0;
}

namespace {

bool inWindows1250(char32_t c)
{
    // The round trip is needed because ansiByte answers 0x81 for a character the page lacks. That
    // byte leads back to U+0081, which differs from the character asked about.
    return ansiChar(ansiByte(c)) == c;
}

// The small letter of a capital of Windows-1250, else the character itself. All
// of the code page's letters lie in the Latin blocks of Unicode, whose capital
// and small letters pair up by these ranges.
char32_t lowerAnsiLetter(char32_t c)
{
    char32_t lower = c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no small form; adding
    // 0x20 would give the division sign.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        lower = c + 0x20;
    else if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        lower = c | 1;
    else if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && (c & 1))
        lower = c + 1;
    if (lower == c || c < 0x80)
        return lower;
    // Both halves of a pair must be in the page. U+00C0 (À) is not in Windows-1250, so it stays
    // itself and does not equal U+00E0.
    return inWindows1250(c) && inWindows1250(lower) ? lower : c;
}

} // namespace

bool ansiSameText(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const size_t startA = i;
        const size_t startB = j;
        const char32_t x = nextCodePoint(a, i);
        const char32_t y = nextCodePoint(b, j);
        // Comparing the bytes first lets an invalid byte equal itself. 0xFE and 0xFF both decode
        // to U+FFFD, yet differ here and are refused below.
        if (a.substr(startA, i - startA) == b.substr(startB, j - startB))
            continue;
        // U+FFFD also stands for a byte that is no UTF-8.
        if (x == 0xFFFD || y == 0xFFFD || lowerAnsiLetter(x) != lowerAnsiLetter(y))
            return false;
    }
    // The loop ends with the shorter text, so anything left over in the other makes them unequal.
    return i == a.size() && j == b.size();
}

bool tryStrToInt(std::string_view s, int32_t& value)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Refuses an empty text and a sign or prefix with no digits after it, such as "-" or "0x".
    if (i >= s.size())
        return false;
    uint64_t acc = 0;
    for (; i < s.size(); ++i) {
        int d = base == 16 ? hexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
        // Blanks are allowed only in front; one after the digits fails here like any other
        // character. value is not touched on failure.
        if (d < 0)
            return false;
        acc = acc * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Tested after each digit, so acc is at most 32 bits wide before the next multiplication
        // and cannot overflow its 64 bits, however long the input.
        if (acc > 0xFFFFFFFFull)
            return false;
    }
    if (base == 16) {
        // Hexadecimal gives the 32 bits as they stand: $FFFFFFFF is -1.
        uint32_t bits = static_cast<uint32_t>(acc);
        // Unsigned subtraction wraps as two's complement does: "-$10" gives 0xFFFFFFF0, which is
        // -16.
        value = static_cast<int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    if (negative) {
        // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
        // The negation is done in 64 bits because that value has no positive int32_t.
        if (acc > 0x80000000ull)
            return false;
        value = static_cast<int32_t>(-static_cast<int64_t>(acc));
    } else {
        if (acc > 0x7FFFFFFFull)
            return false;
        value = static_cast<int32_t>(acc);
    }
    return true;
}

int32_t strToInt(std::string_view s)
{
    int32_t v = 0;
    // Copied into a std::string because "%s" needs a terminating zero, which a string_view does
    // not promise.
    if (!tryStrToInt(s, v))
        throw Error(format("'%s' is not a valid integer value", std::string(s).c_str()));
    return v;
}

int32_t strToIntDef(std::string_view s, int32_t fallback)
{
    int32_t v = 0;
    // Out-of-range numbers give the fallback too, not the nearest limit.
    return tryStrToInt(s, v) ? v : fallback;
}

char decimalSeparator()
{
    return decimalSeparatorRef();
}

void setDecimalSeparator(char separator)
{
    decimalSeparatorRef() = separator;
}

std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    // Drops control characters as well as blanks. The cast matters where char is signed: the bytes
    // of a non-ASCII letter would be negative, pass as <= ' ' and be cut off.
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

std::string quoted(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

} // namespace brov::text
