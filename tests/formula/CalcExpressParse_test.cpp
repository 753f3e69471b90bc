// Which texts the evaluator accepts, and the trees it builds for them.
#include "formula/CalcExpress.h"
#include "formula/FormulaTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <pthread.h>
#include <string>
#include <vector>

namespace brov::formula {
namespace {

using test::dumpTree;
using test::SeparatorScope;

// Two tables list formulas that the evaluator accepts, with the tree each one gives, and formulas
// that it rejects; a parameterised test runs once for each row. A rejected formula shows as a null
// tree and not as an exception. The tests after the tables cover what a row can't hold: the limit
// on nesting, very long chains on a small stack, and the search for names in the list of
// variables. The decimal separator is set before a formula is parsed, because it decides what
// counts as a number.
struct Accepted {
    const char* why;
    const char* formula;
    // The tree in prefix form, operator first. A name is followed by @ and its index in the list
    // of variables, or by @-1 if it is not there; the table's test sets no variables, so its names
    // all show -1.
    const char* tree;
    char separator = '.';
};

// ctest lists each row under what it checks.
void PrintTo(const Accepted& row, std::ostream* os)
{
    *os << row.why;
}

// Some rows differ in value, not just in shape. "-2^2" is the literal -2 squared, 4, while "- 2^2"
// negates 2^2 and gives -4. "2^3^2" goes from the left and is 64, not 512. Since ^ may be part of
// a name, "x^2" is one name and "x ^2" is a power.
const Accepted kAccepted[] = {
    {"a single number", "0", "0"},
    {"keywords are lower-cased first", "SIN(1)", "(sin 1)"},
    {"groups in groups", "((2))", "2"},
    {"+ and - associate to the left", "8-3-2", "(- (- 8 3) 2)"},
    {"* and / associate to the left", "8/4/2", "(/ (/ 8 4) 2)"},
    {"* binds tighter than +", "1+2*3", "(+ 1 (* 2 3))"},
    {"* binds tighter than + on the left too", "2*3+1", "(+ (* 2 3) 1)"},
    {"^ chains to the left", "2^3^2", "(^ (^ 2 3) 2)"},
    {"^ binds tighter than *", "2*3^2", "(* 2 (^ 3 2))"},
    {"a negative literal at the start is one number", "-2^2", "(^ -2 2)"},
    {"a negative literal after ( is one number", "(-2^2)", "(^ -2 2)"},
    {"a spaced minus negates the whole term", "- 2^2", "(neg (^ 2 2))"},
    {"the negation takes the whole product", "-x*y", "(neg (* x@-1 y@-1))"},
    {"a spaced ^ after a name is the power", "-x ^2", "(neg (^ x@-1 2))"},
    {"^ inside a name belongs to the name", "-x^2", "(neg x^2@-1)"},
    {"a minus after a number is the operator", "1-2", "(- 1 2)"},
    {"a minus after ) is the operator", "(1)-2", "(- 1 2)"},
    {"a negative literal may open the formula before an operator", "-2-3", "(- -2 3)"},
    {"a negative literal in a group on the right", "2-(-3)", "(- 2 -3)"},
    {"a negative literal as a parenthesised exponent", "2^(-1)", "(^ 2 -1)"},
    {"a name as a parenthesised exponent, spaced", "2^( x )", "(^ 2 x@-1)"},
    {"a power of a group", "(1+2)^2", "(^ (+ 1 2) 2)"},
    {"a power of a function call", "sin(x)^2", "(^ (sin x@-1) 2)"},
    {"minus then plus at the start", "-+2", "(neg 2)"},
    {"a plus at the start is skipped", "+2", "2"},
    {"a sign right after (", "2*(-3)", "(* 2 -3)"},
    {"a negated name as an argument", "sin(-x)", "(sin (neg x@-1))"},
    {"a negated group", "-(1)", "(neg 1)"},
    {"a negated call", "-sin(1)", "(neg (sin 1))"},
    {"h is the Heaviside step", "h(0)", "(heaviside 0)"},
    {"heaviside in full", "heaviside(0)", "(heaviside 0)"},
    {"sgn", "sgn(x)", "(sgn x@-1)"},
    {"sign is sgn", "sign(x)", "(sgn x@-1)"},
    {"every keyword", "cos(1)+sin(1)+tg(1)+ctg(1)+abs(1)+sqrt(1)+ln(1)+exp(1)",
     "(+ (+ (+ (+ (+ (+ (+ (cos 1) (sin 1)) (tg 1)) (ctg 1)) (abs 1)) (sqrt 1)) (ln 1)) (exp 1))"},
    {"every keyword, continued", "arcsin(1)+arccos(1)+arctg(1)+arcctg(1)+sh(1)+ch(1)+th(1)+cth(1)",
     "(+ (+ (+ (+ (+ (+ (+ (arcsin 1) (arccos 1)) (arctg 1)) (arcctg 1)) (sh 1)) (ch 1)) (th 1)) (cth 1))"},
    {"a keyword followed by more letters is a name", "sinx+cosh", "(+ sinx@-1 cosh@-1)"},
    {"the separator of the locale, comma", "1,5", "1,5", ','},
    {"the separator of the locale, point", "1.5", "1.5", '.'},
    {"an exponent", "1e3", "1e3"},
    {"an upper-case exponent is lower-cased", "1E3", "1e3"},
    {"an exponent with +", "2e+5", "2e+5"},
    {"an exponent with -", "2e-5", "2e-5"},
    {"a fraction and an exponent", "2.5e-3", "2.5e-3"},
    {"spaces between any two tokens", "  1 +( 2 )* sin ( 3 ) ", "(+ 1 (* 2 (sin 3)))"},
    {"a name ending in a digit", "x1", "x1@-1"},
    {"upper-case names are lower-cased", "X", "x@-1"},
    {"a name may start with _", "_a", "_a@-1"},
    {"brackets and braces continue a name", "a[1]{b}|c~", "a[1]{b}|c~@-1"},
    {"a name may start with the byte 0xBF", "\u017C1", "\u017C1@-1"},
    {"bytes 0x80 to 0x9F continue a name", "a\u20AC\u015A\u017A", "a\u20AC\u015A\u017A@-1"},
    {"the byte 0x81 itself continues a name", "a\u0081", "a\u0081@-1"},
    {"a holiday formula", "45766+49", "(+ 45766 49)"},
};

class AcceptedFormula : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedFormula, BuildsTheTree)
{
    const Accepted& c = GetParam();
    // Has to stand before SetFormula and live until the checks are done: "1,5" is a number under a
    // comma and is rejected under a point.
    SeparatorScope separator(c.separator);
    TCalcExpress ce;
    ce.SetFormula(c.formula);
    ASSERT_NE(ce.ParsedFormula(), nullptr) << c.formula;
    EXPECT_EQ(dumpTree(ce.ParsedFormula()), c.tree) << c.formula;
}

// A row added to the table becomes a test of its own with no further code.
INSTANTIATE_TEST_SUITE_P(Table, AcceptedFormula, ::testing::ValuesIn(kAccepted));

struct Rejected {
    const char* why;
    std::string formula;
    char separator = '.';
};

// ctest lists each row under what it checks.
void PrintTo(const Rejected& row, std::ostream* os)
{
    *os << row.why;
}

// Many rows have a near twin among the accepted ones, and the pair marks the limit. A sign may
// open a formula or a group, so "2*(-3)" passes and "2*-3" does not. An exponent is a plain
// number, or a single number or name in parentheses, so "2^(-1)" passes while "2^-1" and "2^(1+1)"
// do not. Spaces may stand between tokens, tabs may not.
const Rejected kRejected[] = {
    {"empty", ""},
    {"spaces only", "   "},
    {"a missing )", "(2"},
    {"a surplus )", "2)"},
    {"a surplus ) after a group", "(2))"},
    {"an empty group", "()"},
    {"two numbers in a row", "2 3"},
    {"two groups in a row", "(1)(2)"},
    {"a number then a name", "2x"},
    {"a name may not start with a digit", "1x"},
    {"two separators", "1.5.3"},
    {"a leading separator", ".5"},
    {"a separator with no digit after it", "3."},
    {"a separator then a space", "3. 5"},
    {"the other separator, comma", "1,5", '.'},
    {"the other separator, point", "1.5", ','},
    {"an exponent with no digits", "1e"},
    {"an exponent sign with no digits", "1e+"},
    {"an exponent sign then an operator", "1e-+2"},
    {"an e after digits starts an exponent", "2exp(1)"},
    {"a signed exponent", "2^-1"},
    {"an expression as exponent", "2^(1+1)"},
    {"a call as exponent", "2^sin(1)"},
    {"a group with nothing as exponent", "2^()"},
    {"an unclosed exponent group", "2^(2"},
    {"an exponent group closed late", "2^(2 3)"},
    {"a missing exponent", "2^"},
    {"a minus after a plus at the start", "+-2"},
    {"a sign after *", "2*-3"},
    {"a sign after +", "2+-3"},
    {"two minuses", "2--3"},
    {"a plus after +", "2++3"},
    {"a plus after -", "2-+3"},
    {"a plus inside a product", "2*+3"},
    {"two minuses at the start", "--2"},
    {"a minus after a leading plus", "+-x"},
    {"a spaced negative literal in an exponent", "2^(- 1)"},
    {"a keyword without (", "sin 1"},
    {"a keyword alone", "sin"},
    {"h alone", "h"},
    {"a call with no argument", "sin()"},
    {"an operator at the end", "1+"},
    {"an operator at the start", "*2"},
    {"an operator at the end of a group", "(1*)"},
    {"two operators", "2**3"},
    {"a minus alone", "-"},
    {"a minus alone in a group", "(-)"},
    {"a tab in front", "\t1"},
    {"a tab at the end", "1\t"},
    {"a tab right after a name", "x\t+1"},
    {"a tab between operator and operand", "1+\t2"},
    {"a space inside a number", "1 .5"},
    {"a comma as an argument separator", "x,y"},
    {"an equals sign", "a=1"},
    {"a hash", "1#2"},
    {"a non-breaking space", "1\u00A0+2"},
    {"a letter outside the name bytes", "\u00F3"},
    {"a letter outside the name bytes after a name", "a\u0142"},
    {"an upper-case letter outside the name bytes", "\u017B"},
    {"a character the code page lacks, alone", "\u4E2D"},
    {"a character the code page lacks, after a name", "a\u4E2D"},
    {"text after a rejected group", "(2 3)+1"},
    {"text after a surplus )", "1)+(2"},
    {"an error inside a call", "sin(1 2)"},
    {"an error deep inside", "1+(2*(3+))"},
};

class RejectedFormula : public ::testing::TestWithParam<Rejected> {};

TEST_P(RejectedFormula, KeepsTheTextWithoutATree)
{
    const Rejected& c = GetParam();
    SeparatorScope separator(c.separator);
    TCalcExpress ce;
    ce.SetFormula(c.formula);
    // The message is built only if the check fails, so dumpTree is called here just when there is
    // a tree to show.
    EXPECT_EQ(ce.ParsedFormula(), nullptr) << "'" << c.formula << "' gave " << dumpTree(ce.ParsedFormula());
    // The text stays readable after a rejection, but lower-cased from A to Z, so it is not
    // compared with the row as written.
    EXPECT_EQ(ce.Formula(), text::lowerAZ(c.formula));
}

INSTANTIATE_TEST_SUITE_P(Table, RejectedFormula, ::testing::ValuesIn(kRejected));

// Repeats open, adds inner and closes each level with one parenthesis: two levels of "sin(" around
// "1" give "sin(sin(1))". The text in open must therefore contain exactly one opening parenthesis.
std::string nested(int levels, const std::string& open, const std::string& inner)
{
    std::string s;
    for (int i = 0; i < levels; ++i)
        s += open;
    s += inner;
    s.append(static_cast<size_t>(levels), ')');
    return s;
}

TEST(Nesting, IsAcceptedUpToTheLimitAndRejectedBeyond)
{
    const int limit = TCalcExpress::kMaxNesting;
    struct Case {
        const char* open;
        int levels;
        bool accepted;
    };
    // Groups and calls count against the same limit. "(-(" opens two levels each time, so half the
    // limit in repetitions is still accepted and one more repetition goes over it.
    const Case cases[] = {
        {"(", limit, true},       {"(", limit + 1, false},      {"sin(", limit, true},
        {"sin(", limit + 1, false}, {"(-(", limit / 2, true},     {"(-(", limit / 2 + 1, false},
    };
    for (const Case& c : cases) {
        std::string open = c.open;
        // "(-(" opens two levels per repetition; close them all.
        int closes = c.levels * (open == "(-(" ? 2 : 1);
        std::string f;
        for (int i = 0; i < c.levels; ++i)
            f += open;
        f += "1";
        // The closing parentheses must match exactly, or a formula within the limit would be
        // rejected for its syntax and not for its depth.
        f.append(static_cast<size_t>(closes), ')');
        TCalcExpress ce;
        ce.SetFormula(f);
        EXPECT_EQ(ce.ParsedFormula() != nullptr, c.accepted) << c.open << " x " << c.levels;
    }
}

TEST(Nesting, HundredThousandOpeningParenthesesAreRejected)
{
    // Left open, closed, and as calls: each must come back as a rejection and not exhaust the
    // stack, so the depth has to be checked on the way down.
    TCalcExpress ce;
    ce.SetFormula(std::string(100000, '('));
    EXPECT_EQ(ce.ParsedFormula(), nullptr);
    ce.SetFormula(nested(100000, "(", "1"));
    EXPECT_EQ(ce.ParsedFormula(), nullptr);
    ce.SetFormula(nested(100000, "sin(", "1"));
    EXPECT_EQ(ce.ParsedFormula(), nullptr);
}

// Runs fn on a thread with a stack of 512 KiB, so that work that recurses along a
// long chain fails here even where the main stack would have room for it.
void onSmallStack(const std::function<void()>& fn)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 512 * 1024);
    pthread_t thread;
    // pthread_create takes a plain function, so the lambda captures nothing and gets fn through
    // its argument. The const that is cast away for the call is put back here.
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&fn)), 0);
    // fn and the locals it refers to belong to the caller, so the thread has to end before this
    // function returns.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(Nesting, ALongChainIsNotNesting)
{
    // A sum or a product as long as this is a tree as deep as it is long; parsing,
    // evaluating and freeing it must not recurse along it.
    const int terms = 100000;
    struct Case {
        const char* first;
        const char* next;
        bool accepted;
        long double value;
    };
    // Each value follows from 100000 terms. The sum of ones is 100000; "(1)" minus 99999 further
    // ones is 2 - 100000 = -99998; the product and the power stay at 1 and 2. The last row breaks
    // the rule that no sign may follow "/".
    const Case cases[] = {
        {"1", "+1", true, terms},
        {"1", "*1", true, 1},
        {"2", "^1", true, 2},
        {"(1)", "-(1)", true, 2.0L - terms},
        // Rejected at its second term, and the parse still runs on to the end.
        {"-1", "/-1", false, 0},
    };
    for (const Case& c : cases) {
        std::string f = c.first;
        // Starts at 1 because the first term is already in the text, which makes 100000 terms in
        // all.
        for (int i = 1; i < terms; ++i)
            f += c.next;
        bool accepted = false;
        long double value = 0;
        onSmallStack([&] {
            // The evaluator is made and destroyed inside the thread, so that freeing the tree runs
            // on the small stack too, along with parsing and evaluating.
            TCalcExpress ce;
            ce.SetFormula(f);
            accepted = ce.ParsedFormula() != nullptr;
            if (accepted)
                value = ce.Evaluate({});
        });
        EXPECT_EQ(accepted, c.accepted) << c.next;
        if (accepted) {
            // An exact comparison is fine here, since whole numbers of this size have no rounding
            // in a long double.
            EXPECT_EQ(value, c.value) << c.next;
        }
    }
}

