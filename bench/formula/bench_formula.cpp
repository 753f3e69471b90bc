// Parsing and evaluation of holiday formulas, measured apart: a national holiday
// as the loader gives it (Easter Sunday's serial plus an offset), and a longer
// formula of 40 nodes with names, functions, powers and negative literals.
#include "formula/CalcExpress.h"
#include "platform/text/Text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using brov::formula::CalcNode;
using brov::formula::TCalcExpress;

// The simplest shape a holiday formula takes here: one operator between two integer literals.
const char* const kHoliday = "45766+49";
// The literals use a comma as decimal separator, as in 3,25e1 and 1,5e0, so the formula depends on
// the setDecimalSeparator(',') call in prepare.
const char* const kForty = "sin(x)^2+cos(x)^2-(3,25e1/y-2^(-3))*abs(-x+y)"
                           "-sqrt(45766+49)/ln(exp(2))+h(x-y)*arctg(1,5e0)";

// Walks the tree with its own stack instead of recursion and counts a node as it is popped. The
// root must not be null, since it is dereferenced at once; absent children are not pushed. One
// operator over two leaves gives 3.
int countNodes(const CalcNode* root)
{
    int count = 0;
    std::vector<const CalcNode*> pending{root};
    while (!pending.empty()) {
        const CalcNode* n = pending.back();
        pending.pop_back();
        ++count;
        if (n->left)
            pending.push_back(n->left.get());
        if (n->right)
            pending.push_back(n->right.get());
    }
    return count;
}

// The separator and the variable names are set before SetFormula, because the formula is read with
// them. After SkipWithError the timing loops of parse and evaluate run no pass, so Evaluate is not
// timed on a formula without a tree.
void prepare(TCalcExpress& ce, const char* formula, benchmark::State& state)
{
    brov::text::setDecimalSeparator(',');
    ce.SetVariables({"x", "y"});
    ce.SetFormula(formula);
    if (!ce.ParsedFormula()) {
        state.SkipWithError("the formula does not parse");
        return;
    }
    state.counters["nodes"] = countNodes(ce.ParsedFormula());
}

void parse(benchmark::State& state, const char* formula)
{
    TCalcExpress ce;
    prepare(ce, formula, state);
    for (auto _ : state) {
        ce.SetFormula(formula);
        benchmark::DoNotOptimize(ce.ParsedFormula());
    }
}

void evaluate(benchmark::State& state, const char* formula)
{
    TCalcExpress ce;
    prepare(ce, formula, state);
    // One value for each name given to SetVariables, in the same order: x = 0.75, y = 2.5.
    const long double values[] = {0.75L, 2.5L};
    for (auto _ : state)
        benchmark::DoNotOptimize(ce.Evaluate(values));
}

BENCHMARK_CAPTURE(parse, holiday, kHoliday);
BENCHMARK_CAPTURE(evaluate, holiday, kHoliday);
BENCHMARK_CAPTURE(parse, forty_nodes, kForty);
BENCHMARK_CAPTURE(evaluate, forty_nodes, kForty);

} // namespace
