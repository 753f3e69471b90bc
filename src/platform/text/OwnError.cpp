/*
 * Fills the numbered marks of an error's pattern, and keeps pattern and arguments beside the
 * finished English text.
 */
#include "platform/text/OwnError.h"

namespace brov {

OwnError::OwnError(OwnText text, std::vector<std::string> arguments)
    : Error(fillArguments(text.pattern, arguments)), text(text), arguments(std::move(arguments))
{
}

std::string fillArguments(std::string_view pattern, const std::vector<std::string>& arguments)
{
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A final "%" gives n = 0 and a character below '0' wraps to a huge n, so both stay as
        // written.
        const size_t n = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '0') : 0;
        if (pattern[i] == '%' && n >= 1 && n <= 9 && n <= arguments.size()) {
            out += arguments[n - 1];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace brov
