#pragma once
// An error in the program's own words, a text that no language file and no
// fixed message of the system words: the error guard shows it in the
// interface language, translated as Qt translates our other texts. Its what()
// is the English text, as tools and logs show it.

#include "platform/text/Error.h"

#include <string>
#include <string_view>
#include <vector>

namespace brov {

// A text of ours with the context Qt's translation tools file it under. The
// core has no Qt, so the tools are told to read BROV_OWN_TEXT as they read
// QT_TRANSLATE_NOOP (see data/CMakeLists.txt).
struct OwnText {
    const char* context;
    const char* pattern; // "%1", "%2", ... stand for the arguments
};
#define BROV_OWN_TEXT(context, pattern) ::brov::OwnText{context, pattern}

class OwnError : public Error {
public:
    OwnError(OwnText text, std::vector<std::string> arguments);
    OwnText text;
    std::vector<std::string> arguments;
};

// pattern with each "%1" to "%9" that has an argument replaced by it, in one
// pass: what an argument holds ("100%2" in a path) is never read as a mark.
std::string fillArguments(std::string_view pattern, const std::vector<std::string>& arguments);

} // namespace brov
