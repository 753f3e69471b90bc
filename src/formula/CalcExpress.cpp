/*
 * Compiles a formula text into a tree and evaluates that tree for a row of variable values.
 * SetFormula lowers the text, turns it into pairs of byte and code point and hands them to a
 * recursive descent parser, whose methods share the scan position, the last two tokens, the
 * bracket count and the error flag. A syntax error is thrown, caught inside the parser and
 * remembered in fError; a failed parse leaves no tree, which Evaluate reports by throwing. Names
 * are bound to list positions during the parse, so the values must come in the order of the
 * SetVariables list.
 */
#include "formula/CalcExpress.h"

#include "formula/FloatMath.h"
#include "formula/StrToFloat.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Text.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace brov::formula {

namespace {

// The one error a syntax error raises; the parser catches every one of them.
struct ParseError {
    std::string message;
};

// NextToken compares whole names with these before it looks at the variables, so a variable called
// "h" or "exp" cannot be reached from a formula. Two names may share a code, as "sgn" and "sign"
// do.
struct Keyword {
    std::string_view name;
    int32_t code;
};

// In the order a name is compared with them.
constexpr Keyword kKeywords[] = {
    {"cos", cCos},       {"sin", cSin},       {"tg", cTg},          {"ctg", cCtg},
    {"abs", cAbs},       {"sgn", cSgn},       {"sign", cSgn},       {"sqrt", cSqrt},
    {"ln", cLn},         {"exp", cExp},       {"arcsin", cArcsin},  {"arccos", cArccos},
    {"arctg", cArctg},   {"arcctg", cArcctg}, {"sh", cSh},          {"ch", cCh},
    {"th", cTh},         {"cth", cCth},       {"heaviside", cHeaviside}, {"h", cHeaviside},
};

bool isDigit(int32_t byte)
{
    return byte >= '0' && byte <= '9';
}

bool startsName(int32_t byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' || byte == 0xBF;
}

// Besides the letters, 0x41..0x9F holds "[\]^_`{|}~" and 0x7F..0x9F, so 'x^2' is
// one name.
bool continuesName(int32_t byte)
{
    return isDigit(byte) || (byte >= 0x41 && byte <= 0x9F) || byte == 0xBF;
}

bool isBinary(int32_t kind)
{
    // Relies on the codes of the four arithmetic operators lying together, with cNegate and the
    // functions outside that range. EvalNode takes a right operand from each kind accepted here,
    // and those others have none.
    return (kind >= cPlus && kind <= cDivide) || kind == cPower;
}

// A text longer than this cannot be indexed by the 32-bit scan position.
constexpr size_t kMaxLength = static_cast<size_t>(std::numeric_limits<int32_t>::max()) - 1;

} // namespace

TCalcExpress::TCalcExpress()
{
    // Gives a new object a valid tree, so Evaluate yields 0 before any formula is set.
    SetFormula("0");
}

TCalcExpress::~TCalcExpress()
{
    FreeTree(fParsed);
}

void TCalcExpress::SetFormula(std::string_view text)
{
    FreeTree(fParsed);
    fError = false;
    fFormula = text::lowerAZ(text);

    FormulaText s;
    s.reserve(fFormula.size());
    for (size_t pos = 0; pos < fFormula.size();) {
        char32_t code = text::nextCodePoint(fFormula, pos);
        int32_t byte = static_cast<int32_t>(code);
        if (code >= 0x80) {
            unsigned char ansi = text::ansiByte(code);
            // A character the code page lacks must not pass for the byte that
            // stands in for it.
            byte = text::ansiChar(ansi) == code ? ansi : kNoByte;
        }
        // The byte decides which token a character belongs to; the code point rebuilds its text as
        // UTF-8 for literals and names.
        s.push_back({byte, code});
    }
    fParsed = Parse(s);
}

