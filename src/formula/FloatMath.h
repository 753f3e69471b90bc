#pragma once
// Extended-precision arithmetic (long double, the 80-bit format here) with the
// floating-point faults the program reports: each step reads the status flags
// and raises brov::Error with "Invalid floating point operation", "Floating point
// division by zero" or "Floating point overflow". Underflow and loss of precision
// are not faults (an underflow gives 0 or a denormal number).
//
// The steps are only meaningful inside a FloatEnvironment, which rounds to
// nearest with traps off and gives the caller back its own environment afterwards.

#include <cfenv>

namespace brov::formula {

class FloatEnvironment {
public:
    FloatEnvironment();
    ~FloatEnvironment();
    FloatEnvironment(const FloatEnvironment&) = delete;
    FloatEnvironment& operator=(const FloatEnvironment&) = delete;

private:
    std::fenv_t saved_;
};

namespace fpu {

long double add(long double x, long double y);
long double subtract(long double x, long double y);
long double multiply(long double x, long double y);
long double divide(long double x, long double y);

// Radians. A finite argument of magnitude 2^63 or more gives 0.
long double sine(long double x);
long double cosine(long double x);
long double tangent(long double x);

long double squareRoot(long double x);
long double naturalLog(long double x);
long double exponential(long double x);
long double arcTangent(long double x);
// The angle of the point (b, a), between -pi and pi; defined for b = 0.
long double arcTangent2(long double a, long double b);

// x to the power y: 1 when y is 0 (also for x = 0); 0 when x is 0 and y > 0;
// repeated squaring when y is whole and |y| <= 2147483647 (the reciprocal for a
// negative y, a negative x allowed); otherwise e^(y ln x).
long double power(long double x, long double y);

} // namespace fpu

} // namespace brov::formula
