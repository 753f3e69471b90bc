// Any bytes as a formula: parsing and evaluating must end, never crash, and give
// either a value or a brov::Error. An accepted formula's tree must be whole, and
// the variable list must not change which texts are accepted.
#include "formula/CalcExpress.h"
#include "platform/text/Error.h"
#include "platform/text/Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using brov::formula::CalcNode;
using brov::formula::TCalcExpress;
namespace f = brov::formula;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every operator has its operands and every leaf none; walked without recursion,
// since a long chain is a deep tree.
void requireWhole(const CalcNode* root)
{
    std::vector<const CalcNode*> pending{root};
    while (!pending.empty()) {
        const CalcNode* n = pending.back();
        pending.pop_back();
        require(n != nullptr);
        const bool binary = (n->kind >= f::cPlus && n->kind <= f::cDivide) || n->kind == f::cPower;
        const bool unary = n->kind == f::cNegate || (n->kind >= f::cCos && n->kind <= f::cHeaviside);
        const bool leaf = n->kind == f::cNumber || n->kind == f::cName;
        require(binary || unary || leaf);
        require(leaf == !n->left);
        require(binary == static_cast<bool>(n->right));
        if (n->kind == f::cPower)
            require(n->right->kind == f::cNumber || n->right->kind == f::cName);
        if (n->left)
            pending.push_back(n->left.get());
        if (n->right)
            pending.push_back(n->right.get());
    }
}

void evaluate(const TCalcExpress& ce)
{
    static const long double values[] = {2, -0.5, 1e300L, 0};
    try {
        ce.Evaluate(values);
    } catch (const brov::Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string formula(reinterpret_cast<const char*>(data), size);
    const char saved = brov::text::decimalSeparator();
    for (char separator : {'.', ','}) {
        brov::text::setDecimalSeparator(separator);
        TCalcExpress ce;
        ce.SetFormula(formula);
        require(ce.Formula() == brov::text::lowerAZ(formula));
        const bool accepted = ce.ParsedFormula() != nullptr;
        if (accepted)
            requireWhole(ce.ParsedFormula());
        evaluate(ce);

        ce.SetVariables({"x", "y", "x^2", "\u017C"});
        require((ce.ParsedFormula() != nullptr) == accepted);
        evaluate(ce);

        // The separator may change between parse and evaluation.
        brov::text::setDecimalSeparator(separator == '.' ? ',' : '.');
        evaluate(ce);
    }
    brov::text::setDecimalSeparator(saved);
    return 0;
}
