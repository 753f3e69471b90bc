/*
 * Checks text conversion between UTF-8 and Windows-1250, letter case, integer parsing, quoting and
 * the filling of error patterns, largely from tables of inputs and expected results. encodeFile
 * and decodeFile depend on each other: a written file tells its encoding by nothing but an
 * optional byte-order mark, so the writer has to foresee what the reader will conclude from the
 * bytes. The tests share no state and can run in any order.
 */
#include "platform/text/Error.h"
#include "platform/text/OwnError.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

using namespace brov::text;

TEST(Text, Cp1250RoundTripOfEveryDefinedByte)
{
    // All 256 values are tried, so the few bytes to which Windows-1250 assigns no character have
    // to survive the round trip too.
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        std::string utf8 = decode(one, 1250);
        bool lossless = false;
        EXPECT_EQ(encode(utf8, 1250, &lossless), one) << "byte " << b;
        EXPECT_TRUE(lossless) << "byte " << b;
        EXPECT_EQ(ansiByte(nextCodePointAt(utf8)), static_cast<unsigned char>(b)) << "byte " << b;
    }
}

TEST(Text, AnsiBytesOfPolishAndSpecialCharacters)
{
    struct Case {
        const char* utf8;
        unsigned char byte;
    } cases[] = {
        {"¤", 0xA4}, {"ą", 0xB9}, {"Ą", 0xA5}, {"ł", 0xB3}, {"ż", 0xBF}, {"ś", 0x9C},
        {"ć", 0xE6}, {"ń", 0xF1}, {"€", 0x80}, {"A", 'A'},  {"\x1e", 0x1E},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ansiByte(nextCodePointAt(c.utf8)), c.byte) << c.utf8;
    // Characters Windows-1250 lacks share one byte that no rule lists.
    EXPECT_EQ(ansiByte(U'ñ'), kNoAnsiByte);
    // Cutting a code point down to its low byte would find a wrong match: U+4E2D would become
    // 0x2D, the hyphen, and ñ (U+00F1) would become 0xF1, the byte of ń.
    EXPECT_EQ(ansiByte(U'中'), kNoAnsiByte);
}

