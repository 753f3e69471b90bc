#include "formula/StrToFloat.h"

#include "platform/text/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace brov::formula {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// strtold follows LC_NUMERIC, which a Qt program sets from the environment; the
// normalised text below always uses ".", so it is read in the C locale.
locale_t cLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

bool tryStrToFloat(std::string_view s, long double& value, char separator)
{
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    while (n > i && s[n - 1] == ' ')
        --n;

    std::string normal;
    normal.reserve(n - i + 1);
    if (i < n && (s[i] == '+' || s[i] == '-'))
        normal += s[i++];
    size_t digits = 0;
    while (i < n && isDigit(s[i])) {
        normal += s[i++];
        ++digits;
    }
    if (i < n && s[i] == separator) {
        normal += '.';
        ++i;
        while (i < n && isDigit(s[i])) {
            normal += s[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            normal += s[i++];
        size_t expDigits = 0;
        while (i < n && isDigit(s[i])) {
            normal += s[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;

    errno = 0;
    char* end = nullptr;
    long double v = strtold_l(normal.c_str(), &end, cLocale());
    if (end != normal.c_str() + normal.size())
        return false;
    // ERANGE also reports an underflow, which is accepted: only a value beyond
    // the range is refused.
    if (errno == ERANGE && std::isinf(v))
        return false;
    value = v;
    return true;
}

long double strToFloat(std::string_view s, char separator)
{
    long double v = 0;
    if (!tryStrToFloat(s, v, separator))
        throw Error(format("'%s' is not a valid floating point value", std::string(s).c_str()));
    return v;
}

long double strToFloat(std::string_view s)
{
    return strToFloat(s, text::decimalSeparator());
}

} // namespace brov::formula
