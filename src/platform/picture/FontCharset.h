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

// The text that the bytes of a text record draw in a font of that set. A
// metafile does not say on which system it was written: the default set, and
// any set of no single-byte code page, read as the platform's own default,
// Windows-1252. Outside the symbol set each byte is one character.
QString decodeInCharset(std::string_view bytes, int charset);

} // namespace brov::picture