void TCalcExpress::SetVariables(const std::vector<std::string>& list)
{
    if (&list != &fVariables)
        fVariables = list;
    // A name leaf stores its index in the old list, so a new list needs a new parse. The local
    // copy keeps the text apart from fFormula, which SetFormula assigns.
    std::string formula = fFormula;
    SetFormula(formula);
}

CalcTree TCalcExpress::Parse(const FormulaText& s)
{
    fError = false;
    fBalance = 0;
    // cEnd as the current token means that nothing has been read yet; NextToken and ParseTerm use
    // it to recognise the start of the formula, where a sign is allowed.
    fPrevToken = cEnd;
    fCurToken = cEnd;
    fPos = 1;
    fToken = cEnd;
    fTokenText.clear();
    fTokenName.clear();
    fDepth = 0;

    CalcTree tree;
    if (s.size() <= kMaxLength)
        tree = ParseExpression(s);
    else
        fError = true;
    // A missing or surplus bracket raises no syntax error and shows only in the count: "(1" ends
    // with 1, "1)" with -1. After an error the tree may also have null operands, which EvalNode
    // would dereference, so it must not survive.
    if (fError || fBalance != 0)
        FreeTree(tree);
    return tree;
}

void TCalcExpress::SyntaxError(const std::string& message)
{
    // The flag is set before the throw because the catch sites drop the exception and go on; the
    // flag is what makes Parse reject the result.
    fError = true;
    throw ParseError{message};
}

CalcTree TCalcExpress::NewNode()
{
    return std::make_unique<CalcNode>();
}

void TCalcExpress::FreeTree(CalcTree& tree)
{
    tree.reset();
}

