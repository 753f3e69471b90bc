// Text to extended-precision number with the program's decimal separator.
#include "formula/StrToFloat.h"
#include "platform/text/Error.h"

#include "formula/FormulaTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <string>

namespace brov::formula {
namespace {

// One accepted text. The separator travels with the row and goes to strToFloat as an argument, so
// the rows don't depend on the program-wide setting. The value is a long double because 1e4000 and
// 3.6e-4951 lie outside what a double can hold.
struct Reads {
    const char* why;
    const char* text;
    char separator;
    long double value;
};

// ctest lists each row under what it checks.
void PrintTo(const Reads& row, std::ostream* os)
{
    *os << row.why;
}

// The expected values are the compiler's own reading of the same literals.
const Reads kReads[] = {
    {"a whole number", "45815", '.', 45815},
    {"a decimal point", "1.5", '.', 1.5L},
    {"a decimal comma", "1,5", ',', 1.5L},
    {"rounded to the nearest extended value", "0.1", '.', 0.1L},
    {"rounded with a comma", "0,1", ',', 0.1L},
    {"a negative literal", "-2.25", '.', -2.25L},
    {"a plus sign", "+7", '.', 7},
    {"an exponent", "2e5", '.', 2e5L},
    {"an upper-case exponent", "2E5", '.', 2e5L},
    {"a negative exponent", "2e-5", '.', 2e-5L},
    {"an exponent with +", "2e+5", '.', 2e5L},
    {"beyond double", "1e4000", '.', 1e4000L},
    {"the largest value", "1.18973149535723176502e4932", '.', 1.18973149535723176502e4932L},
    {"a denormal", "3.6e-4951", '.', 3.6e-4951L},
    {"an underflow is 0", "1e-5000", '.', 0},
    {"blanks around", "  12  ", '.', 12},
    {"nothing after the separator", "3.", '.', 3},
    {"nothing before the separator", ".5", '.', 0.5L},
    {"many digits", "123456789012345678901234567890", '.', 123456789012345678901234567890.0L},
};

class StrToFloatReads : public ::testing::TestWithParam<Reads> {};

TEST_P(StrToFloatReads, TheValue)
{
    const Reads& c = GetParam();
    // Compared exactly, with no tolerance: where long double is wider than double, a 0.1 that had
    // passed through double would differ from 0.1L and fail.
    EXPECT_EQ(strToFloat(c.text, c.separator), c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, StrToFloatReads, ::testing::ValuesIn(kReads));

struct Refuses {
    const char* why;
    const char* text;
    char separator;
};

// ctest lists each row under what it checks.
void PrintTo(const Refuses& row, std::ostream* os)
{
    *os << row.why;
}

// The two ends of the range differ. Too large a number raises: 1.18973149535723176502e4932 is
// still read in kReads, while 1.19e4932 must be refused here. Too small a number, such as 1e-5000,
// reads as 0.
const Refuses kRefuses[] = {
    {"empty", "", '.'},
    {"blanks only", "  ", '.'},
    {"a sign only", "-", '.'},
    {"a separator only", ".", '.'},
    {"a comma under a point", "1,5", '.'},
    {"a point under a comma", "1.5", ','},
    {"beyond the range", "1e5000", '.'},
    {"beyond the range, negative", "-1e5000", '.'},
    {"just beyond the largest value", "1.19e4932", '.'},
    {"an exponent without digits", "1e", '.'},
    {"an exponent sign without digits", "1e+", '.'},
    {"a blank after the sign", "- 1", '.'},
    {"two numbers", "1 2", '.'},
    {"infinity", "inf", '.'},
    {"not a number", "nan", '.'},
    {"hexadecimal", "0x10", '.'},
    {"two signs", "--1", '.'},
    {"a tab", "\t1", '.'},
};

class StrToFloatRefuses : public ::testing::TestWithParam<Refuses> {};

TEST_P(StrToFloatRefuses, WithTheConversionError)
{
    const Refuses& c = GetParam();
    try {
        long double v = strToFloat(c.text, c.separator);
        // Reached only when nothing was thrown, so a text accepted by mistake is reported with the
        // number it gave.
        FAIL() << "'" << c.text << "' read as " << static_cast<double>(v);
    } catch (const Error& e) {
        // The message quotes the text exactly as it was passed, with its blanks or tab, so
        // trimming for the conversion must not change what is reported.
        EXPECT_EQ(e.what(), "'" + std::string(c.text) + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StrToFloatRefuses, ::testing::ValuesIn(kRefuses));

TEST(StrToFloat, IgnoresTheCLibraryLocale)
{
    // A Qt program sets the C library's locale from the environment; a Polish one
    // would make the C library read "1.5" as 1.
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite what the returned pointer
    // refers to.
    std::string keep = saved ? saved : "C";
    // scripts/install-deps generates pl_PL.UTF-8.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "pl_PL.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        << "no locale with a decimal comma on this machine";
    // Both conversions run under the comma locale; the expectations wait until the old one is
    // back.
    long double point = strToFloat("1.5", '.');
    long double comma = strToFloat("1,5", ',');
    // LC_NUMERIC holds for the whole process, so a changed value would carry over into tests that
    // run later.
    std::setlocale(LC_NUMERIC, keep.c_str());
    EXPECT_EQ(point, 1.5L);
    EXPECT_EQ(comma, 1.5L);
}

} // namespace
} // namespace brov::formula
