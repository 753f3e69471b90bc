#pragma once
// Text rules of the system. Inside, text is UTF-8. Files keep the 8-bit form that
// earlier versions wrote (Windows-1250 unless they are recognisably UTF-8), and
// every rule that speaks of bytes (separators, placeholder delimiters, formula
// name bytes) looks at a character's Windows-1250 byte, given by ansiByte().

#include <cstdint>
#include <string>
#include <string_view>

namespace brov::text {

// Windows code pages by number (1250, 1251, 1252, ...).
std::string decode(std::string_view bytes, int codePage);
// Characters the code page lacks become '?'; *lossless tells whether any did.
std::string encode(std::string_view utf8, int codePage, bool* lossless = nullptr);
// The Windows code page of a font character set (238 Central European = 1250,
// 0 ANSI = 1252, 204 = 1251, 161 = 1253, ...). The default set (1), and any set
// that names no single-byte page, stand for the code page of the system that
// wrote the text: systemCodePage.
int codePageOfCharset(int charset, int systemCodePage);

// Reading a file's text: UTF-8 when it starts with the byte-order mark (which is
// dropped) or is valid UTF-8 holding a multi-byte sequence; else fallbackCodePage.
std::string decodeFile(std::string_view bytes, int fallbackCodePage = 1250);
// Writing a file's text: Windows-1250 when every character fits and those bytes
// would not be taken for UTF-8 by the rule above (so earlier versions read the
// file), else UTF-8 with a byte-order mark. decodeFile gives the text back.
std::string encodeFile(std::string_view utf8);
// The same choice for a text that has no room for a byte-order mark (an archive
// member name): its UTF-8 goes without one, and reads back as UTF-8 because it is
// valid UTF-8 holding a multi-byte sequence. Bytes that are not UTF-8 at all go
// unchanged. A name beginning with U+FEFF loses that character when read.
std::string encodeName(std::string_view utf8);

bool isValidUtf8(std::string_view bytes);

// One code point from utf8 at pos; pos moves past it. Invalid bytes yield U+FFFD
// and move one byte.
char32_t nextCodePoint(std::string_view utf8, size_t& pos);
// The first code point of utf8 (U+0000 for an empty text).
char32_t nextCodePointAt(std::string_view utf8);
std::u32string toUtf32(std::string_view utf8);
std::string fromUtf32(std::u32string_view text);
void appendUtf8(std::string& out, char32_t cp);

// The Windows-1250 byte of a character. A character that Windows-1250 lacks gives
// kNoAnsiByte, a byte above 0x7F that no rule of the system lists.
constexpr unsigned char kNoAnsiByte = 0x81;
unsigned char ansiByte(char32_t ch);
// The character of a Windows-1250 byte (bytes the page leaves undefined map to
// the C1 control of the same number, so they survive a round trip).
char32_t ansiChar(unsigned char byte);

// Lower-casing and upper-casing of the letters A to Z only.
std::string lowerAZ(std::string_view s);
std::string upperAZ(std::string_view s);
char32_t lowerAZ(char32_t c);
// Equality without regard to the case of A to Z.
bool sameTextAZ(std::string_view a, std::string_view b);
// Ordering without regard to the case of A to Z (-1, 0, 1).
int compareTextAZ(std::string_view a, std::string_view b);
// Equality without regard to the case of any letter of the 8-bit text, as the
// platform's string lists search: A to Z and every other capital and small
// letter pair of Windows-1250 ("ŁĄKA" is "łąka"). A character that Windows-1250
// lacks is no letter of that text, and it and a byte that is no UTF-8 equal
// only themselves.
bool ansiSameText(std::string_view a, std::string_view b);

// Integer conversion of the platform: optional blanks, a sign, then decimal digits
// or "$"/"0x" and hexadecimal digits, within 32 bits. Raises
// "'%s' is not a valid integer value".
int32_t strToInt(std::string_view s);
bool tryStrToInt(std::string_view s, int32_t& value);
int32_t strToIntDef(std::string_view s, int32_t fallback);

// The decimal separator that number conversions use: the user's locale at start,
// settable for tests.
char decimalSeparator();
void setDecimalSeparator(char separator);

std::string trim(std::string_view s);

// s in double quotes as a JSON string: '"', '\\' and the control characters
// below U+0020 escaped (\n, \r, \t, else \u00xx), so the text stays on one
// line and reads back unchanged; every other byte as it is.
std::string quoted(std::string_view s);

} // namespace brov::text