CalcTree TCalcExpress::Join(int32_t kind, CalcTree left, CalcTree right)
{
    CalcTree node = NewNode();
    node->kind = kind;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

CalcTree TCalcExpress::NewLeaf() const
{
    CalcTree node = NewNode();
    node->kind = fToken;
    // For a name the text is its variable index in decimal and the name itself is kept for error
    // messages. fTokenName still holds the last name read when the token is a number, hence the
    // test.
    node->text = fTokenText;
    if (fToken == cName)
        node->name = fTokenName;
    return node;
}

int32_t TCalcExpress::VariableIndex(const std::string& name) const
{
    // The first match wins when the list holds a name twice; -1 stands for a name that is not in
    // the list.
    for (size_t i = 0; i < fVariables.size(); ++i)
        if (text::ansiSameText(fVariables[i], name))
            return i > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? -1 : static_cast<int32_t>(i);
    return -1;
}

void TCalcExpress::ReadToken(const FormulaText& s)
{
    // If NextToken throws, fToken keeps the token before the faulty character, and the catching
    // method goes on from that one.
    fToken = NextToken(s, fTokenText);
}

int32_t TCalcExpress::NextToken(const FormulaText& s, std::string& tokenText)
{
    const auto size = static_cast<int32_t>(s.size());
    // Positions count from 1. Past the end this gives -1, which is neither a blank, a digit nor
    // part of a name, so the scan loops stop there.
    auto byteAt = [&](int32_t pos) { return pos <= size ? s[pos - 1].byte : -1; };

    while (byteAt(fPos) == ' ')
        ++fPos;
    tokenText.clear();
    if (fPos > size)
        return cEnd;

    int32_t code = cEnd;
    const int32_t byte = byteAt(fPos);
    switch (byte) {
    case '(': code = cOpen; ++fPos; break;
    case ')': code = cClose; ++fPos; break;
    case '+': code = cPlus; ++fPos; break;
    case '*': code = cTimes; ++fPos; break;
    case '/': code = cDivide; ++fPos; break;
    case '^': code = cPower; ++fPos; break;
    case '-':
        ++fPos;
        // A negative literal only opens the formula or a group; anywhere else
        // the "-" is the operator.
        if (isDigit(byteAt(fPos)) && (fCurToken == cEnd || fCurToken == cOpen)) {
            code = cNumber;
            tokenText = "-" + ScanNumber(s);
        } else {
            code = cMinus;
        }
        break;
    default:
        if (isDigit(byte)) {
            code = cNumber;
            tokenText = ScanNumber(s);
        } else if (startsName(byte)) {
            std::string name;
            do {
                text::appendUtf8(name, s[fPos - 1].code);
                ++fPos;
            } while (continuesName(byteAt(fPos)));
            for (const Keyword& k : kKeywords) {
                if (name == k.name) {
                    code = k.code;
                    break;
                }
            }
            if (code != cEnd) {
                tokenText = name;
            } else {
                code = cName;
                // An unknown name is stored as "-1" and is no syntax error; it fails only when
                // EvalNode reaches it.
                tokenText = std::to_string(VariableIndex(name));
                fTokenName = name;
            }
        } else {
            // Outside every token: tab, ",", ".", "#", "=", a byte above 0x7F...
            SyntaxError("");
        }
    }
    fPrevToken = fCurToken;
    fCurToken = code;
    return code;
}

std::string TCalcExpress::ScanNumber(const FormulaText& s)
{
    const auto size = static_cast<int32_t>(s.size());
    const auto separator = static_cast<char32_t>(static_cast<unsigned char>(text::decimalSeparator()));
    auto byteAt = [&](int32_t pos) { return pos <= size ? s[pos - 1].byte : -1; };

    std::string literal;
    auto take = [&] {
        text::appendUtf8(literal, s[fPos - 1].code);
        ++fPos;
    };
    try {
        while (isDigit(byteAt(fPos)))
            take();
        // Only the current decimal separator continues a number. With "," set, "2.5" gives the
        // number 2 and then a "." that belongs to no token.
        if (fPos <= size && s[fPos - 1].code == separator) {
            take();
            if (!isDigit(byteAt(fPos)))
                SyntaxError("Wrong number.");
            while (isDigit(byteAt(fPos)))
                take();
        }
        // An "e" straight after the digits always starts an exponent, so "2e" is a wrong number
        // and never 2 followed by a name.
        if (byteAt(fPos) == 'e' || byteAt(fPos) == 'E') {
            take();
            if (fPos > size)
                SyntaxError("Wrong number.");
            if (byteAt(fPos) == '+' || byteAt(fPos) == '-')
                take();
            if (!isDigit(byteAt(fPos)))
                SyntaxError("Wrong number.");
            while (isDigit(byteAt(fPos)))
                take();
        }
    } catch (const ParseError&) {
        // The flag is set; the literal read so far stands as the number.
    }
    return literal;
}

// expression = term { ( "+" | "-" ) term } ( end | ")" )
CalcTree TCalcExpress::ParseExpression(const FormulaText& s)
{
    try {
        CalcTree tree = ParseTerm(s);
        // ParseTerm reads its own first token and stops on the first one it cannot use. Joining to
        // the left makes "7-2-1" (7-2)-1 = 4.
        while (fToken == cPlus || fToken == cMinus) {
            const int32_t kind = fToken;
            CalcTree right = ParseTerm(s);
            tree = Join(kind, std::move(tree), std::move(right));
        }
        // The ")" takes back the one counted when the bracket was opened. Any other token here is
        // an error, so "2x", read as 2 and then x, is rejected: there is no implied
        // multiplication.
        if (fToken == cClose)
            --fBalance;
        else if (fToken != cEnd)
            SyntaxError("");
        return tree;
    } catch (const ParseError&) {
        // What was built is gone with the unwinding; the caller goes on from the
        // current token, so the parse still runs on to its end.
        return nullptr;
    }
}

// term = [ "-" ] [ "+" ] factor { ( "*" | "/" ) factor }
// The sign stands only where the term opens the formula, a group or an argument.
CalcTree TCalcExpress::ParseTerm(const FormulaText& s)
{
    bool negate = false;
    ReadToken(s);
    // After an operator no sign is accepted: "1+-2" is an error, "1+(-2)" is not.
    if (fPrevToken == cEnd || fPrevToken == cOpen) {
        if (fToken == cMinus) {
            negate = true;
            ReadToken(s);
        }
        if (fToken == cPlus)
            ReadToken(s);
    }
    CalcTree tree = ParseFactor(s);
    while (fToken == cTimes || fToken == cDivide) {
        const int32_t kind = fToken;
        ReadToken(s);
        CalcTree right = ParseFactor(s);
        tree = Join(kind, std::move(tree), std::move(right));
    }
    // The sign covers the whole term, so "-a*b" is -(a*b). In "-2*3" the scanner has already put
    // the sign into the number -2, and negate stays false.
    if (negate)
        tree = Join(cNegate, std::move(tree), nullptr);
    return tree;
}

// factor = ( "(" expression | number | name | keyword "(" expression )
//          { "^" ( number | name | "(" ( number | name ) ")" ) }
CalcTree TCalcExpress::ParseFactor(const FormulaText& s)
{
    try {
        CalcTree tree;
        if (fToken == cOpen) {
            ++fBalance;
            tree = ParseNested(s);
        } else if (fToken == cNumber || fToken == cName) {
            tree = NewLeaf();
        } else if (fToken >= cCos && fToken <= cHeaviside) {
            const int32_t kind = fToken;
            // Copied because the next ReadToken overwrites fTokenText.
            const std::string keyword = fTokenText;
            ReadToken(s);
            if (fToken != cOpen)
                SyntaxError("");
            ++fBalance;
            tree = NewNode();
            tree->kind = kind;
            tree->text = keyword;
            tree->left = ParseNested(s);
        } else {
            SyntaxError("");
        }

        // ParseFactor starts on a token already read and must leave with the one after the factor
        // in fToken, since ParseTerm and ParseExpression decide by it.
        ReadToken(s);
        while (fToken == cPower) {
            ReadToken(s);
            bool parenthesised = false;
            if (fToken == cOpen) {
                parenthesised = true;
                ReadToken(s);
            }
            // The exponent is a single number or name: "2^(3+1)" is rejected. "2^-1" fails too, as
            // the "-" after "^" is an operator, but in "2^(-1)" it follows a "(" and gives the
            // number -1.
            if (fToken != cNumber && fToken != cName)
                SyntaxError("");
            // Powers group to the left: "2^3^2" is (2^3)^2 = 64.
            tree = Join(cPower, std::move(tree), NewLeaf());
            if (parenthesised) {
                // Neither this ")" nor its "(" counts in the balance.
                ReadToken(s);
                if (fToken != cClose)
                    SyntaxError("");
            }
            ReadToken(s);
        }
        return tree;
    } catch (const ParseError&) {
        return nullptr;
    }
}

CalcTree TCalcExpress::ParseNested(const FormulaText& s)
{
    // Each level of brackets or function calls adds a round of recursion, so this limit bounds the
    // use of the call stack.
    if (fDepth >= kMaxNesting)
        SyntaxError("");
    ++fDepth;
    CalcTree tree = ParseExpression(s);
    // Reached after a syntax error as well, because ParseExpression catches it and returns null;
    // the depth stays in step.
    --fDepth;
    return tree;
}

long double TCalcExpress::Evaluate(std::span<const long double> Values) const
{
    if (!fParsed)
        throw Error(format("'%s' is not a valid formula", fFormula.c_str()));
    FloatEnvironment environment;
    return EvalNode(fParsed.get(), Values);
}

// Post-order walk with a stack of its own, as deep as the tree may be: the left
// operand is evaluated before the right one, an argument before its function.
long double TCalcExpress::EvalNode(const CalcNode* root, std::span<const long double> Values) const
{
    using namespace fpu;
    constexpr long double kHalfPi = std::numbers::pi_v<long double> / 2;

    struct Step {
        const CalcNode* node;
        bool operandsDone;
    };
    // Operators are visited twice: first to queue their operands, then to combine the results. For
    // "7-2" the value stack goes from 7 to 7, 2 and then to 5.
    std::vector<Step> steps{{root, false}};
    std::vector<long double> stack;

    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();
        const CalcNode* node = step.node;

        if (node->kind == cNumber) {
            stack.push_back(strToFloat(node->text));
            continue;
        }
        if (node->kind == cName) {
            const int32_t i = text::strToInt(node->text);
            if (i < 0)
                throw Error(format("Unknown variable '%s' in the formula '%s'", node->name.c_str(), fFormula.c_str()));
            // With the list x, y and a single value, y has index 1 and is refused here; surplus
            // values are ignored.
            if (static_cast<size_t>(i) >= Values.size())
                throw Error(format("No value given for the variable '%s' in the formula '%s'", node->name.c_str(),
                                   fFormula.c_str()));
            stack.push_back(Values[static_cast<size_t>(i)]);
            continue;
        }
        if (!step.operandsDone) {
            steps.push_back({node, true});
            // The right operand is pushed first so that the left one is popped and evaluated
            // first.
            if (isBinary(node->kind))
                steps.push_back({node->right.get(), false});
            steps.push_back({node->left.get(), false});
            continue;
        }

        long double y = 0.0L;
        if (isBinary(node->kind)) {
            // The right value lies on top. The left value stays in place and is overwritten by the
            // result, so each operator leaves exactly one value for its subtree.
            y = stack.back();
            stack.pop_back();
        }
        const long double x = stack.back();
        long double value = 0.0L;
        switch (node->kind) {
        case cPlus: value = add(x, y); break;
        case cMinus: value = subtract(x, y); break;
        case cTimes: value = multiply(x, y); break;
        case cDivide: value = divide(x, y); break;
        case cPower: value = power(x, y); break;
        case cNegate: value = -x; break;
        case cCos: value = cosine(x); break;
        case cSin: value = sine(x); break;
        case cTg: value = tangent(x); break;
        case cCtg: value = divide(1.0L, tangent(x)); break;
        case cAbs: value = std::fabs(x); break;
        case cSgn: value = x < 0.0L ? -1.0L : (x > 0.0L ? 1.0L : 0.0L); break;
        case cSqrt: value = squareRoot(x); break;
        case cLn: value = naturalLog(x); break;
        case cExp: value = exponential(x); break;
        // Arcsine and arccosine are built from the two-argument arctangent, which also covers the
        // ends of the range: arcsin(1) takes the angle of (1, 0), pi/2, with no division by zero.
        case cArcsin: value = arcTangent2(x, squareRoot(subtract(1.0L, multiply(x, x)))); break;
        case cArccos: value = arcTangent2(squareRoot(subtract(1.0L, multiply(x, x))), x); break;
        case cArctg: value = arcTangent(x); break;
        // Subtracting from pi/2 keeps the result between 0 and pi, so it has no jump at x = 0,
        // where it is pi/2.
        case cArcctg: value = subtract(kHalfPi, arcTangent(x)); break;
        case cSh:
        case cCh:
        case cTh:
        case cCth: {
            // From e^x and e^-x as written, so that either one overflowing is a
            // fault even where the quotient would be near 1.
            const long double ep = exponential(x);
            const long double em = exponential(-x);
            if (node->kind == cSh)
                value = divide(subtract(ep, em), 2.0L);
            else if (node->kind == cCh)
                value = divide(add(ep, em), 2.0L);
            else if (node->kind == cTh)
                value = divide(subtract(ep, em), add(ep, em));
            else
                value = divide(add(ep, em), subtract(ep, em));
            break;
        }
        // The step counts zero as positive: h(0) is 1, whereas sgn(0) is 0.
        case cHeaviside: value = x < 0.0L ? 0.0L : 1.0L; break;
        default: throw Error(format("Unknown node kind %d in the formula '%s'", node->kind, fFormula.c_str()));
        }
        stack.back() = value;
    }
    return stack.back();
}

} // namespace brov::formula
