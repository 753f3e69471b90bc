#pragma once
// Shared by the evaluator's tests: the decimal separator for one test, and a
// readable form of a parse tree.

#include "formula/CalcNode.h"
#include "platform/text/Text.h"

#include <string>

namespace brov::formula::test {

class SeparatorScope {
public:
    explicit SeparatorScope(char separator) : saved_(text::decimalSeparator())
    {
        text::setDecimalSeparator(separator);
    }
    ~SeparatorScope() { text::setDecimalSeparator(saved_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    char saved_;
};

// Prefix form: "(+ 1 (* 2 x@0))"; a number is its literal, a name is written
// name@position, a function by its kind (so "h" and "heaviside" read alike).
inline std::string dumpTree(const CalcNode* n)
{
    if (!n)
        return "<none>";
    static const char* const kFunctions[] = {"cos", "sin", "tg", "ctg", "abs", "sgn", "sqrt", "ln", "exp",
                                             "arcsin", "arccos", "arctg", "arcctg", "sh", "ch", "th", "cth",
                                             "heaviside"};
    switch (n->kind) {
    case cNumber: return n->text;
    case cName: return n->name + "@" + n->text;
    case cPlus: return "(+ " + dumpTree(n->left.get()) + " " + dumpTree(n->right.get()) + ")";
    case cMinus: return "(- " + dumpTree(n->left.get()) + " " + dumpTree(n->right.get()) + ")";
    case cTimes: return "(* " + dumpTree(n->left.get()) + " " + dumpTree(n->right.get()) + ")";
    case cDivide: return "(/ " + dumpTree(n->left.get()) + " " + dumpTree(n->right.get()) + ")";
    case cPower: return "(^ " + dumpTree(n->left.get()) + " " + dumpTree(n->right.get()) + ")";
    case cNegate: return "(neg " + dumpTree(n->left.get()) + ")";
    default:
        if (n->kind >= cCos && n->kind <= cHeaviside)
            return std::string("(") + kFunctions[n->kind - cCos] + " " + dumpTree(n->left.get()) + ")";
        return "<kind " + std::to_string(n->kind) + ">";
    }
}

} // namespace brov::formula::test
