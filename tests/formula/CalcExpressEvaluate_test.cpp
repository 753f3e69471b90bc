// Values and faults of evaluated formulas, and the component around them.
#include "formula/CalcExpress.h"
#include "formula/FormulaTestSupport.h"
#include "platform/text/Error.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace brov::formula {
namespace {

using test::SeparatorScope;

// Holds more digits than a 64-bit mantissa keeps, and the L suffix matters: a double literal would
// be off from about the 17th digit and fail the 1e-19 tolerances.
constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Uses a new component for each call, so no formula or variable list carries over from one row to
// the next. A rejected formula surfaces at Evaluate, not at SetFormula. The empty default for
// values suits formulas without names; a formula with a name would raise an Error.
long double evaluate(const std::string& formula, std::span<const long double> values = {})
{
    TCalcExpress ce;
    ce.SetFormula(formula);
    return ce.Evaluate(values);
}

// Turns the outcome into one string that can be compared with the expected message. If the formula
// evaluates after all, the returned text holds its value, so the failed comparison shows what came
// out. Exceptions other than Error pass through to the test runner.
std::string faultOf(const std::string& formula)
{
    try {
        long double v = evaluate(formula);
        return "no fault, value " + std::to_string(static_cast<double>(v));
    } catch (const Error& e) {
        return e.what();
    }
}

struct Value {
    const char* why;
    const char* formula;
    long double expected;
    // Relative; 0 asks for the exact value. The tolerances of the transcendental
    // rows are far below what double precision could reach.
    long double tolerance = 0;
    // Decimal separator in force while the row is evaluated; "1,5*2" needs a comma here to be read
    // as 1.5*2.
    char separator = '.';
};

// ctest lists each row under what it checks.
void PrintTo(const Value& row, std::ostream* os)
{
    *os << row.why;
}

// Several rows tell two readings apart by their value: "2^3^2" is 8^2 = 64, where grouping from
// the right would give 2^9 = 512, and "-2^2" is 4 while "- 2^2" is -4, because a minus touching
// the digits belongs to the literal. sin and cos are expected to be exactly 0 at 2^63 and at
// 10^19, not the mathematical value. Constants end in L because a number like 1e4000 does not fit
// a double.
const Value kValues[] = {
    {"zero", "0", 0},
    {"a call and a sum", "sin(0)+2", 2},
    {"division associates to the left", "8/4/2", 1},
    {"subtraction associates to the left", "8-3-2", 3},
    {"precedence of *", "1+2*3", 7},
    {"precedence of ^", "2*3^2", 18},
    {"power chains to the left", "2^3^2", 64},
    {"a negative base to a whole power", "(-2)^3", -8},
    {"a negative literal exponent", "2^(-1)", 0.5},
    {"zero to the zero", "0^0", 1},
    {"zero to a positive power", "0^5", 0},
    {"zero to a fraction", "0^0.5", 0},
    {"a fractional power", "4^0.5", 2, 4e-19L},
    {"a negative literal is the base", "-2^2", 4},
    {"a negation is applied after the power", "- 2^2", -4},
    {"a negative factor in a group", "2*(-3)", -6},
    {"minus plus", "-+2", -2},
    {"a holiday formula", "45766+49", 45815},
    {"sgn of 0", "sgn(0)", 0},
    {"sgn of a negative", "sgn(-3)", -1},
    {"sign of a positive", "sign(5)", 1},
    {"the step at 0", "h(0)", 1},
    {"the step below 0", "h(-1)", 0},
    {"the step in full", "heaviside(2)", 1},
    {"abs", "abs(-3)", 3},
    {"arcctg of 0", "arcctg(0)", kPi / 2, 1e-19L},
    {"arcctg of 1", "arcctg(1)", kPi / 4, 1e-19L},
    {"arcctg of -1", "arcctg(-1)", 3 * kPi / 4, 1e-19L},
    {"arcsin of 1", "arcsin(1)", kPi / 2, 1e-19L},
    {"arccos of 1", "arccos(1)", 0},
    {"arccos of -1", "arccos(-1)", kPi, 1e-19L},
    {"arccos of 0", "arccos(0)", kPi / 2, 1e-19L},
    {"arcsin of 1/2", "arcsin(0.5)", kPi / 6, 2e-18L},
    {"arccos of 1/2", "arccos(0.5)", kPi / 3, 2e-18L},
    {"arctg of 1", "arctg(1)", kPi / 4, 1e-19L},
    {"cos of 1", "cos(1)", 0.540302305868139717400936607442976604L, 2e-18L},
    {"sin of 1", "sin(1)", 0.841470984807896506652502321630298999L, 2e-18L},
    {"tg of 1", "tg(1)", 1.55740772465490223050697480745836017L, 2e-18L},
    {"ctg of 1", "ctg(1)", 0.642092615934330703006419974862953647L, 2e-18L},
    {"sqrt of 2", "sqrt(2)", 1.41421356237309504880168872420969808L, 1e-19L},
    {"ln of 2", "ln(2)", 0.693147180559945309417232121458176568L, 2e-18L},
    {"exp of 1", "exp(1)", 2.71828182845904523536028747135266250L, 2e-18L},
    {"sh of 1", "sh(1)", 1.17520119364380145688238185059560082L, 2e-18L},
    {"ch of 1", "ch(1)", 1.54308063481524377847790562075706168L, 2e-18L},
    {"th of 1", "th(1)", 0.761594155955764888119458282604793590L, 2e-18L},
    {"cth of 1", "cth(1)", 1.31303528549933130363616124693084784L, 2e-18L},
    {"th of a large argument still in range", "th(1000)", 1},
    {"cos of 10^19 is 0", "cos(1e19)", 0},
    {"sin of 10^19 is 0", "sin(1e19)", 0},
    {"sin of -10^19 is 0", "sin(-1e19)", 0},
    {"sin of 2^63 is 0", "sin(9223372036854775808)", 0},
    {"exp(710) is beyond double but finite", "exp(710)", 2.23399476616171103125364445812e308L, 2e-18L},
    {"a literal beyond double", "1e4000", 1e4000L},
    {"an underflowing literal is 0", "1e-5000", 0},
    {"an underflowing exp is 0", "exp(-20000)", 0},
    {"a decimal comma", "1,5*2", 3, 0, ','},
    {"a fraction", "10/4", 2.5},
    {"the largest whole exponent", "(-1)^2147483647", -1},
    {"a negative whole exponent", "2^(-3)", 0.125},
};

class FormulaValue : public ::testing::TestWithParam<Value> {};

// The separator scope has to outlive the evaluate call, since literals are converted from their
// text during evaluation and not just checked during parsing.
TEST_P(FormulaValue, IsComputedInExtendedPrecision)
{
    const Value& c = GetParam();
    SeparatorScope separator(c.separator);
    long double v = evaluate(c.formula);
    // A row expecting 0 has to use the exact branch: a relative tolerance multiplied by 0 leaves
    // no room at all.
    if (c.tolerance == 0) {
        EXPECT_EQ(v, c.expected) << c.formula;
    } else {
        EXPECT_LE(std::fabs(v - c.expected), c.tolerance * std::fabs(c.expected)) << c.formula;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FormulaValue, ::testing::ValuesIn(kValues));

// The message is compared in full, including the quoted formula text, so a change of wording in
// the evaluator shows up here.
struct Fault {
    const char* why;
    const char* formula;
    const char* message;
};

// ctest lists each row under what it checks.
void PrintTo(const Fault& row, std::ostream* os)
{
    *os << row.why;
}

// Texts of the three arithmetic faults. They depend on the kind of fault and not on the function,
// so ln(0), ctg(0) and 1/0 share one.
constexpr const char* kDivByZero = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";

// The overflow rows follow from a largest extended value of about 1.19*10^4932, or e^11356.5. So
// exp(11357) faults, and so does th(1e5), although its limit is 1, while th(1000) still works.
// 2^(-16400) faults because 2^16400 is computed first and exceeds the range. In "(1/0)^x" the name
// x is unknown, so a division message proves that the base was evaluated before the exponent.
const Fault kFaults[] = {
    {"zero to a negative power", "0^(-1)", kDivByZero},
    {"zero to a negative fraction", "0^(-0.5)", kDivByZero},
    {"a number over zero", "1/0", kDivByZero},
    {"a negative number over zero", "-1/0", kDivByZero},
    {"ln of zero", "ln(0)", kDivByZero},
    {"ctg of zero", "ctg(0)", kDivByZero},
    {"cth of zero", "cth(0)", kDivByZero},
    {"zero over zero", "0/0", kInvalid},
    {"sqrt of a negative", "sqrt(-1)", kInvalid},
    {"ln of a negative", "ln(-1)", kInvalid},
    {"arcsin beyond 1", "arcsin(2)", kInvalid},
    {"arccos beyond -1", "arccos(-2)", kInvalid},
    {"a negative base to a fraction", "(-8)^0.5", kInvalid},
    {"a negative base to a whole power beyond 32 bits", "(-1)^2147483648", kInvalid},
    {"exp of a large argument", "exp(1e5)", kOverflow},
    {"exp just beyond the range", "exp(11357)", kOverflow},
    {"th of a large argument", "th(1e5)", kOverflow},
    {"th of a large negative argument", "th(-1e5)", kOverflow},
    {"sh beyond the range", "sh(11357)", kOverflow},
    {"ch beyond the range", "ch(-11357)", kOverflow},
    {"cth beyond the range", "cth(11357)", kOverflow},
    {"a product beyond the range", "1e4000*1e4000", kOverflow},
    {"a whole power beyond the range", "10^5000", kOverflow},
    {"the power before its reciprocal", "2^(-16400)", kOverflow},
    {"a fractional power beyond the range", "10^4933.5", kOverflow},
    {"x*x of arcsin beyond the range", "arcsin(1e3000)", kOverflow},
    {"a literal beyond the range", "1e5000", "'1e5000' is not a valid floating point value"},
    {"a negative literal beyond the range", "-1e5000", "'-1e5000' is not a valid floating point value"},
    {"the left operand first", "1/0+sqrt(-1)", kDivByZero},
    {"the right operand after the left", "sqrt(-1)+1/0", kInvalid},
    {"the argument before the function", "sqrt(1/0)", kDivByZero},
    {"the base before the exponent", "(1/0)^x", kDivByZero},
    {"a rejected formula names its text", "(2", "'(2' is not a valid formula"},
    {"a rejected formula keeps its lower-cased text", "SIN 1", "'sin 1' is not a valid formula"},
    {"a name not in the list", "1+x", "Unknown variable 'x' in the formula '1+x'"},
};

class FormulaFault : public ::testing::TestWithParam<Fault> {};

// faultOf returns a std::string, so this compares characters and not pointers.
TEST_P(FormulaFault, RaisesItsText)
{
    EXPECT_EQ(faultOf(GetParam().formula), GetParam().message) << GetParam().formula;
}

INSTANTIATE_TEST_SUITE_P(Table, FormulaFault, ::testing::ValuesIn(kFaults));

TEST(ExtendedRange, ReachesFarBeyondDouble)
{
    // e^11356 is about 0.59 of the largest extended value, just below the overflow.
    struct Case {
        const char* formula;
        long double low, high;
    };
    // e^11356 lies between 0.5 and 0.6 of LDBL_MAX; ch and sh halve it to about 0.297, which
    // explains their lower bounds. e^-11356 is slightly below the smallest normal extended value
    // and loses a bit or two of precision, so the product with e^11356 is given a margin of 1e-15
    // around 1.
    const Case cases[] = {
        {"exp(11356)", 0.5L * LDBL_MAX, 0.6L * LDBL_MAX},
        {"ch(11356)", 0.25L * LDBL_MAX, 0.3L * LDBL_MAX},
        {"sh(11356)", 0.25L * LDBL_MAX, 0.3L * LDBL_MAX},
        {"exp(-11356)*exp(11356)", 1 - 1e-15L, 1 + 1e-15L},
    };
    for (const Case& c : cases) {
        long double v = evaluate(c.formula);
        EXPECT_GE(v, c.low) << c.formula;
        EXPECT_LE(v, c.high) << c.formula;
    }
}

// A component is usable before any SetFormula call: its text is "0", and evaluating it gives 0.
TEST(Component, StartsWithTheFormulaZero)
{
    TCalcExpress ce;
    EXPECT_EQ(ce.Formula(), "0");
    EXPECT_TRUE(ce.Variables().empty());
    EXPECT_EQ(ce.Evaluate({}), 0);
    // The holiday loader passes 101 values it never sets.
    std::vector<long double> values(101);
    // More values than names is no error; the surplus is ignored because the tree refers to none
    // of them.
    EXPECT_EQ(ce.Evaluate(values), 0);
}

TEST(Component, KeepsTheTextLowerCasedInAToZOnly)
{
    TCalcExpress ce;
    ce.SetFormula("SIN(0)+2");
    EXPECT_EQ(ce.Formula(), "sin(0)+2");
    EXPECT_EQ(ce.Evaluate({}), 2);
    // The first letter is an upper-case one outside A to Z and must keep its bytes, while the X
    // after it becomes x.
    ce.SetFormula("\u017B+X");
    EXPECT_EQ(ce.Formula(), "\u017B+x");
}

TEST(Component, ARejectedTextReplacesTheTreeUntilTheNextOne)
{
    TCalcExpress ce;
    ce.SetFormula("2*3");
    // The earlier tree for "2*3" must be gone after this, otherwise Evaluate would return a stale
    // 6 under the text "2*".
    ce.SetFormula("2*");
    EXPECT_EQ(ce.Formula(), "2*");
    EXPECT_THROW(ce.Evaluate({}), Error);
    ce.SetFormula("2*4");
    EXPECT_EQ(ce.Evaluate({}), 8);
}

TEST(Component, AFaultLeavesTheComponentAsItWas)
{
    TCalcExpress ce;
    ce.SetVariables({"d"});
    ce.SetFormula("1/d");
    // The same parsed tree is evaluated with both arrays and no SetFormula in between: d = 0
    // faults, then d = 2 gives 1/2 = 0.5. A fault therefore belongs to one evaluation and not to
    // the component.
    const long double zero[] = {0}, two[] = {2};
    EXPECT_THROW(ce.Evaluate(zero), Error);
    EXPECT_EQ(ce.Formula(), "1/d");
    EXPECT_EQ(ce.Evaluate(two), 0.5);
}

TEST(Variables, ValuesFollowTheFirstEntryOfTheName)
{
    TCalcExpress ce;
    // Names match without regard to case, so "X" and "x" are duplicates and the first position
    // wins: 21*2+1 = 43. Taking the last one would give 5*2+1 = 11.
    ce.SetVariables({"X", "y", "x"});
    ce.SetFormula("x*2+y");
    const long double values[] = {21, 1, 5};
    EXPECT_EQ(ce.Evaluate(values), 43);
}

TEST(Variables, AssigningTheListParsesTheFormulaAgain)
{
    TCalcExpress ce;
    // At this point a has no position in the list, so evaluation fails. SetVariables below must
    // look the names up again, without another SetFormula, for 41+1 to come out.
    ce.SetFormula("a+1");
    EXPECT_THROW(ce.Evaluate({}), Error);
    ce.SetVariables({"a"});
    const long double values[] = {41};
    EXPECT_EQ(ce.Evaluate(values), 42);
}

TEST(Variables, ChangingTheListInPlaceLooksNothingUp)
{
    TCalcExpress ce;
    ce.SetVariables({"a"});
    ce.SetFormula("b+1");
    // Variables() hands out the list itself, so this changes the list without a new parse. The
    // tree keeps the result of the lookup made in SetFormula, where b was not found.
    ce.Variables().push_back("b");
    const long double values[] = {10, 20};
    // Caught by hand because EXPECT_THROW would accept any Error, while the text tells an unknown
    // name from a name without a value.
    try {
        ce.Evaluate(values);
        FAIL() << "b was looked up again";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unknown variable 'b' in the formula 'b+1'");
    }
    // Setting the identical text must parse again and not be skipped as unchanged. b is now found
    // at position 1, so the result is 20+1 = 21.
    ce.SetFormula(ce.Formula());
    EXPECT_EQ(ce.Evaluate(values), 21);

    // Removing the entry leaves the position as it was too.
    ce.Variables().clear();
    EXPECT_EQ(ce.Evaluate(values), 21);
}

TEST(Variables, ANameWithoutAValueIsAnError)
{
    TCalcExpress ce;
    ce.SetVariables({"a", "b"});
    ce.SetFormula("a+b");
    // b sits at position 1 and the span holds just position 0, so the check has to come before the
    // read.
    const long double one[] = {1};
    try {
        ce.Evaluate(one);
        FAIL() << "evaluated past the values";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No value given for the variable 'b' in the formula 'a+b'");
    }
}

TEST(Separator, LiteralsAreReadWithTheSeparatorOfTheMoment)
{
    TCalcExpress ce;
    {
        // Each scope lives in its own block and ends before the next one begins, so the formula is
        // parsed under a comma and then evaluated under a point.
        SeparatorScope comma(',');
        ce.SetFormula("1,5");
        EXPECT_EQ(ce.Evaluate({}), 1.5);
    }
    {
        SeparatorScope point('.');
        try {
            // The tree from "1,5" still exists here. The literal is kept as text and converted on
            // each Evaluate, so the same tree that gave 1.5 now fails.
            ce.Evaluate({});
            FAIL() << "read 1,5 with a decimal point";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
        }
        // Whole numbers read alike under either separator.
        ce.SetFormula("45766+49");
    }
    SeparatorScope comma(',');
    EXPECT_EQ(ce.Evaluate({}), 45815);
}

TEST(FloatEnvironment, FaultsComeFromFlagsAndTheCallersEnvironmentStays)
{
    // A caller that traps division by zero still gets the error text, and finds
    // its traps and flags as it left them.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Raised as a marker: it must still be set after the call, and no other flag may have joined
    // it.
    std::feraiseexcept(FE_INEXACT);
    // With this trap on, an unprotected 1/0 inside the evaluator would end the process with SIGFPE
    // instead of giving an Error. The call returns -1 if the trap can't be enabled.
    ASSERT_NE(feenableexcept(FE_DIVBYZERO), -1);
    std::string fault = faultOf("1/0");
    // Traps and flags are copied before any check runs, because code in between could change them.
    // The traps then go off ahead of the expectations, so later tests don't inherit them.
    int traps = fegetexcept();
    int flags = std::fetestexcept(FE_ALL_EXCEPT);
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(fault, kDivByZero);
    EXPECT_EQ(traps, FE_DIVBYZERO);
    EXPECT_EQ(flags, FE_INEXACT);
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FloatEnvironment, RoundsToNearestWhateverTheCallersMode)
{
    // volatile keeps the division at run time, under the rounding mode then in force, which is why
    // nearest is computed before fesetround. In a 64-bit mantissa 1/3 rounds up to nearest, so a
    // downward result would differ and be noticed.
    const volatile long double one = 1, three = 3;
    const long double nearest = one / three;
    ASSERT_EQ(std::fesetround(FE_DOWNWARD), 0);
    long double v = evaluate("1/3");
    int mode = std::fegetround();
    // Restored before the expectations, so that neither they nor later tests run in downward mode.
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(v, nearest);
    EXPECT_EQ(mode, FE_DOWNWARD);
}

TEST(FloatEnvironment, FlagsRaisedBeforehandAreNoFault)
{
    // If the evaluator read the flags without clearing them first, 1+1 would be reported as a
    // fault.
    std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    EXPECT_EQ(evaluate("1+1"), 2);
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(Oracle, WholePowersAreExact)
{
    // Repeated squaring of a whole base stays exact while the value fits the
    // 64-bit mantissa; e^(y ln x) would not.
    for (uint64_t base = 2; base <= 15; ++base) {
        uint64_t exact = 1;
        // The bound is tested before the multiplication, so exact can't wrap around. For base 2
        // the last power checked is 2^63: 2^62 still passes the test and 2^63 does not. Inside the
        // body, exact equals base to the power n.
        for (int n = 1; exact <= UINT64_MAX / base; ++n) {
            exact *= base;
            for (int sign : {1, -1}) {
                // The base is parenthesised for both signs, for example "(-3)^5", and an odd n
                // then makes the expected value negative.
                std::string f = "(" + std::string(sign < 0 ? "-" : "") + std::to_string(base) + ")^" + std::to_string(n);
                long double expected = static_cast<long double>(exact) * ((sign < 0 && n % 2) ? -1 : 1);
                ASSERT_EQ(evaluate(f), expected) << f;
            }
        }
    }
}

// An independent model of the grammar: random trees of + - * / and ^, written
// with the fewest parentheses that precedence and left association allow, must
// evaluate to the value the tree has when computed directly.
struct Model {
    // The fixed seed produces the same trees on each run, so a failing text can be reproduced.
    std::mt19937 random{20240601};

    struct Node {
        char op = 0; // 0 for a leaf
        long double value = 0;
        std::string text;
        // How tightly the text binds; atLevel compares it with what the surrounding operator
        // demands.
        int level = 3; // 1 sum, 2 product, 3 factor
    };

    // Leaves run from 1 to 9, so a zero or negative value can only come from an operation, and the
    // text never contains a signed literal.
    Node leaf()
    {
        int v = std::uniform_int_distribution<int>(1, 9)(random);
        return {0, static_cast<long double>(v), std::to_string(v), 3};
    }

    // Adds parentheses when the text binds more loosely than required: "1+2" has level 1 and
    // becomes "(1+2)" in a product, which asks for 2, while "3*4" stays bare.
    static std::string atLevel(const Node& n, int level)
    {
        return n.level >= level ? n.text : "(" + n.text + ")";
    }

    // Fails (returns false) when a division by zero would occur.
    bool make(int depth, Node& out)
    {
        if (depth == 0 || std::uniform_int_distribution<int>(0, 4)(random) == 0) {
            out = leaf();
            return true;
        }
        static const char ops[] = {'+', '-', '*', '/', '^'};
        char op = ops[std::uniform_int_distribution<int>(0, 4)(random)];
        Node a, b;
        if (!make(depth - 1, a))
            return false;
        // The exponent is a plain digit because the grammar takes no expression there. k stays at
        // 3 or less, where a*a*a can be grouped in just one way up to swapped factors; at 4,
        // (a*a)*(a*a) could round differently from ((a*a)*a)*a and break the exact comparison.
        if (op == '^') {
            int k = std::uniform_int_distribution<int>(0, 3)(random);
            long double v = 1;
            for (int i = 0; i < k; ++i)
                v *= a.value;
            out = {op, v, atLevel(a, 3) + "^" + std::to_string(k), 3};
            return true;
        }
        if (!make(depth - 1, b))
            return false;
        // The left operand may have the same level, the right one must be higher: 8-3 minus 2 is
        // written "8-3-2", but 8 minus 3-2 becomes "8-(3-2)".
        int level = (op == '+' || op == '-') ? 1 : 2;
        long double v = 0;
        switch (op) {
        case '+': v = a.value + b.value; break;
        case '-': v = a.value - b.value; break;
        case '*': v = a.value * b.value; break;
        default:
            if (b.value == 0)
                return false;
            v = a.value / b.value;
        }
        // Left association: the right operand needs parentheses at its own level.
        out = {op, v, atLevel(a, level) + op + atLevel(b, level + 1), level};
        return true;
    }
};

TEST(Oracle, PrecedenceAndAssociationMatchAModelOfTheGrammar)
{
    Model model;
    int checked = 0;
    while (checked < 3000) {
        Model::Node n;
        // Trees with a zero divisor are dropped and don't count, so 3000 are really compared.
        // Cubing at each of the 6 levels reaches at most 9^729, about 10^695, far inside the
        // extended range.
        if (!model.make(6, n))
            continue;
        ++checked;
        // Exact equality is possible because model and evaluator do the same long double
        // operations in the same order and so round alike.
        ASSERT_EQ(evaluate(n.text), n.value) << n.text;
    }
}

} // namespace
} // namespace brov::formula
