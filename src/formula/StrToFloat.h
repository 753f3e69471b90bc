#pragma once
// Text to extended-precision number, as the platform converted it: the decimal
// separator is a setting (the user's locale at start), never the C library's
// locale, so a Polish "1,5" and an English "1.5" both read as one and a half.

#include <string>
#include <string_view>

namespace brov::formula {

// Accepts optional spaces, a sign, digits with at most one separator (at least one
// digit in all), an optional exponent "e"/"E" with a sign and at least one digit,
// and optional spaces. A value beyond the extended range is rejected; one too
// small for it becomes a denormal or 0. Nothing else is accepted (no "inf", "nan"
// or hexadecimal forms).
bool tryStrToFloat(std::string_view s, long double& value, char separator);

// As tryStrToFloat with the program's decimal separator; raises brov::Error
// "'%s' is not a valid floating point value".
long double strToFloat(std::string_view s);
long double strToFloat(std::string_view s, char separator);

} // namespace brov::formula
