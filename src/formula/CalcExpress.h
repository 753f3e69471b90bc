#pragma once
// The holiday formula evaluator. A formula text comes in through SetFormula; it is
// lower-cased (A to Z only) and parsed once into a tree of CalcNode against the
// names of Variables, which a name finds without regard to the case of any letter
// (text::ansiSameText). A text that does not parse is kept all the same, without
// a tree, and raises nothing. Evaluate walks the tree for an array of values (value i
// belongs to entry i of Variables) in long double and gives back the number, or
// raises brov::Error with the floating-point fault or conversion error text.
//
// Syntax: numbers in the program's decimal separator with an optional exponent
// ("-" joins a number only at the start or right after "("), names, + - * / and ^
// (whose exponent is one number or name, bare or in parentheses), parentheses, and
// the functions cos sin tg ctg abs sgn/sign sqrt ln exp arcsin arccos arctg arcctg
// sh ch th cth heaviside/h, always called with their argument in parentheses.

#include "formula/CalcNode.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brov::formula {

class TCalcExpress {
public:
    // Starts with the formula "0" and no variable names.
    TCalcExpress();
    ~TCalcExpress();
    TCalcExpress(const TCalcExpress&) = delete;
    TCalcExpress& operator=(const TCalcExpress&) = delete;

    // The text last assigned, lower-cased, whether or not it parsed.
    const std::string& Formula() const { return fFormula; }
    void SetFormula(std::string_view text);

    // The list itself: changing it in place looks no name up again until Formula
    // or Variables is next assigned.
    std::vector<std::string>& Variables() { return fVariables; }
    const std::vector<std::string>& Variables() const { return fVariables; }
    // Copies the list, then parses the formula text again against it.
    void SetVariables(const std::vector<std::string>& list);

    // Raises brov::Error when no parsed formula is held (the text was rejected),
    // when a name of the formula is not in Variables or has no value in Values,
    // for a literal that the current decimal separator does not read, and for the
    // faults of the arithmetic. The component does not change either way.
    long double Evaluate(std::span<const long double> Values) const;

    // The tree of the formula text, or null while that text is rejected.
    const CalcNode* ParsedFormula() const { return fParsed.get(); }

    // Groups and function arguments nest at most this deep; a deeper formula is
    // rejected, so that no text can exhaust the stack of the parser.
    static constexpr int32_t kMaxNesting = 256;

private:
    // One character of the formula: its Windows-1250 byte (kNoByte when that code
    // page lacks it) and its code point.
    struct FormulaChar {
        int32_t byte;
        char32_t code;
    };
    using FormulaText = std::vector<FormulaChar>;
    static constexpr int32_t kNoByte = 0x100;

    CalcTree Parse(const FormulaText& s);
    int32_t NextToken(const FormulaText& s, std::string& tokenText);
    std::string ScanNumber(const FormulaText& s);
    CalcTree ParseExpression(const FormulaText& s);
    CalcTree ParseTerm(const FormulaText& s);
    CalcTree ParseFactor(const FormulaText& s);
    CalcTree ParseNested(const FormulaText& s);
    void ReadToken(const FormulaText& s);
    CalcTree NewLeaf() const;
    static CalcTree NewNode();
    static CalcTree Join(int32_t kind, CalcTree left, CalcTree right);
    static void FreeTree(CalcTree& tree);
    [[noreturn]] void SyntaxError(const std::string& message);
    int32_t VariableIndex(const std::string& name) const;
    long double EvalNode(const CalcNode* root, std::span<const long double> Values) const;

    // Parse state, set to its start values at the beginning of every parse.
    bool fError = false;      // set by every syntax error; rejects the formula
    int32_t fBalance = 0;     // "(" opening a group or argument minus expressions ended at ")"
    int32_t fPrevToken = cEnd; // code of the token read before the current one
    int32_t fCurToken = cEnd; // code of the token read last; the end of the text leaves it
    int32_t fPos = 1;         // 1-based index of the next character to look at

    std::string fFormula;
    CalcTree fParsed;
    std::vector<std::string> fVariables;

    // The token the grammar is looking at: as fCurToken, except that reading the
    // end of the text makes it cEnd. Its text, and the name as written for a name.
    int32_t fToken = cEnd;
    std::string fTokenText;
    std::string fTokenName;
    int32_t fDepth = 0;       // groups and arguments open around the current token
};

} // namespace brov::formula
