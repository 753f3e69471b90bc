// calc [--separator C] FORMULA
// Evaluates one formula with the program's evaluator and prints its value with 18
// significant digits ("." as the decimal point) and exits 0; a rejected formula or
// a failed evaluation prints the error text on stderr and exits 1. The formula has
// no variables.
#include "formula/CalcExpress.h"
#include "platform/text/Text.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv)
{
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "--separator") == 0) {
        if (std::strlen(argv[i + 1]) != 1) {
            std::fprintf(stderr, "calc: the separator is one character\n");
            return 2;
        }
        brov::text::setDecimalSeparator(argv[i + 1][0]);
        i += 2;
    }
    if (i + 1 != argc) {
        std::fprintf(stderr, "usage: calc [--separator C] FORMULA\n");
        return 2;
    }
    try {
        brov::formula::TCalcExpress ce;
        ce.SetFormula(argv[i]);
        long double value = ce.Evaluate({});
        std::printf("%.18Lg\n", value);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