TEST(Text, DecodeFileChoosesTheEncoding)
{
    // A byte-order mark settles the encoding and is dropped from the result. Without one, valid
    // UTF-8 is read as such and other bytes as Windows-1250: 0x9C cannot begin a UTF-8 character,
    // so the third row falls to the code page. The last literal is split because the b would
    // otherwise join the hex escape.
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"bom utf8", "\xEF\xBB\xBFza\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "zażółć"},
        {"plain utf8 with multibyte", "\xC5\x9Bwi\xC4\x99ta", "święta"},
        {"cp1250", "\x9Cwi\xEAta", "święta"},
        {"ascii", "abc", "abc"},
        {"cp1250 currency sign", "a\xA4" "b", "a¤b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeFile(c.bytes), c.expected) << c.name;
}

TEST(Text, EncodeFilePrefersCp1250)
{
    EXPECT_EQ(encodeFile("święta"), "\x9Cwi\xEAta");
    EXPECT_EQ(encodeFile("España ñ"), "\xEF\xBB\xBF" "España ñ");
    EXPECT_EQ(decodeFile(encodeFile("España ñ")), "España ñ");
}

// Some Windows-1250 letter pairs are valid UTF-8 ("ÓŁ" is 0xD3 0xA3, one Cyrillic
// letter), and a file beginning with "ď»ż" would start with the byte-order mark:
// written in Windows-1250, such texts would read back as other characters.
TEST(Text, WrittenTextReadsBackAsTheSameText)
{
    enum Form { Windows1250, Utf8 };
    // "Łódź ŚÓŁ.bmp" begins with 0xA3, which cannot start a UTF-8 character, so the text stays in
    // Windows-1250 although it holds the pair 0xD3 0xA3. The bytes of "ćśś", 0xE6 0x9C 0x9C, form
    // one valid three-byte character, so that text needs UTF-8.
    struct Case {
        const char* what;
        std::string text;
        Form form;
    } cases[] = {
        {"ascii", "holidays.ini", Windows1250},
        {"empty", "", Windows1250},
        {"polish", "Zażółć gęślą jaźń", Windows1250},
        {"currency sign", "a¤b", Windows1250},
        {"a pair among bytes that are no UTF-8", "Łódź ŚÓŁ.bmp", Windows1250},
        {"ÓŁ", "STÓŁ.jpg", Utf8},
        {"ÓŚ", "ÓŚMY.bmp", Utf8},
        {"Ół", "Ół", Utf8},
        {"Óś", "Óś", Utf8},
        {"Óą", "Óą", Utf8},
        {"three letters as one character", "ćśś", Utf8},
        {"a pair in a settings text", "[1]\r\n1=ÓŚMY\r\n", Utf8},
        {"byte-order mark look-alike", "ď»żtekst", Utf8},
        {"outside Windows-1250", "España ñ", Utf8},
        {"outside Windows-1250 beside a pair", "ÓŁ 日本", Utf8},
    };
    for (const auto& c : cases) {
        std::string written = encodeFile(c.text);
        EXPECT_EQ(decodeFile(written), c.text) << c.what;
        // The round trip alone would also pass if every text were written as UTF-8, so the bytes
        // are compared too.
        if (c.form == Windows1250)
            EXPECT_EQ(written, encode(c.text, 1250)) << c.what;
        else
            EXPECT_EQ(written, "\xEF\xBB\xBF" + c.text) << c.what;
    }
}

TEST(Text, LowerAZLeavesOtherLettersAlone)
{
    EXPECT_EQ(lowerAZ("ABC Ż xyz 1"), "abc Ż xyz 1");
    EXPECT_EQ(upperAZ("abc ż"), "ABC ż");
    EXPECT_TRUE(sameTextAZ("EasterSunday", "eastersunday"));
    EXPECT_FALSE(sameTextAZ("Ż", "ż"));
    // By plain byte values a (0x61) comes after A (0x41), so this order holds only when case is
    // ignored.
    EXPECT_LT(compareTextAZ("abc", "ABD"), 0);
}

TEST(Text, AnsiSameTextIgnoresTheCaseOfEveryLetterOfTheCodePage)
{
    // In the code page × (0xD7) and ÷ (0xF7) differ by 0x20, as many letter pairs do, yet they are
    // no letters. Ж and Д both lack a byte, so comparing ansiByte results would make them equal.
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"ŁĄKA", "łąka", true},
        {"ŻÓŁW", "żółw", true},
        {"ŚĆŹŃĘ", "śćźńę", true},
        {"ŠŤŽĽŔĂĹĎĐŇŘŮŰŐŢŞ", "šťžľŕăĺďđňřůűőţş", true},
        {"ÁÂÄÇÉËÍÎÔÖÚÜÝ", "áâäçéëíîôöúüý", true},
        {"EasterSunday", "eastersunday", true},
        {"", "", true},
        {"ł", "l", false},
        {"ź", "ż", false},
        {"ab", "abc", false},
        {"×", "÷", false},
        {"ß", "ss", false},
        // Characters outside the code page are no letters of it: only themselves.
        {"Ñ", "ñ", false},
        {"Ж", "ж", false},
        {"Ж", "Д", false},
        {"日本", "日本", true},
        // Bytes that are no UTF-8 are equal only to themselves.
        {"\xA3", "\xB3", false},
        {"\xA3", "\xA3", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ansiSameText(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(ansiSameText(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(Text, StrToIntAccepts)
{
    // Hexadecimal input may fill all 32 bits and is taken as two's complement, so $FFFFFFFF is -1.
    // Decimal input has to lie within the signed range.
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0", 0},        {"42", 42},          {"-7", -7},           {"+7", 7},
        {"  12", 12},    {"$FF", 255},        {"$ff", 255},         {"0x10", 16},
        {"$FFFFFFFF", -1}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"$80000008", INT32_MIN + 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strToInt(c.text), c.value) << c.text;
}

TEST(Text, StrToIntRejectsWithThePlatformText)
{
    for (const char* bad : {"", "abc", "12 ", "1.5", "2147483648", "$", "$1FFFFFFFF", "- 1", "clRedd"}) {
        try {
            strToInt(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const brov::Error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid integer value");
        }
    }
    EXPECT_EQ(strToIntDef("x", 46), 46);
}

TEST(Text, Utf8DecodingNeverOverruns)
{
    // 0xC5 opens a two-byte character whose second byte is missing. Decoding has to stop at the
    // end and give one U+FFFD for it.
    std::string broken = "a\xC5";
    EXPECT_EQ(toUtf32(broken), (std::u32string{U'a', 0xFFFD}));
    // An overlong form of the zero character, which UTF-8 forbids.
    EXPECT_FALSE(isValidUtf8("\xC0\x80"));
    EXPECT_TRUE(isValidUtf8("zażółć"));
}

TEST(Text, QuotedKeepsATextOnOneLine)
{
    // The control characters are given with a length because their text ends in a zero byte, which
    // a plain literal would lose.
    struct Case {
        const char* what;
        std::string text;
        std::string quoted;
    } cases[] = {
        {"plain", "c:temp/a.bmp", "\"c:temp/a.bmp\""},
        {"empty", "", "\"\""},
        {"quotes and backslashes", "c:\\t\"x\"", "\"c:\\\\t\\\"x\\\"\""},
        {"line breaks and tabs", "a\tb\r\nc", "\"a\\tb\\r\\nc\""},
        {"other control characters", std::string("\x07\x1E\0", 3), "\"\\u0007\\u001e\\u0000\""},
        {"bytes above 0x7F as they are", "żółw\x7F", "\"żółw\x7F\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(brov::text::quoted(c.text), c.quoted) << c.what;
}

// The English text of an error of ours: each mark that has an argument is
// filled in one pass, so a file named "100%2.hln" keeps its name.
TEST(OwnError, ItsTextIsThePatternWithTheArgumentsFilledIn)
{
    // In the second row, filling mark after mark would put the second argument into the inserted
    // file name and give "100%1.hln". In the last row %2 has no argument and stays as it is.
    struct Case {
        const char* pattern;
        std::vector<std::string> arguments;
        const char* text;
    } const cases[] = {
        {"in %1, section [%2]: %3", {"a.hln", "4", "1+"}, "in a.hln, section [4]: 1+"},
        {"in %1, section [%2]: %3", {"/t/100%2.hln", "%1", "%3"}, "in /t/100%2.hln, section [%1]: %3"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 and %2, 100% and %", {"one"}, "one and %2, 100% and %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(brov::OwnError(BROV_OWN_TEXT("Test", c.pattern), c.arguments).what(), std::string(c.text))
            << c.pattern;
}
