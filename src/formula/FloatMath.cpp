#include "formula/FloatMath.h"

#include "platform/text/Error.h"

#include <cmath>
#include <cstdint>

namespace brov::formula {

FloatEnvironment::FloatEnvironment()
{
    // The default environment: round to nearest, every trap off (faults are read
    // from the flags, never delivered as signals) and no flag raised. The
    // caller's own comes back afterwards, flags and all.
    std::fegetenv(&saved_);
    std::fesetenv(FE_DFL_ENV);
}

FloatEnvironment::~FloatEnvironment()
{
    std::fesetenv(&saved_);
}

namespace fpu {

namespace {

void raiseFaults()
{
    int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised == 0)
        return;
    if (raised & FE_INVALID)
        throw Error("Invalid floating point operation");
    if (raised & FE_DIVBYZERO)
        throw Error("Floating point division by zero");
    throw Error("Floating point overflow");
}

// The compiler knows nothing of the status flags, so it could move the
// operation before the flags are cleared or after they are read. Reading the
// operands from volatile objects after clearing, and writing the result to one
// before testing, pins the operation between the two.
template <typename Op>
long double checked(Op op, long double x, long double y = 0.0L)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile long double a = x;
    volatile long double b = y;
    volatile long double result = op(a, b);
    raiseFaults();
    return result;
}

constexpr long double kTrigLimit = 0x1p63L;

} // namespace

long double add(long double x, long double y)
{
    return checked([](long double a, long double b) { return a + b; }, x, y);
}

long double subtract(long double x, long double y)
{
    return checked([](long double a, long double b) { return a - b; }, x, y);
}

long double multiply(long double x, long double y)
{
    return checked([](long double a, long double b) { return a * b; }, x, y);
}

long double divide(long double x, long double y)
{
    return checked([](long double a, long double b) { return a / b; }, x, y);
}

long double sine(long double x)
{
    // Arguments of magnitude 2^63 and more give 0, the value the program has
    // always given there (the x87 instructions it was built on take nothing
    // larger).
    if (std::isfinite(x) && std::fabs(x) >= kTrigLimit)
        return 0.0L;
    return checked([](long double a, long double) { return std::sin(a); }, x);
}

long double cosine(long double x)
{
    if (std::isfinite(x) && std::fabs(x) >= kTrigLimit)
        return 0.0L;
    return checked([](long double a, long double) { return std::cos(a); }, x);
}

long double tangent(long double x)
{
    return checked([](long double a, long double) { return std::tan(a); }, x);
}

long double squareRoot(long double x)
{
    return checked([](long double a, long double) { return std::sqrt(a); }, x);
}

long double naturalLog(long double x)
{
    return checked([](long double a, long double) { return std::log(a); }, x);
}

long double exponential(long double x)
{
    return checked([](long double a, long double) { return std::exp(a); }, x);
}

long double arcTangent(long double x)
{
    return checked([](long double a, long double) { return std::atan(a); }, x);
}

long double arcTangent2(long double a, long double b)
{
    return checked([](long double y, long double x) { return std::atan2(y, x); }, a, b);
}

long double power(long double x, long double y)
{
    if (y == 0.0L)
        return 1.0L;
    if (x == 0.0L && y > 0.0L)
        return 0.0L;
    // The range test comes first, so the conversion below is always defined.
    if (std::fabs(y) <= 2147483647.0L && y == std::trunc(y)) {
        auto n = static_cast<uint32_t>(std::fabs(y));
        long double result = 1.0L;
        long double base = x;
        for (;;) {
            if (n & 1u)
                result = multiply(result, base);
            n >>= 1;
            if (n == 0)
                break;
            base = multiply(base, base);
        }
        return y < 0.0L ? divide(1.0L, result) : result;
    }
    return exponential(multiply(y, naturalLog(x)));
}

} // namespace fpu

} // namespace brov::formula