TEST(Variables, NamesAreLookedUpWithoutRegardToCase)
{
    TCalcExpress ce;
    // "X" and "x" are the same name to the search, and the first match wins: x gives index 0, not
    // 2. "x^2" is an entry of its own at index 3, found when the formula has no space before the
    // ^.
    ce.SetVariables({"X", "y", "x", "x^2"});
    struct Case {
        const char* formula;
        const char* tree;
    };
    const Case cases[] = {
        {"x*2+y", "(+ (* x@0 2) y@1)"},
        {"Y", "y@1"},
        {"x^2", "x^2@3"},
        {"x ^2", "(^ x@0 2)"},
        {"z", "z@-1"},
    };
    for (const Case& c : cases) {
        // One evaluator serves all the cases: the variables stay set, and each formula replaces
        // the one before.
        ce.SetFormula(c.formula);
        EXPECT_EQ(dumpTree(ce.ParsedFormula()), c.tree) << c.formula;
    }
}

// The formula is lower-cased in A to Z only, but the list's own search knows
// the case of every letter a name may hold (ż, and Š Ś Ť Ž Ź after the first).
TEST(Variables, TheSearchIgnoresTheCaseOfEveryLetter)
{
    TCalcExpress ce;
    // The search has to match what the lower-casing leaves alone. "XŚ" becomes "xŚ" in the formula
    // and is still found as "Xś" at index 1. "xS" becomes "xs" and must reach index 4, not the
    // entry with the accented letter. "xž" has no entry and gives -1.
    ce.SetVariables({"ŻABA", "Xś", "aŹ", "XŠť", "xs"});
    struct Case {
        const char* formula;
        const char* tree;
    };
    const Case cases[] = {
        {"żaba", "żaba@0"},
        {"xŚ", "xŚ@1"},
        {"XŚ", "xŚ@1"},
        {"aź", "aź@2"},
        {"xšŤ", "xšŤ@3"},
        {"xS", "xs@4"},
        {"xž", "xž@-1"},
    };
    for (const Case& c : cases) {
        ce.SetFormula(c.formula);
        EXPECT_EQ(dumpTree(ce.ParsedFormula()), c.tree) << c.formula;
    }
}

} // namespace
} // namespace brov::formula
