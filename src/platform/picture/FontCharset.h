#pragma once
// The bytes of a metafile's 8-bit text records stand for characters of the
// selected font's character set (its lfCharSet), as the platform draws them:
// a Windows code page for the national sets, the Symbol font's own table for
// SYMBOL_CHARSET.

#include <QString>

#include <string_view>

namespace brov::picture {

constexpr int kAnsiCharset = 0;
constexpr int kSymbolCharset = 2;

// The Windows code page of a character set; Windows-1252 for the ANSI and
// default sets and for any set without a code page of its own here, the
// Symbol font included.
int codePageOfCharset(int charset);

// The text that the bytes of a text record draw in a font of that set.
QString decodeInCharset(std::string_view bytes, int charset);

} // namespace brov::picture
