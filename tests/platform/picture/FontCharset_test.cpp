#include "platform/picture/FontCharset.h"

#include <gtest/gtest.h>

namespace {

using brov::picture::decodeInCharset;

TEST(FontCharset, TextBytesAreTheLettersOfTheFontsCharacterSet)
{
    struct Case {
        int charset;
        const char* bytes;
        const char* text; // UTF-8
    };
    const Case cases[] = {
        {238, "Weso\xB3ych \x8Cwi\xB9t", "Wesołych Świąt"},
        {186, "Weso\xF9ych \xDAwi\xE0t", "Wesołych Świąt"},
        {0, "Caf\xE9 25 \xB0" "C", "Café 25 °C"},
        {1, "Caf\xE9 \x80", "Café €"},
        {204, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {161, "\xE1\xE2\xE3", "αβγ"},
        {162, "\xF0\xFD\xFE", "ğış"},
        // A set without a code page of its own here reads as the ANSI set.
        {77, "Caf\xE9", "Café"},
        // Markup signs are letters like any other.
        {0, "Tom & Jerry a<b \"c\" 'd' >", "Tom & Jerry a<b \"c\" 'd' >"},
        // The Symbol font: Greek for Latin letters, signs above; bytes it
        // leaves empty draw nothing.
        {2, "abg W p=3", "αβγ Ω π=3"},
        {2, "\xA5\xB0\xB1\xD6\xE5\x80\xFF", "∞°±√∑"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodeInCharset(c.bytes, c.charset), QString::fromUtf8(c.text));
    }
}

} // namespace
