#pragma once
// One node of a parsed formula. A node owns its text and the subtrees its links
// lead to; the parse builds the tree once and evaluation only reads it.

#include <cstdint>
#include <memory>
#include <string>

namespace brov::formula {

// Token codes of the lexer, which are also the kinds of the nodes built from those
// tokens (an operator's node carries its token's code, a function's node the code
// of its keyword). cNegate is a node kind only; cOpen, cClose and cEnd are tokens
// only.
enum Code : int32_t {
    cEnd = 0,
    cOpen = 1,
    cClose = 2,
    cPlus = 3,
    cMinus = 4,
    cTimes = 5,
    cDivide = 6,
    cNumber = 7,
    cName = 8,
    cNegate = 9,
    cCos = 10,
    cSin = 11,
    cTg = 12,
    cCtg = 13,
    cAbs = 14,
    cSgn = 15,
    cSqrt = 16,
    cLn = 17,
    cExp = 18,
    cArcsin = 19,
    cArccos = 20,
    cArctg = 21,
    cArcctg = 22,
    cSh = 23,
    cCh = 24,
    cTh = 25,
    cCth = 26,
    cHeaviside = 27,
    cPower = 31,
};

struct CalcNode;
using CalcTree = std::unique_ptr<CalcNode>;

struct CalcNode {
    // 3..6 the operator, 7 number, 8 name, 9 negation, 10..27 function, 31 power.
    int32_t kind = cEnd;
    // Number: the literal as scanned ("-" first for a negative literal). Name: its
    // position in the variable list in decimal, "-1" when the list lacks it.
    // Function: its keyword. Empty otherwise.
    std::string text;
    // Left: operand of 3..6, base of a power, operand of a negation, argument of a
    // function. Right: operand of 3..6, exponent of a power (a number or a name).
    CalcTree left;
    CalcTree right;
    // Name: the name as written, kept only so that an error can show it.
    std::string name;

    CalcNode() = default;
    CalcNode(const CalcNode&) = delete;
    CalcNode& operator=(const CalcNode&) = delete;
    // Takes the subtrees apart without recursion: a long chain such as
    // '1+1+...+1' is as deep as it is long and would otherwise exhaust the stack.
    ~CalcNode();
};

} // namespace brov::formula

namespace brov::formula {

// Whether the tree holds a name anywhere (walked without recursion, so a long
// chain cannot exhaust the stack).
bool HasNames(const CalcNode* root);

} // namespace brov::formula
